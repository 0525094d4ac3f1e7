#!/usr/bin/env bash
# Installs the Debian packages the project needs (run as root).
set -euo pipefail
cd "$(dirname "$0")"
faltan=()
while read -r p; do
  [ -n "$p" ] && ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && faltan+=("$p")
done < paquetes.txt
if [ ${#faltan[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${faltan[@]}"
fi
