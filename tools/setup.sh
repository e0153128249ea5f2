#!/usr/bin/env bash
# Installs what the build needs (Debian packages), when missing.
set -euo pipefail
# clang and its runtime (libFuzzer, the sanitizers) build the clang and fuzz runs;
# chromium opens the rendered pages in the browser check, which decodes its
# screenshots with zlib.
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libcli11-dev
  clang libclang-rt-14-dev zlib1g-dev chromium)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
