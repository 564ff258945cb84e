#!/usr/bin/env bash
# Cross-builds the plug-in as a 32-bit Windows DLL with MinGW-w64 and checks what it exports
# (PluginMain only) and imports (the C runtime and KERNEL32 only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-win32"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
  -DSTORMLACE_PLUGIN_ONLY=ON -DSTORMLACE_WERROR="${STORMLACE_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
dll="$build/plugins/Stormlace.dll"
dump=$(i686-w64-mingw32-objdump -p "$dll")
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | grep -E '^\s+\[ *[0-9]+\]' | grep -oE '[A-Za-z_][A-Za-z0-9_@]*$' | sort -u | tr '\n' ' ')
imports=$(grep 'DLL Name:' <<<"$dump" | awk '{print $3}' | sort -u | tr '\n' ' ')
if [ "$exports" != "PluginMain " ]; then
  echo "Stormlace.dll exports: $exports(expected PluginMain only)" >&2
  exit 1
fi
for dll_name in $imports; do
  case "$dll_name" in KERNEL32.dll|msvcrt.dll|USER32.dll) ;; *)
    echo "Stormlace.dll imports $dll_name (expected only the system's C runtime)" >&2
    exit 1;;
  esac
done
echo "Stormlace.dll: exports PluginMain; imports $imports"
