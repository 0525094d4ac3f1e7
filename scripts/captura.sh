#!/usr/bin/env bash
# Starts the program under a virtual display with a window manager, waits,
# and saves a screenshot. Usage: scripts/captura.sh salida.png [segundos] [programa]
set -euo pipefail
salida="$1"; espera="${2:-4}"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
programa="${3:-$raiz/build/medranto}"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  (command -v openbox >/dev/null && openbox >/dev/null 2>&1 &)
  '$programa' & pid=\$!
  sleep $espera
  import -window root '$salida'
  kill \$pid"
