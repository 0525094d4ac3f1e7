#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to cmake); with
# OBJETIVOS set, only those targets are built.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$raiz/build}"
cmake -S "$raiz" -B "$dir" -G Ninja "$@"
cmake --build "$dir" ${OBJETIVOS:+--target $OBJETIVOS}
