#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, in a fresh temporary folder, on loopback and a private socket
# folder, run as an unprivileged user (PostgreSQL refuses root):
#   postgres.sh start ENV_FILE SERVER_BINARY [OWNER_PID]
#                                              make the cluster and the schema; write its settings to ENV_FILE;
#                                              with OWNER_PID, the cluster is removed once that process has ended
#   postgres.sh restart ENV_FILE               stop the database at once and start it again
#   postgres.sh freeze|thaw ENV_FILE           stop every process of the database with SIGSTOP, or let them go on
#   postgres.sh stop ENV_FILE                  stop it and remove its folder
# A start over an ENV_FILE that names a cluster removes that cluster first, so repeated starts leave one behind.
# Exits non-zero when the database cannot start, so the tests that need it fail rather than skip.
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "postgres.sh: PostgreSQL's server programs are not installed" >&2; exit 1; }

# Runs a command as the cluster's user: ourselves, or "nobody" when we are root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; else "$@"; fi
}

# $VALDRENN_POSTGRES_MAX_CONNECTIONS raises the connections it takes (300), for a load benchmark's clients.
start_database() {  # DIR PORT
  as_owner "$bin/pg_ctl" -D "$1/data" -l "$1/postgres.log" -w -t 30 \
    -o "-p $2 -k $1 -c listen_addresses=127.0.0.1 -c max_connections=${VALDRENN_POSTGRES_MAX_CONNECTIONS:-300} -c shared_buffers=64MB" \
    start >/dev/null
}

# The postmaster's process id and those of its children.
cluster_processes() {  # DIR
  local postmaster
  postmaster="$(head -n 1 "$1/data/postmaster.pid")"
  echo "$postmaster"
  ps -o pid= --ppid "$postmaster"
}

# Stops the cluster ENV_FILE names and removes it with its folder; nothing when there is none.
remove_cluster() {  # ENV_FILE
  [ -f "$1" ] || return 0
  local dir
  dir="$(sed -n 's/^dir=//p' "$1")"
  if [ -n "$dir" ] && [ -d "$dir" ]; then
    # A frozen cluster cannot act on the stop.
    [ -f "$dir/data/postmaster.pid" ] && { kill -s CONT $(cluster_processes "$dir") 2>/dev/null || true; }
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  fi
  rm -f "$1"
}

cmd="$1" env_file="$2"
case "$cmd" in
  start)
    server="$3"
    remove_cluster "$env_file"
    dir="$(mktemp -d /tmp/valdrenn-postgres.XXXXXX)"
    # Named at once, so a start that fails half-way leaves nothing that the next start or a stop cannot find.
    (umask 077; printf 'dir=%s\n' "$dir" >"$env_file")
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
    # A password of its own, so no other user of the machine can reach the cluster on loopback.
    password="$(head -c 18 /dev/urandom | base64 | tr '+/' 'xy')"
    (umask 077; printf '%s\n' "$password" >"$dir/password")
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir/password"
    as_owner "$bin/initdb" -D "$dir/data" -A scram-sha-256 -U valdrenn --pwfile="$dir/password" -E UTF8 --locale=C \
      --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/password"
    # A port off the default one, tried again when another cluster holds it.
    started=
    for attempt in 1 2 3 4 5 6 7 8; do
      port=$((40000 + RANDOM % 20000))
      if start_database "$dir" "$port"; then started=1; break; fi
    done
    [ -n "$started" ] || { echo "postgres.sh: the database did not start" >&2; cat "$dir/postgres.log" >&2; exit 1; }
    conninfo="host=127.0.0.1 port=$port user=valdrenn password=$password dbname=postgres"
    "$server" create-schema --database "$conninfo" >/dev/null
    (umask 077; printf 'dir=%s\nport=%s\nconninfo=%s\n' "$dir" "$port" "$conninfo" >"$env_file")
    if [ -n "${4:-}" ]; then
      owner="$4" script="${BASH_SOURCE[0]}"
      setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; "$2" stop "$3"' watch "$owner" "$script" "$env_file" \
        </dev/null >/dev/null 2>&1 &
    fi
    ;;
  restart)
    dir="$(sed -n 's/^dir=//p' "$env_file")"
    port="$(sed -n 's/^port=//p' "$env_file")"
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null || true
    start_database "$dir" "$port"
    ;;
  freeze|thaw)
    dir="$(sed -n 's/^dir=//p' "$env_file")"
    signal=STOP; [ "$cmd" = thaw ] && signal=CONT
    # shellcheck disable=SC2046  # one process id per word
    kill -s "$signal" $(cluster_processes "$dir")
    ;;
  stop)
    remove_cluster "$env_file"
    ;;
  *)
    echo "usage: postgres.sh start|restart|freeze|thaw|stop ENV_FILE [SERVER_BINARY]" >&2
    exit 2
    ;;
esac
