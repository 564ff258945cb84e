#!/usr/bin/env bash
# The page's browser tests: builds the page (build-web.sh) into build-web/site, installs the
# test's npm packages from their lock (puppeteer-core, which drives Debian's chromium and never
# downloads a browser) and runs tests/web/page_test.js against the page served by
# `python3 -m http.server`, the downloads held against the Linux tool in LINUX_BUILD.
# Usage: test-web-page.sh LINUX_BUILD [SCREENSHOT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_tool=$(realpath "$1/host/stormlace")
site="$root/build-web/site"
"$root/scripts/build-web.sh" "$site" >/dev/null
(cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
node "$root/tests/web/page_test.js" "$site" "$linux_tool" ${2:+"$(realpath -m "$2")"}
