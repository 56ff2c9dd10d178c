#include "server/Schema.h"

namespace Server {

// Each statement is safe to run again, and brings a database made by an earlier server up to date.
const char* const SCHEMA = R"sql(
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS accounts (
  token_hash text PRIMARY KEY,
  account_id text NOT NULL,
  display_name text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now());
-- The one profile an account holds, bound by its first write (NULL until then).
ALTER TABLE accounts ADD COLUMN IF NOT EXISTS profile text COLLATE "C";
CREATE UNIQUE INDEX IF NOT EXISTS accounts_account_id ON accounts (account_id);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_profile ON accounts (profile);

CREATE TABLE IF NOT EXISTS profiles (
  profile text COLLATE "C" PRIMARY KEY,
  owner text NOT NULL);
-- What a profile holds, kept by every write: bytes of its paths and values, and its leaves.
ALTER TABLE profiles ADD COLUMN IF NOT EXISTS bytes bigint;
ALTER TABLE profiles ADD COLUMN IF NOT EXISTS node_count bigint;

CREATE TABLE IF NOT EXISTS nodes (
  profile text COLLATE "C" NOT NULL,
  path text COLLATE "C" NOT NULL,
  value text NOT NULL,
  PRIMARY KEY (profile, path));

-- Each account's last connection check: one row per device, so no two players' checks ever meet.
CREATE TABLE IF NOT EXISTS connection_checks (
  account_id text PRIMARY KEY,
  slot smallint NOT NULL,
  checked_at timestamptz NOT NULL);

-- Profiles of an earlier server: their sizes counted, each bound to the account that owns it (an account that
-- claimed several keeps them, bound to the first).
UPDATE profiles SET
    bytes = (SELECT coalesce(sum(octet_length(path) + octet_length(value)), 0) FROM nodes
             WHERE nodes.profile = profiles.profile),
    node_count = (SELECT count(*) FROM nodes WHERE nodes.profile = profiles.profile)
  WHERE bytes IS NULL;
UPDATE accounts SET profile = first.profile
  FROM (SELECT owner, min(profile) AS profile FROM profiles GROUP BY owner) first
  WHERE accounts.account_id = first.owner AND accounts.profile IS NULL;
-- Connection checks of an earlier server, all under the shared profile id "".
DELETE FROM nodes WHERE profile = '' AND path LIKE 'check\_connection/%';
DROP FUNCTION IF EXISTS tree_write(text, text, text, json, json, boolean);

-- One change of one profile (or, without an owner, of the shared nodes), all of it or nothing: claim the profile
-- for its owner and bind it to the owner's account on its first write, then apply each write in order (turn
-- the leaves above its path into objects, replace its subtree by its leaves, or by the database's time in
-- milliseconds when it has none), then check the profile's size. Writers of one profile id queue on its lock,
-- so concurrent changes never interleave. Refusals raise errors of class V1, which roll everything back:
--   V1001 the profile belongs to another account   V1002 the account holds another profile (or is gone)
--   V1003 the profile would hold more bytes         V1004 the profile would hold more leaves
-- p_writes: [[path, [paths above], [[leaf path, value], ...] or null], ...]
CREATE OR REPLACE FUNCTION tree_write(p_profile text, p_owner text, p_account text, p_writes json,
                                      p_max_bytes bigint, p_max_nodes bigint) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  current_owner text;
  held_bytes bigint := 0;
  held_nodes bigint := 0;
  change json;
  gone_bytes bigint;
  gone_nodes bigint;
  stamp text;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtextextended(p_profile, 0));
  IF p_owner IS NOT NULL THEN
    SELECT owner, bytes, node_count INTO current_owner, held_bytes, held_nodes FROM profiles WHERE profile = p_profile;
    IF NOT FOUND THEN
      UPDATE accounts SET profile = p_profile WHERE token_hash = p_account AND coalesce(profile, p_profile) = p_profile;
      IF NOT FOUND THEN
        RAISE EXCEPTION 'the account holds another profile' USING ERRCODE = 'V1002';
      END IF;
      INSERT INTO profiles (profile, owner, bytes, node_count) VALUES (p_profile, p_owner, 0, 0);
      held_bytes := 0;
      held_nodes := 0;
    ELSIF current_owner <> p_owner THEN
      RAISE EXCEPTION 'the profile belongs to another account' USING ERRCODE = 'V1001';
    END IF;
  END IF;
  FOR change IN SELECT value FROM json_array_elements(p_writes) LOOP
    WITH gone AS (
      DELETE FROM nodes WHERE profile = p_profile AND path IN (SELECT json_array_elements_text(change->1))
      RETURNING octet_length(path) + octet_length(value) AS size)
    SELECT coalesce(sum(size), 0), count(*) INTO gone_bytes, gone_nodes FROM gone;
    held_bytes := held_bytes - gone_bytes;
    held_nodes := held_nodes - gone_nodes;
    WITH gone AS (
      DELETE FROM nodes WHERE profile = p_profile AND (path = change->>0
        OR (path >= ((change->>0) || '/') COLLATE "C" AND path < ((change->>0) || '0') COLLATE "C"))
      RETURNING octet_length(path) + octet_length(value) AS size)
    SELECT coalesce(sum(size), 0), count(*) INTO gone_bytes, gone_nodes FROM gone;
    held_bytes := held_bytes - gone_bytes;
    held_nodes := held_nodes - gone_nodes;
    IF json_typeof(change->2) = 'null' THEN
      stamp := floor(extract(epoch FROM clock_timestamp()) * 1000)::bigint::text;
      INSERT INTO nodes (profile, path, value) VALUES (p_profile, change->>0, stamp);
      held_bytes := held_bytes + octet_length(change->>0) + octet_length(stamp);
      held_nodes := held_nodes + 1;
    ELSE
      WITH added AS (
        INSERT INTO nodes (profile, path, value)
          SELECT p_profile, leaf->>0, leaf->>1 FROM json_array_elements(change->2) AS leaf
        RETURNING octet_length(path) + octet_length(value) AS size)
      SELECT held_bytes + coalesce(sum(size), 0), held_nodes + count(*) INTO held_bytes, held_nodes FROM added;
    END IF;
  END LOOP;
  IF p_owner IS NOT NULL THEN
    IF held_bytes > p_max_bytes THEN
      RAISE EXCEPTION 'the profile would hold % bytes', held_bytes USING ERRCODE = 'V1003';
    END IF;
    IF held_nodes > p_max_nodes THEN
      RAISE EXCEPTION 'the profile would hold % leaves', held_nodes USING ERRCODE = 'V1004';
    END IF;
    UPDATE profiles SET bytes = held_bytes, node_count = held_nodes WHERE profile = p_profile;
  END IF;
END $$;
)sql";

}  // namespace Server
