#!/usr/bin/env bash
# Builds the Debian package as a packager would (a Release build of its own, `cpack -G DEB`)
# and checks it as a user meets it: its control data declares the libraries it needs, it holds
# the tool, the plug-in, the studio (where Qt 6 is installed), the man page, the completion
# and the Inkscape extension with stripped binaries; `dpkg -i` installs it, the installed tool
# runs and draws, and `dpkg -r` removes it again. Needs root (or sudo) for dpkg.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-package"
fail() { echo "test-package: $*" >&2; exit 1; }
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTORMLACE_BUILD_TESTS=OFF \
  -DSTORMLACE_BUILD_BENCH=OFF -DSTORMLACE_WERROR="${STORMLACE_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "${STORMLACE_JOBS:-$(nproc)}"
rm -f "$build"/stormlace_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/stormlace_*.deb)

info=$(dpkg-deb --info "$deb")
depends=$(printf '%s\n' "$info" | sed -n 's/^ Depends: //p')
[ -n "$depends" ] || fail "the package declares no dependencies"
for library in libcairo2 libpodofo libxml2 libc6 libstdc++6; do
  case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
contents=$(dpkg-deb --contents "$deb")
has() { printf '%s\n' "$contents" | grep -E -- "$1" >/dev/null || fail "the package holds no $1"; }
has ' \./usr/bin/stormlace$'
has '/stormlace/Stormlace\.so$'
has ' \./usr/share/man/man1/stormlace\.1'
has ' \./usr/share/bash-completion/completions/stormlace$'
has ' \./usr/share/inkscape/extensions/stormlace\.inx$'
has ' \./usr/share/inkscape/extensions/stormlace_inkscape\.py$'
if [ -x "$build/host/stormlace-studio" ]; then
  has ' \./usr/bin/stormlace-studio$'
  case "$depends" in *libqt6*) ;; *) fail "Depends lacks Qt 6 for the studio: $depends" ;; esac
fi

# Stripped: no symbol table and no debug information in any binary.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
while IFS= read -r binary; do
  sections=$(readelf -S -W "$binary")
  case "$sections" in *'.debug_info'*|*' .symtab '*) fail "not stripped: ${binary#"$unpacked"}" ;; esac
done < <(find "$unpacked" -type f \( -name '*.so' -o -perm -u+x \) -exec sh -c \
           'head -c 4 "$1" | grep -q ELF' _ {} \; -print)

"${sudo_cmd[@]}" dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
trap '"${sudo_cmd[@]}" dpkg -r stormlace >/dev/null 2>&1 || true; rm -rf "$unpacked"' EXIT
version=$(/usr/bin/stormlace --version)
[ "$version" = "stormlace $(sed -n 's/^project(Stormlace VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ] \
  || fail "the installed tool says '$version'"
(cd "$unpacked" && /usr/bin/stormlace generate --seed 3 -o art.svg >summary.txt) \
  || fail "the installed tool could not draw"
grep -F 'art.svg: 30 line sets, 90 objects, colours rgb, seed 3' "$unpacked/summary.txt" >/dev/null \
  || fail "the installed tool drew: $(cat "$unpacked/summary.txt")"
"${sudo_cmd[@]}" dpkg -r stormlace >/dev/null || fail "dpkg -r failed"
[ ! -e /usr/bin/stormlace ] || fail "dpkg -r left /usr/bin/stormlace"
echo "test-package: $(basename "$deb") builds, installs, runs and is removed"
