#!/usr/bin/env bash
# Runs a command against a private PostgreSQL server that holds the demo league:
#
#   scripts/with-postgres.sh ctest --test-dir build -L postgres --output-on-failure
#
# Installs PostgreSQL and its ODBC driver when they are missing, starts a
# server in a temporary folder that listens on 127.0.0.1 only, creates a login
# with a generated password and a database, loads the schema and the demo
# league into it with the project's make-demo-db (KARVELLON_MAKE_DEMO_DB, by
# default build/db/make-demo-db), and runs the command with
#
#   KARVELLON_TEST_PG_CONNECTION     the connection text without the password
#   KARVELLON_TEST_PG_PASSWORD_FILE  the password, in a file only its owner may read
#   KARVELLON_TEST_PG_ODBC_DRIVER    the ODBC driver's name
#
# and a private ODBC configuration (ODBCSYSINI, ODBCINI) with tracing and the
# driver's communication log off. The server is stopped and the folder removed
# whatever the outcome; the exit status is the command's.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
make_demo_db=${KARVELLON_MAKE_DEMO_DB:-$root/build/db/make-demo-db}
if [ ! -x "$make_demo_db" ]; then
  echo "with-postgres: make-demo-db not found at $make_demo_db; build it first or set KARVELLON_MAKE_DEMO_DB" >&2
  exit 2
fi

# --- PostgreSQL and its ODBC driver, only when missing -----------------------
missing=()
for p in postgresql odbc-postgresql; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "with-postgres: missing ${missing[*]}; install them with: sudo apt-get install ${missing[*]}" >&2
    exit 2
  fi
  echo "with-postgres: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
odbc_driver_lib=$(dpkg -L odbc-postgresql | grep '/psqlodbcw\.so$' | head -n 1)
if [ -z "$bindir" ] || [ -z "$odbc_driver_lib" ]; then
  echo "with-postgres: PostgreSQL's programs or its ODBC driver cannot be found" >&2
  exit 2
fi

# --- A private server in a temporary folder ----------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/karv-pg.XXXXXX")
data=$work/data
sock=$work/sock
logs=$work/logs
secret=$work/secret
odbc=$work/odbc
server_started=0

# The server refuses to run as root: there it runs as the postgres user.
if [ "$(id -u)" -eq 0 ]; then
  as_server=(runuser -u postgres --)
  superuser=postgres
else
  as_server=()
  superuser=$(id -un)
fi

cleanup() {
  if [ $server_started -eq 1 ]; then
    "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$data" "$sock" "$logs" "$secret" "$odbc"
chmod 700 "$secret"
if [ "$(id -u)" -eq 0 ]; then
  chmod 711 "$work"
  chown postgres "$data" "$sock" "$logs"
fi
chmod 700 "$data"

"${as_server[@]}" "$bindir/initdb" -D "$data" -U "$superuser" -E UTF8 --locale=C \
  --auth-local=peer --auth-host=scram-sha-256 >"$logs/initdb.log" 2>&1 ||
  { cat "$logs/initdb.log" >&2; exit 1; }
# Throw-away data: no need to wait for the disk.
cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$sock'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
EOF

port_is_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=
for _ in 1 2 3 4 5 6 7 8; do
  candidate=$((20000 + RANDOM % 40000))
  port_is_free "$candidate" || continue
  if "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -l "$logs/server.log" -o "-p $candidate" -w -t 60 start >/dev/null 2>&1; then
    port=$candidate
    server_started=1
    break
  fi
done
if [ -z "$port" ]; then
  echo "with-postgres: the server did not start" >&2
  tail -n 20 "$logs/server.log" >&2 2>/dev/null || true
  exit 1
fi

# --- A login with a generated password, and the demo league's database ------
login=karv_test
database=karvellon_demo
umask 077
password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 32)
printf '%s\n' "$password" >"$secret/password"
# The password goes to psql on its standard input, never on a command line.
printf "CREATE ROLE %s LOGIN CREATEDB PASSWORD '%s';\nCREATE DATABASE %s OWNER %s;\n" \
  "$login" "$password" "$database" "$login" |
  "${as_server[@]}" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U "$superuser" -d postgres >/dev/null
unset password
umask 022

# --- A private ODBC configuration: no trace, no driver logs in shared folders
cat >"$odbc/odbcinst.ini" <<EOF
[ODBC]
Trace=No

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode version)
Driver=$odbc_driver_lib
Debug=0
CommLog=0
UsageCount=1
EOF
if [ -e /usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so ] || ldconfig -p 2>/dev/null | grep -q libtdsodbc.so; then
  printf '\n[FreeTDS]\nDescription=TDS driver (Sybase/MS SQL)\nDriver=libtdsodbc.so\nUsageCount=1\n' >>"$odbc/odbcinst.ini"
fi
: >"$odbc/odbc.ini"
export ODBCSYSINI=$odbc
export ODBCINSTINI=odbcinst.ini
export ODBCINI=$odbc/odbc.ini

export KARVELLON_TEST_PG_CONNECTION="PROVIDER=odbc;Server=127.0.0.1,$port;Database=$database;User Id=$login;"
export KARVELLON_TEST_PG_PASSWORD_FILE=$secret/password
export KARVELLON_TEST_PG_ODBC_DRIVER="PostgreSQL Unicode"

"$make_demo_db" --connection "$KARVELLON_TEST_PG_CONNECTION" --password-file "$KARVELLON_TEST_PG_PASSWORD_FILE" \
  --odbc-driver "$KARVELLON_TEST_PG_ODBC_DRIVER"
echo "with-postgres: PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on 127.0.0.1:$port holds the demo league"

status=0
"$@" || status=$?
exit $status
