#!/usr/bin/env bash
# Command 2: set up, build and run every test. The build treats every
# compiler warning as an error. Windows are drawn offscreen and the embedded
# browser runs without its sandbox (we are often root).
set -euo pipefail
cd "$(dirname "$0")/.."
# As root, the clean Debian system the package test installs into is made
# while the programs build, unless it is cached already; the test waits for
# it (or makes it itself if this failed).
bash scripts/setup.sh --packages-only
root_image=
if [ "$(id -u)" -eq 0 ] && command -v mmdebstrap >/dev/null; then
  bash scripts/clean-root.sh image >/dev/null 2>&1 &
  root_image=$!
fi
trap '[ -z "$root_image" ] || wait "$root_image" || true' EXIT
LEX_WARNINGS_AS_ERRORS=ON bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
ctest --test-dir build --output-on-failure -j 2
