#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to cmake).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$raiz/build}"
cmake -S "$raiz" -B "$dir" -G Ninja "$@"
cmake --build "$dir"
