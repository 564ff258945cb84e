#!/usr/bin/env bash
# One Wine session for the Windows build: a 32-bit prefix and a persistent wineserver that
# every Windows program of a test run connects to.
#
# Why persistent and detached: the first Wine process of a prefix starts the server and the
# prefix's service processes, which inherit that process's standard streams. Under ctest those
# are pipes, and a server born on a pipe makes every later process start in seconds and can
# drop connections. Started here once, on /dev/null and in a session of its own, the server
# serves the whole suite, and `stop` ends it (and every Wine process of the prefix) by id.
#
#   scripts/wine-session.sh start   create the prefix if needed, start the server
#   scripts/wine-session.sh stop    end the prefix's processes and the server
# Sourced, it sets the environment (WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES) and
# defines wine_session_start and wine_session_stop.
#
# STORMLACE_WINE_TIMEOUT bounds every Wine call in seconds (default 120).

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/stormlace/wine-win32}
export WINEARCH=win32
# Wine's own diagnostics would mix with what the programs print on standard error.
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
STORMLACE_WINE_TIMEOUT=${STORMLACE_WINE_TIMEOUT:-120}

wine_session_pid_file() { echo "$WINEPREFIX/.stormlace-wineserver.pid"; }

# True while this prefix's persistent server (started by wine_session_start) runs.
wine_session_running() {
  local pid_file
  pid_file=$(wine_session_pid_file)
  [ -f "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null
}

wine_session_start() {
  mkdir -p "$WINEPREFIX"
  wine_session_running && return 0
  setsid wineserver --foreground --persistent </dev/null >/dev/null 2>&1 &
  echo $! >"$(wine_session_pid_file)"
  # wineboot creates or updates the prefix and starts its services, all on /dev/null.
  if ! timeout -k 5 "$STORMLACE_WINE_TIMEOUT" wineboot --init </dev/null >/dev/null 2>&1; then
    echo "wine-session: wineboot did not set up $WINEPREFIX" >&2
    wine_session_stop
    return 1
  fi
}

wine_session_stop() {
  local pid_file pid
  pid_file=$(wine_session_pid_file)
  [ -f "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  rm -f "$pid_file"
  kill -0 "$pid" 2>/dev/null || return 0
  # Ends every process of the prefix, then the server itself.
  timeout -k 5 30 wineserver --kill >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    start) wine_session_start ;;
    stop) wine_session_stop ;;
    *) echo "usage: $0 start|stop" >&2; exit 2 ;;
  esac
fi
