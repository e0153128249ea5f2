#!/usr/bin/env bash
# Builds kelm and runs the demo session on the bundled example files; the
# rendered chapters land in out/, made anew for every run so that a run
# never finds the files of an earlier one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
BUILD_DIR="$build_dir" bash "$root/tools/build.sh"
rm -rf "$root/out"
mkdir -p "$root/out"
"$build_dir/bin/kelm" run "$root/examples/demo.kelm"

# The preferences dialog, on the settings folder the main demo installed.
"$build_dir/bin/kelm" run "$root/examples/preferences.kelm"

# The scheme editor and the attribute library, on copies of their own in out/editors/.
"$build_dir/bin/kelm" run "$root/examples/scheme-editor.kelm" --quiet

# The migration of the other product's settings, on copies of its own in out/dowser/.
"$build_dir/bin/kelm" run "$root/examples/dowser-migration.kelm" --quiet

echo "Rendered chapters: $root/out/"
echo "The colored book and its report as a site: open $root/out/site/index.html in a browser"
