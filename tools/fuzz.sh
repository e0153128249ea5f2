#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one:
# the document reader and the book reader (with their round-trip oracles), the
# document reader's XML tokenizer against pugixml, the session-script parser,
# the inter-client calls, and the plug-in's work on fuzzed files (the local
# copy of the main settings, the migration, the filters).
#   FUZZ_SECONDS  how long each target runs (default 60)
#   FUZZ_WORKERS  processes per target (default 1; more runs libFuzzer's -fork)
#   FUZZ_KEEP     1: the seeds and what the run found, minimized, replace the
#                 seeds in tests/fuzz/corpus/ (to be committed)
# What a run finds new goes to build-fuzz/corpus/, what breaks to
# build-fuzz/artifacts/; without FUZZ_KEEP the seeds are only read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
keep="${FUZZ_KEEP:-0}"
bash "$root/tools/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_WERROR=ON \
  -DKELM_FUZZ=ON -DKELM_BENCH=OFF >/dev/null
# Each target with its seeds and its dictionary (corpus/SEEDS, SEEDS.dict or DICT.dict).
targets=(document_reader:document:document book_reader:book:book xml_tokenizer:document:document
  script_parser:script:script client_call:call:call settings:settings:document migration:dowser:document
  filter:filter:document)
cmake --build "$build_dir" -j"$(nproc)" --target $(for t in "${targets[@]}"; do printf 'fuzz_%s ' "${t%%:*}"; done)
fork=()
if ((workers > 1)); then fork=(-fork="$workers"); fi
mkdir -p "$build_dir/artifacts"
declare -A kept=()
for target in "${targets[@]}"; do
  IFS=: read -r name seeds dictionary <<<"$target"
  mkdir -p "$build_dir/corpus/$seeds"
  dict=()
  if [[ -f "$root/tests/fuzz/$dictionary.dict" ]]; then dict=(-dict="$root/tests/fuzz/$dictionary.dict"); fi
  echo "== fuzz_$name for ${seconds}s on $workers process(es) =="
  "$build_dir/bin/fuzz_$name" "${fork[@]}" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/" \
    "$build_dir/corpus/$seeds" "$root/tests/fuzz/corpus/$seeds"
  # Seeds that two targets share are kept as the first of them minimizes them.
  if [[ "$keep" == 1 && -z "${kept[$seeds]:-}" ]]; then
    kept[$seeds]=1
    minimized="$build_dir/minimized/$seeds"
    rm -rf "$minimized" && mkdir -p "$minimized"
    "$build_dir/bin/fuzz_$name" -merge=1 -max_len=65536 "$minimized" "$root/tests/fuzz/corpus/$seeds" \
      "$build_dir/corpus/$seeds" 2>&1 | tail -1
    rm -rf "$root/tests/fuzz/corpus/$seeds" && cp -r "$minimized" "$root/tests/fuzz/corpus/$seeds"
  fi
done
