#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (e.g. --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target minigame-ladder
exec build/default/minigame-ladder "$@"
