#!/usr/bin/env bash
# Command 1: set up, build and start Lexomancer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings stay warnings here: a newer compiler's new warning must not keep
# a learner from starting the program.
LEX_WARNINGS_AS_ERRORS=OFF bash scripts/setup.sh
exec build/Lexomancer/Lexomancer "$@"
