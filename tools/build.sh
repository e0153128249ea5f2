#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/), warnings as errors.
# KELM_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
sanitize="${KELM_SANITIZE:-OFF}"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DKELM_WERROR=ON -DKELM_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
