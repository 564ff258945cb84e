#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only what is missing). With
# --windows, also what the 32-bit Windows build and its tests under Wine need: the i386
# architecture for wine32, the POSIX-threads MinGW-w64 compilers, zlib for MinGW, and
# GoogleTest's sources (built for Windows with the project). With --fuzz, clang and its
# libFuzzer runtime for the harnesses of fuzz/. With --web, emscripten (its prebuilt system
# libraries), node, llvm-objcopy, GoogleTest's sources, and chromium and npm for the page's
# browser tests.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest
  libbenchmark-dev hyperfine nlohmann-json3-dev libcli11-dev libfmt-dev help2man libcairo2-dev zlib1g-dev libpodofo-dev libpolyclipping-dev librsvg2-bin poppler-utils mupdf-tools qpdf
  binutils-mingw-w64-i686 g++-mingw-w64-i686 qt6-base-dev
  libxml2-dev libsvgpp-dev libboost-dev inkscape python3-lxml imagemagick
  shared-mime-info libglib2.0-bin libxml2-utils)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten llvm googletest chromium ccache python3)
  # node and npm: the machine's own where it has them (a NodeSource node brings its own npm,
  # and Debian's npm package cannot be installed beside it), else Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix libz-mingw-w64-dev wine
    wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
