#!/usr/bin/env bash
# Runs every benchmark program and prints its figures.
set -euo pipefail
for bench in "$1"/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
