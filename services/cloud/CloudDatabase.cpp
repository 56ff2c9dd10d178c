/*
 * Turns calls on a location into operations of its database: paths are joined to the location's
 * own and values are wrapped as a DatabaseValue. Nothing is validated or stored here.
 */
#include "services/cloud/CloudDatabase.h"

#include "services/cloud/TreePath.h"

namespace Services {

std::string DataSnapshot::ValueAsText() const {
  // Tested first because an absent value is a JSON null, which dump would give as "null".
  if (!Exists()) return "";
  if (_value.is_string()) return _value.get<std::string>();
  return _value.dump();
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
  return DatabaseReference(*_database, JoinPath(_path, path));
}

Pending<void> DatabaseReference::SetBool(bool value) const { return Set(Engine::Json(value)); }
Pending<void> DatabaseReference::SetInt(std::int32_t value) const { return Set(Engine::Json(value)); }
// Wrapped as a JSON string, so the text {} stays text; SetRawJson passes it on to be parsed.
Pending<void> DatabaseReference::SetString(std::string value) const { return Set(Engine::Json(std::move(value))); }
Pending<void> DatabaseReference::SetServerTimestamp() const { return Set(ServerTimestamp{}); }
Pending<void> DatabaseReference::SetRawJson(std::string json) const { return Set(RawJson{std::move(json)}); }
Pending<void> DatabaseReference::Update(std::vector<DatabaseWrite> writes) const {
  // `writes` is this call's own copy, so the caller's paths stay relative.
  for (DatabaseWrite& write : writes) write.path = JoinPath(_path, write.path);
  return _database->Update(std::move(writes));
}
Pending<DataSnapshot> DatabaseReference::Get() const { return _database->Get(_path); }
Pending<void> DatabaseReference::Set(DatabaseValue value) const { return _database->Set(_path, std::move(value)); }

}  // namespace Services
