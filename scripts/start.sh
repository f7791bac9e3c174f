#!/usr/bin/env bash
# Command 1: set up, build and start Lexomancer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/Lexomancer/Lexomancer "$@"
