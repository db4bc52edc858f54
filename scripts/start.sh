#!/usr/bin/env bash
# Installs what is missing, builds the editor, writes its sample client data
# and a sample map into build/sample/, and starts the editor on that map.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
sample="$root/build/sample"
"$root/build/tools/make-sample-client" --client 8.60 "$sample/client-8.60"
"$root/build/tools/make-sample-client" --map "$sample/sample.otbm"
exec "$root/build/qiv-editor" "$sample/sample.otbm" "$@"
