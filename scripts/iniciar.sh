#!/usr/bin/env bash
# Installs what is needed, builds and starts the program.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/instalar.sh"
OBJETIVOS=medranto bash "$raiz/scripts/compilar.sh"
exec "$raiz/build/medranto"
