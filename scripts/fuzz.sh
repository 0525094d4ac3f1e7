#!/usr/bin/env bash
# Runs every fuzz target of a build made with -DMEDRANTO_FUZZ=ON for the
# given number of seconds each (default 25), starting from its seed corpus
# in tests/fuzz/semillas; what it finds new goes to BUILD/corpus_fuzz/.
# Usage: scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-25}"
dir="${2:-$raiz/build-san}"
for objetivo in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$objetivo" ] || continue
  nombre="$(basename "$objetivo")"
  corpus="$dir/corpus_fuzz/$nombre"
  mkdir -p "$corpus"
  echo "== $nombre ($segundos s)"
  (cd "$dir" && "$objetivo" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=4096 \
     -artifact_prefix="$dir/corpus_fuzz/$nombre-" "$corpus" "$raiz/tests/fuzz/semillas/$nombre")
done
