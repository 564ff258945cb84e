#!/usr/bin/env bash
# Runs one Windows program under Wine, bounded by STORMLACE_WINE_TIMEOUT seconds: the
# cross-compiling emulator of the Windows build, so ctest and test discovery run through it.
# It needs the session of scripts/wine-session.sh (test-wine.sh starts one).
source "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
if ! wine_session_running; then
  echo "wine-run: no Wine session for $WINEPREFIX (run scripts/wine-session.sh start)" >&2
  exit 125
fi
timeout -k 5 "$STORMLACE_WINE_TIMEOUT" wine "$@"
status=$?
# Wine 8 itself sometimes faults (SIGSEGV in its ntdll) while a process ends with a thread of
# its own still starting: GoogleTest starts one for each thread it keeps values for. The
# program has finished by then, but its exit status is lost. A fault of the program itself
# ends it with the exception's code instead (5 for an access violation), so only a SIGSEGV
# death (128 + 11) is taken for Wine's and the program is run once more.
if [ "$status" -eq 139 ]; then
  echo "wine-run: Wine faulted as $1 ended; running it once more" >&2
  timeout -k 5 "$STORMLACE_WINE_TIMEOUT" wine "$@"
  status=$?
fi
exit "$status"
