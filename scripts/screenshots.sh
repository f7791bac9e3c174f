#!/usr/bin/env bash
# Takes the README's pictures from the built program under a virtual X
# display (Xvfb), on a fresh copy of the installation folder, into
# docs/images. Run scripts/test.sh or scripts/start.sh once before.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || {
  echo "xvfb-run is missing: sudo apt-get install xvfb xauth" >&2
  exit 1
}
cmake --build build --target lex_screenshots
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r build/Lexomancer/. "$folder/"
# A fresh learner: the shipped settings and database, nothing of earlier runs.
cp dist/Lexomancer.Ini "$folder/"
cp build/Lexomancer.dll "$folder/"
mkdir -p "$folder/WordAudio"
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/lex_screenshots "$folder" docs/images
