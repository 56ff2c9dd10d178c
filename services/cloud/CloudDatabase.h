#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/Json.h"
#include "services/pending/Pending.h"

namespace Services {

// What can be written at a location: a JSON value (null removes the location), raw JSON text (parsed by the
// database; invalid text faults the write) or the database's current time.
struct RawJson {
  std::string text;
};
struct ServerTimestamp {};
using DatabaseValue = std::variant<Engine::Json, RawJson, ServerTimestamp>;

// One location of an update and what is written there.
struct DatabaseWrite {
  std::string path;
  DatabaseValue value;
};

// What a read found at a location.
class DataSnapshot {
 public:
  DataSnapshot() = default;  // absent
  explicit DataSnapshot(Engine::Json value) : _value(std::move(value)) {}

  bool Exists() const { return !_value.is_null(); }
  // The subtree at the location; null when absent. Arrays written as JSON come back as arrays.
  const Engine::Json& Value() const { return _value; }
  // The value as compact JSON text; "null" when absent.
  std::string GetRawJsonValue() const { return _value.dump(); }
  // A text as itself (without quotes), any other value as compact JSON text, "" when absent.
  std::string ValueAsText() const;

 private:
  Engine::Json _value;
};

class CloudDatabase;

// A location in the cloud tree, named by its "/"-separated path from the root. A reference is valid while its
// database lives. A malformed path is refused when an operation is started on it: the operation faults with
// the reason and nothing is written.
class DatabaseReference {
 public:
  // The location `path` below this one; `path` may hold "/" to go several levels down.
  DatabaseReference Child(std::string_view path) const;
  // "" for the root.
  const std::string& Path() const { return _path; }

  Pending<void> SetBool(bool value) const;
  Pending<void> SetInt(std::int32_t value) const;
  Pending<void> SetString(std::string value) const;
  // Integer milliseconds since the Unix epoch, by the database's clock.
  Pending<void> SetServerTimestamp() const;
  // Replaces the subtree by the parsed text; arrays become children keyed "0", "1", ….
  Pending<void> SetRawJson(std::string json) const;
  // Writes at several locations below this one (their paths taken from here) as one update: see
  // CloudDatabase::Update.
  Pending<void> Update(std::vector<DatabaseWrite> writes) const;
  Pending<DataSnapshot> Get() const;

 private:
  friend class CloudDatabase;
  DatabaseReference(CloudDatabase& database, std::string path) : _database(&database), _path(std::move(path)) {}
  Pending<void> Set(DatabaseValue value) const;

  CloudDatabase* _database;
  std::string _path;
};

// One JSON tree. Operations complete on the database's own thread, in the order they were started; writing
// below a non-object value replaces that value by an object; reading below a non-object value finds nothing.
class CloudDatabase {
 public:
  virtual ~CloudDatabase() = default;

  DatabaseReference Root() { return DatabaseReference(*this, ""); }

  // Replaces what is at `path` ("" = the root) by `value`.
  virtual Pending<void> Set(std::string path, DatabaseValue value) = 0;
  // Writes every location of `writes` in one step, in their order (a later write at or below an earlier one's path
  // replaces what that one wrote there): all of them are done, or, when the operation faults, none. One malformed
  // path or value refuses the whole update.
  virtual Pending<void> Update(std::vector<DatabaseWrite> writes) = 0;
  virtual Pending<DataSnapshot> Get(std::string path) = 0;
};

}  // namespace Services
