#!/usr/bin/env bash
# Starts a Firebird 3 server on 127.0.0.1:3050 for the client/server tests (there is no
# systemd here, so fbguard is started by hand), or stops it again.
#   source scripts/test-server.sh start   exports ZOVEK_TEST_SERVER and ZOVEK_TEST_SERVER_PASSWORD
#   bash scripts/test-server.sh stop
# Sourced from .ci/run, which runs under "set -e": every command here that may fail on purpose
# (pkill with nothing to kill, the port probe) is guarded so that it never ends the caller.
set -u
FB_PASSWORD="${ZOVEK_TEST_SERVER_PASSWORD:-zovek-ci-$$}"
FB_SECURITY=/var/lib/firebird/3.0/system/security3.fdb
FB_RUN=/tmp/zovek-fbserver
PIDFILE=$FB_RUN/fbguard.pid

fb_start() {
  command -v fbguard >/dev/null 2>&1 || [ -x /usr/sbin/fbguard ] || { echo "firebird3.0-server is not installed"; return 1; }
  mkdir -p $FB_RUN/data $FB_RUN/lock
  chown -R firebird:firebird $FB_RUN
  chmod 0777 $FB_RUN/data
  # A server left from an earlier run holds the security database: stop it, then set the password.
  fb_stop
  {
    # Our own SYSDBA password, set in the security database while no server holds it.
    printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$FB_PASSWORD" |
      FIREBIRD_LOCK=$FB_RUN/lock isql-fb -q -user SYSDBA "$FB_SECURITY" >/dev/null ||
      { echo "could not set the test server's SYSDBA password"; return 1; }
    chown firebird:firebird "$FB_SECURITY"
    su -s /bin/sh firebird -c "FIREBIRD_LOCK=$FB_RUN/lock /usr/sbin/fbguard -daemon -forever -pidfile $PIDFILE"
    for _ in $(seq 1 50); do
      (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
      sleep 0.2
    done
  }
  export ZOVEK_TEST_SERVER=127.0.0.1
  export ZOVEK_TEST_SERVER_PASSWORD="$FB_PASSWORD"
  export ZOVEK_TEST_SERVER_DIR=$FB_RUN/data
}

fb_stop() {
  if [ -f "$PIDFILE" ]; then
    kill "$(cat $PIDFILE)" 2>/dev/null || true
    rm -f "$PIDFILE"
  fi
  pkill -u firebird -x fbguard 2>/dev/null || true
  pkill -u firebird -x firebird 2>/dev/null || true
  for _ in $(seq 1 25); do
    pgrep -u firebird -x firebird >/dev/null 2>&1 || break
    sleep 0.2
  done
  return 0
}

case "${1:-start}" in
  start) fb_start ;;
  stop) fb_stop ;;
esac
