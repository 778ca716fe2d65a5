#!/usr/bin/env bash
# Builds everything and runs the headless tests. PRESET=asan runs them under ASan+UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-default}"
scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --preset "$preset"
