#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly over the shipped tables as seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"

if ! command -v clang++-14 >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang-14 >/dev/null
  else
    echo "fuzz-smoke: clang++-14 is not installed; skipping" >&2
    exit 0
  fi
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DRW_FUZZ=ON -DRW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
  echo "== $(basename "$fuzzer") for ${seconds} s"
  "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -artifact_prefix="$build/" "$corpus" data/refdata
done
