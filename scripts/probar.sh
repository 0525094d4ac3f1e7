#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite (extra
# arguments go to cmake).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/instalar.sh"
bash "$raiz/scripts/compilar.sh" "$@"
cd "$raiz/build"
ctest --output-on-failure -j"$(nproc)"
