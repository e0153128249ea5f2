#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one:
# the document reader and the book reader (with their round-trip oracles), the
# document reader's XML tokenizer against pugixml, the session-script parser,
# and the inter-client calls.
#   FUZZ_SECONDS  how long each target runs (default 60)
#   FUZZ_WORKERS  processes per target (default 1; more runs libFuzzer's -fork)
# What a run finds new goes to build-fuzz/corpus/, what breaks to
# build-fuzz/artifacts/; the seeds in tests/fuzz/corpus/ are only read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
bash "$root/tools/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_WERROR=ON \
  -DKELM_FUZZ=ON -DKELM_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fuzz_document_reader fuzz_book_reader fuzz_xml_tokenizer fuzz_script_parser \
  fuzz_client_call
fork=()
if ((workers > 1)); then fork=(-fork="$workers"); fi
mkdir -p "$build_dir/artifacts"
for target in document_reader:document book_reader:book xml_tokenizer:document script_parser:script client_call:call; do
  name="${target%%:*}"
  seeds="${target##*:}"
  mkdir -p "$build_dir/corpus/$seeds"
  dict=()
  if [[ -f "$root/tests/fuzz/$seeds.dict" ]]; then dict=(-dict="$root/tests/fuzz/$seeds.dict"); fi
  echo "== fuzz_$name for ${seconds}s on $workers process(es) =="
  "$build_dir/bin/fuzz_$name" "${fork[@]}" "${dict[@]}" -max_total_time="$seconds" -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/" "$build_dir/corpus/$seeds" "$root/tests/fuzz/corpus/$seeds"
done
