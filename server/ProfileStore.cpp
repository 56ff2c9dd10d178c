#include "server/ProfileStore.h"

#include "server/Secrets.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace {

using Engine::Json;

// How many accounts a server remembers before it starts again (about 200 bytes each).
constexpr std::size_t MAX_KNOWN_ACCOUNTS = 200000;

const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  token_hash text PRIMARY KEY,
  account_id text NOT NULL,
  display_name text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS profiles (
  profile text COLLATE "C" PRIMARY KEY,
  owner text NOT NULL);
CREATE TABLE IF NOT EXISTS nodes (
  profile text COLLATE "C" NOT NULL,
  path text COLLATE "C" NOT NULL,
  value text NOT NULL,
  PRIMARY KEY (profile, path));
-- One write: claim the profile for its owner (when one is given), turn the leaves above the path into objects,
-- replace the subtree. Writers of one profile id queue on its lock, so concurrent writes never interleave.
CREATE OR REPLACE FUNCTION tree_write(p_profile text, p_owner text, p_path text, p_above json, p_leaves json,
                                      p_stamp boolean) RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
  current_owner text;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtextextended(p_profile, 0));
  IF p_owner IS NOT NULL THEN
    INSERT INTO profiles (profile, owner) VALUES (p_profile, p_owner) ON CONFLICT (profile) DO NOTHING;
    SELECT owner INTO current_owner FROM profiles WHERE profile = p_profile;
    IF current_owner <> p_owner THEN
      RETURN false;
    END IF;
  END IF;
  DELETE FROM nodes WHERE profile = p_profile AND path IN (SELECT json_array_elements_text(p_above));
  DELETE FROM nodes WHERE profile = p_profile
    AND (path = p_path OR (path >= (p_path || '/') COLLATE "C" AND path < (p_path || '0') COLLATE "C"));
  IF p_stamp THEN
    INSERT INTO nodes (profile, path, value)
      VALUES (p_profile, p_path, floor(extract(epoch FROM clock_timestamp()) * 1000)::bigint::text);
  ELSE
    INSERT INTO nodes (profile, path, value)
      SELECT p_profile, leaf->>0, leaf->>1 FROM json_array_elements(p_leaves) AS leaf;
  END IF;
  RETURN true;
END $$;
)sql";

// The paths above `path`, which stop being leaves when something is written below them.
Json PathsAbove(const std::string& path) {
  Json above = Json::array();
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    above.push_back(path.substr(0, slash));
  }
  return above;
}

const char* const TREE_WRITE = "SELECT tree_write($1, $2, $3, $4, $5, $6)";

// The values of one TREE_WRITE.
std::vector<std::optional<std::string>> TreeWriteValues(const std::string& profile,
                                                        const std::optional<std::string>& owner,
                                                        const std::string& path,
                                                        const std::vector<Services::TreeLeaf>& leaves,
                                                        bool serverTimestamp) {
  Json rows = Json::array();
  for (const Services::TreeLeaf& leaf : leaves) rows.push_back(Json::array({leaf.path, leaf.value}));
  return {profile, owner, path, PathsAbove(path).dump(), rows.dump(), serverTimestamp ? "t" : "f"};
}

}  // namespace

ProfileStore::ProfileStore(std::string conninfo, int connections) : _pool(std::move(conninfo), connections) {}

// Runs `work(connection)`; a connection found broken (the database restarted) is connected again and the work
// run once more. Each piece of work is one statement, so running it again after a lost answer is safe: a write
// sets the same value again.
template <class Work>
auto ProfileStore::WithConnection(Work work) {
  PostgresPool::Lease connection = _pool.Acquire();
  try {
    return work(*connection);
  } catch (const PostgresError& error) {
    if (!error.ConnectionLost() || !connection->Healthy()) throw;
    return work(*connection);
  }
}

void ProfileStore::CreateSchema() {
  WithConnection([](PostgresConnection& db) { db.ExecuteScript(SCHEMA); });
}

