# Services the tests print, mail and store through; sourced by test.sh and test-sanitized.sh.
# CUPS runs in the foreground of a background job with a PDF queue named "PDF" (cups-pdf).
# PostgreSQL runs as a private cluster of the tests (see start_postgres).
start_services() {
  start_postgres
  if command -v cupsd >/dev/null; then
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
      /usr/sbin/cupsd -f >/tmp/avola-cupsd.log 2>&1 &
      echo $! >/tmp/avola-cupsd.pid
      for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.1; done
    fi
    lpstat -p PDF >/dev/null 2>&1 || lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      -o printer-is-shared=no -o PageSize=A4 -o pdftops-renderer-default=pdftocairo || true
    export AVOLA_TEST_CUPS=1
  fi
}
stop_services() {
  stop_postgres
  if [ -f /tmp/avola-cupsd.pid ]; then kill "$(cat /tmp/avola-cupsd.pid)" 2>/dev/null || true; rm -f /tmp/avola-cupsd.pid; fi
}

# A private PostgreSQL 15 cluster for the tests: data and socket under /tmp/avola-pg, reached
# only through its unix socket on port 54329, local connections trusted (nothing else listens).
# The server refuses to run as root, so root runs it as the "postgres" system user. Several test
# runs share the one cluster: each run signs in its shell's process id under a lock, and the
# run that signs out last (or finds only runs that are gone) stops the server. AVOLA_TEST_PG
# names the maintenance database as the role "avola", which may create databases.
AVOLA_PG_BIN=/usr/lib/postgresql/15/bin
AVOLA_PG_DIR=/tmp/avola-pg
AVOLA_PG_PORT=54329
_avola_pg() {  # runs a server program as the cluster's owner
  if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}
_avola_pg_prune() {  # keeps the runs that are still alive
  local f=$AVOLA_PG_DIR/runs pid
  [ -f "$f" ] || return 0
  : >"$f.new"
  while read -r pid; do [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid" >>"$f.new"; done <"$f"
  mv "$f.new" "$f"
}
start_postgres() {
  [ -x "$AVOLA_PG_BIN/initdb" ] || return 0
  mkdir -p "$AVOLA_PG_DIR"
  chmod 755 "$AVOLA_PG_DIR"
  [ "$(id -u)" = 0 ] && chown postgres: "$AVOLA_PG_DIR"
  (
    flock 9
    local data=$AVOLA_PG_DIR/data
    if [ ! -f "$data/PG_VERSION" ] || [ ! -f "$data/avola.ready" ]; then
      rm -rf "$data"
      _avola_pg "$AVOLA_PG_BIN/initdb" -D "$data" -U postgres --locale=C --encoding=UTF8 \
        --auth-local=trust --auth-host=reject >"$AVOLA_PG_DIR/initdb.log" 2>&1 || { cat "$AVOLA_PG_DIR/initdb.log" >&2; exit 1; }
      # A test cluster: nothing in it outlives the run, so it never waits for the disk.
      _avola_pg sh -c "cat >>'$data/postgresql.conf'" <<CONF
listen_addresses = ''
port = $AVOLA_PG_PORT
unix_socket_directories = '$AVOLA_PG_DIR'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF
      _avola_pg touch "$data/avola.ready"
    fi
    if ! _avola_pg "$AVOLA_PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
      # The server keeps no descriptor of this shell open (the lock, the pipes of whoever runs
      # the tests): otherwise the lock would stay taken and a caller reading our output would wait.
      (
        for fd in /proc/$BASHPID/fd/*; do fd=${fd##*/}; [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
        _avola_pg "$AVOLA_PG_BIN/pg_ctl" -D "$data" -l "$AVOLA_PG_DIR/server.log" -w -t 60 start </dev/null >/dev/null 2>&1
      ) ||
        { cat "$AVOLA_PG_DIR/server.log" >&2; exit 1; }
    fi
    local psql=("$AVOLA_PG_BIN/psql" -X -q -h "$AVOLA_PG_DIR" -p "$AVOLA_PG_PORT" -U postgres -d postgres)
    if [ "$(_avola_pg "${psql[@]}" -tAc "SELECT 1 FROM pg_roles WHERE rolname = 'avola'")" != 1 ]; then
      _avola_pg "${psql[@]}" -c "CREATE ROLE avola LOGIN CREATEDB" >/dev/null
    fi
    _avola_pg_prune
    grep -qx "$$" "$AVOLA_PG_DIR/runs" 2>/dev/null || echo $$ >>"$AVOLA_PG_DIR/runs"
  ) 9>>"$AVOLA_PG_DIR/lock" || { echo "The test PostgreSQL server could not be started." >&2; return 0; }
  export AVOLA_TEST_PG="postgresql:///postgres?host=$AVOLA_PG_DIR&port=$AVOLA_PG_PORT&user=avola"
}
stop_postgres() {
  [ -x "$AVOLA_PG_BIN/pg_ctl" ] && [ -f "$AVOLA_PG_DIR/runs" ] || return 0
  (
    flock 9
    grep -vx "$$" "$AVOLA_PG_DIR/runs" >"$AVOLA_PG_DIR/runs.new" || true
    mv "$AVOLA_PG_DIR/runs.new" "$AVOLA_PG_DIR/runs"
    _avola_pg_prune
    if [ ! -s "$AVOLA_PG_DIR/runs" ]; then
      _avola_pg "$AVOLA_PG_BIN/pg_ctl" -D "$AVOLA_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
  ) 9>>"$AVOLA_PG_DIR/lock"
  unset AVOLA_TEST_PG
}
