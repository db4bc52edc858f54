#!/usr/bin/env bash
# Installs what is missing, builds the editor, writes its sample client data
# and a sample map, and starts it there: the sample folder holds the portable
# settings file (qiv.cfg) that points the editor to the sample client and data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# Only the editor and the sample-data tool: the tests, benchmarks and fuzz
# targets are the test command's to build.
BUILD_TARGETS="qiv-editor make-sample-client" \
  bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
sample="$root/build/sample-client"
"$root/build/tools/make-sample-client" --client 8.60 "$sample"
"$root/build/tools/make-sample-client" --map "$sample/sample.otbm"
# The sample folder is the editor's data folder: the menus come from there.
cp "$root/data/menubar.xml" "$sample/data/"
# The editor runs in the sample folder; files named on the command line are
# taken from where the command was given.
arguments=()
for argument in "$@"; do
  if [ -e "$argument" ]; then
    argument=$(realpath "$argument")
  fi
  arguments+=("$argument")
done
if [ ${#arguments[@]} -eq 0 ]; then
  arguments=("$sample/sample.otbm")
fi
cd "$sample"
exec "$root/build/qiv-editor" "${arguments[@]}"
