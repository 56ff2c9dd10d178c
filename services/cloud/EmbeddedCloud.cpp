/*
 * Opens the database file on the worker thread and swaps it for a fresh one when it is damaged.
 * The constructor queues Open ahead of all operations; each operation then gets its connection
 * through Connection, and damage met on the way leads to Replace. A failed open leaves no
 * connection but a stored reason, which later operations fault with.
 */
#include "services/cloud/EmbeddedCloud.h"

#include "engine/log/Log.h"
#include "engine/platform/DurableFile.h"
#include "services/cloud/CloudRecovery.h"

namespace Services {

namespace {

// Run at each read-write open: existing tables stay, and synchronous has to be set anew per
// connection. The check on slot, with its primary key, allows one account row at most.
const char* const SCHEMA = R"sql(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = FULL;
  CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS accounts (
    slot INTEGER PRIMARY KEY CHECK (slot = 1),
    user_id TEXT NOT NULL,
    display_name TEXT NOT NULL);
)sql";

std::unique_ptr<SqliteConnection> OpenDatabase(const std::filesystem::path& file,
                                               SqliteConnection::Mode mode = SqliteConnection::Mode::ReadWrite) {
  auto connection = std::make_unique<SqliteConnection>(file, mode);
  try {
    if (mode == SqliteConnection::Mode::ReadWrite) connection->Execute(SCHEMA);
    CheckIntegrity(*connection);
  } catch (const SqliteError& error) {
    // Rethrowing destroys the connection, and closing would otherwise write the journal back into
    // the damaged file.
    if (error.IsDamage()) connection->SkipCheckpointOnClose();  // it is set aside as it is
    throw;
  }
  return connection;
}

// Moves the file and its journal files to "<name>.damaged-<UTC time>"; gives the new name of the file.
std::filesystem::path SetAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = Engine::SetFileAside(file, "damaged");
  // SQLite finds a journal by its database's name, so both must move along: recovery can then read
  // the old one, and the new database does not meet it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal)) std::filesystem::rename(journal, aside.string() + suffix);
  }
  return aside;
}

}  // namespace

EmbeddedCloud::EmbeddedCloud(std::filesystem::path file, const CloudFaults& faults, SqliteConnection::Mode mode)
    : _file(std::move(file)), _mode(mode), _worker(faults) {
  _worker.Post([this] { Open(); });
}

EmbeddedCloud::~EmbeddedCloud() { _worker.Stop(); }

void EmbeddedCloud::Open() {
  try {
    _connection = OpenDatabase(_file, _mode);
  } catch (const SqliteError& error) {
    if (!error.IsDamage() || _mode == SqliteConnection::Mode::ReadOnly) {
      _openError = "the cloud database " + _file.string() + " cannot be opened: " + error.what();
      Engine::Log::Error(_openError);
      return;
    }
    Replace(error.what());
  }
}

void EmbeddedCloud::Replace(const std::string& why) {
  // A connection is still open here when an operation found the damage; it must be closed before
  // the file is moved.
  if (_connection) _connection->SkipCheckpointOnClose();
  _connection.reset();
  try {
    const std::filesystem::path aside = SetAside(_file);
    _connection = OpenDatabase(_file);
    const Recovered recovered = RecoverInto(aside, *_connection);
    _replacedDamagedFile = true;
    Engine::Log::Error("the cloud database " + _file.string() + " is damaged (" + why + "); it was set aside as " +
                       aside.string() + " and a new one started with the " + std::to_string(recovered.leaves) +
                       " values that could still be read" + (recovered.account ? " and the account" : ""));
  } catch (const std::exception& again) {
    // Drops a new database whose recovery failed, so operations fault instead of working on an
    // empty tree.
    _connection.reset();
    _openError = "the cloud database " + _file.string() + " is damaged and cannot be replaced: " + again.what();
    Engine::Log::Error(_openError);
  }
}

SqliteConnection& EmbeddedCloud::Connection() {
  // Not a SqliteError, so OnSoundFile passes it on without trying another replacement.
  if (!_connection) throw std::runtime_error(_openError);
  return *_connection;
}

}  // namespace Services
