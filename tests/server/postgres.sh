#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, in a fresh temporary folder, on loopback and a private socket
# folder, run as an unprivileged user (PostgreSQL refuses root):
#   postgres.sh start ENV_FILE SERVER_BINARY   make the cluster and the schema; write its settings to ENV_FILE
#   postgres.sh restart ENV_FILE               stop the database at once and start it again
#   postgres.sh stop ENV_FILE                  stop it and remove its folder
# Exits non-zero when the database cannot start, so the tests that need it fail rather than skip.
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "postgres.sh: PostgreSQL's server programs are not installed" >&2; exit 1; }

# Runs a command as the cluster's user: ourselves, or "nobody" when we are root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; else "$@"; fi
}

start_database() {  # DIR PORT
  as_owner "$bin/pg_ctl" -D "$1/data" -l "$1/postgres.log" -w -t 30 \
    -o "-p $2 -k $1 -c listen_addresses=127.0.0.1 -c max_connections=300 -c shared_buffers=64MB" start >/dev/null
}

cmd="$1" env_file="$2"
case "$cmd" in
  start)
    server="$3"
    dir="$(mktemp -d /tmp/valdrenn-postgres.XXXXXX)"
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
    ;;
  restart|stop)
    dir="$(sed -n 's/^dir=//p' "$env_file")"
    port="$(sed -n 's/^port=//p' "$env_file")"
    [ -d "$dir" ] || exit 0
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null || true
    if [ "$cmd" = restart ]; then
      start_database "$dir" "$port"
    else
      rm -rf "$dir" "$env_file"
    fi
    ;;
  *)
    echo "usage: postgres.sh start|restart|stop ENV_FILE [SERVER_BINARY]" >&2
    exit 2
    ;;
esac