NewAccount ProfileStore::CreateAccount(const std::string& displayName) {
  NewAccount created{Account{NewAccountId(), displayName}, NewSecret(32)};
  WithConnection([&](PostgresConnection& db) {
    db.Execute("INSERT INTO accounts (token_hash, account_id, display_name) VALUES ($1, $2, $3)",
               {Sha256Hex(created.token), created.account.id, created.account.displayName});
  });
  return created;
}

std::optional<Account> ProfileStore::Authenticate(const std::string& token) {
  const std::string hash = Sha256Hex(token);
  {
    std::lock_guard lock(_knownMutex);
    if (const auto known = _known.find(hash); known != _known.end()) return known->second;
  }
  std::optional<Account> account = WithConnection([&](PostgresConnection& db) -> std::optional<Account> {
    const PostgresResult found =
        db.Execute("SELECT account_id, display_name FROM accounts WHERE token_hash = $1", {hash});
    if (found.Rows() == 0) return std::nullopt;
    return Account{*found.Get(0, 0), *found.Get(0, 1)};
  });
  if (account) {
    std::lock_guard lock(_knownMutex);
    if (_known.size() >= MAX_KNOWN_ACCOUNTS) _known.clear();
    _known.emplace(hash, *account);
  }
  return account;
}

bool ProfileStore::Write(const std::string& profile, const std::optional<std::string>& owner, const std::string& path,
                         const std::vector<Services::TreeLeaf>& leaves, bool serverTimestamp) {
  const auto values = TreeWriteValues(profile, owner, path, leaves, serverTimestamp);
  return WithConnection([&](PostgresConnection& db) { return db.Execute(TREE_WRITE, values).Get(0, 0) == "t"; });
}

bool ProfileStore::Update(const std::string& profile, const std::optional<std::string>& owner,
                          const std::vector<Replacement>& replacements) {
  std::vector<std::vector<std::optional<std::string>>> writes;
  for (const Replacement& each : replacements) {
    writes.push_back(TreeWriteValues(profile, owner, each.path, each.leaves, each.serverTimestamp));
  }
  // One transaction: a connection lost within it takes all of it back, so the whole of it may run again.
  return WithConnection([&](PostgresConnection& db) {
    db.Execute("BEGIN", {});
    try {
      for (const auto& values : writes) {
        if (db.Execute(TREE_WRITE, values).Get(0, 0) != "t") {
          db.Execute("ROLLBACK", {});
          return false;
        }
      }
      db.Execute("COMMIT", {});
      return true;
    } catch (const PostgresError&) {
      try {
        db.Execute("ROLLBACK", {});
      } catch (const PostgresError&) {
        // the connection is gone, and the transaction with it
      }
      throw;
    }
  });
}

std::optional<Engine::Json> ProfileStore::Read(const std::string& profile, const std::optional<std::string>& owner,
                                               const std::string& path) {
  std::vector<Services::TreeLeaf> leaves;
  std::optional<std::string> foundOwner;
  WithConnection([&](PostgresConnection& db) {
    leaves.clear();
    const PostgresResult rows = db.Execute(
        R"sql(SELECT owner, NULL, NULL FROM profiles WHERE profile = $1
              UNION ALL
              SELECT NULL, path, value FROM nodes WHERE profile = $1
                AND (path = $2 OR (path >= ($2 || '/') COLLATE "C" AND path < ($2 || '0') COLLATE "C")))sql",
        {profile, path});
    for (int row = 0; row < rows.Rows(); ++row) {
      if (std::optional<std::string> rowOwner = rows.Get(row, 0)) {
        foundOwner = std::move(rowOwner);
      } else {
        leaves.push_back(Services::TreeLeaf{*rows.Get(row, 1), *rows.Get(row, 2)});
      }
    }
  });
  if (owner && foundOwner && *foundOwner != *owner) return std::nullopt;
  return Services::AssembleTree(path, leaves);
}

std::optional<std::string> ProfileStore::OwnerOf(const std::string& profile) {
  return WithConnection([&](PostgresConnection& db) -> std::optional<std::string> {
    const PostgresResult found = db.Execute("SELECT owner FROM profiles WHERE profile = $1", {profile});
    if (found.Rows() == 0) return std::nullopt;
    return found.Get(0, 0);
  });
}

}  // namespace Server
