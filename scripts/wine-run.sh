#!/usr/bin/env bash
# Runs one Windows program under Wine, bounded by STORMLACE_WINE_TIMEOUT seconds: the
# cross-compiling emulator of the Windows build, so ctest and test discovery run through it.
# It needs the session of scripts/wine-session.sh (test-wine.sh starts one).
source "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
if ! wine_session_running; then
  echo "wine-run: no Wine session for $WINEPREFIX (run scripts/wine-session.sh start)" >&2
  exit 125
fi
exec timeout -k 5 "$STORMLACE_WINE_TIMEOUT" wine "$@"
