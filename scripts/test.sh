#!/usr/bin/env bash
# Command 2: set up, build and run every test. The build treats every
# compiler warning as an error. Windows are drawn offscreen and the embedded
# browser runs without its sandbox (we are often root).
set -euo pipefail
cd "$(dirname "$0")/.."
LEX_WARNINGS_AS_ERRORS=ON bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
exec ctest --test-dir build --output-on-failure -j 2
