#!/usr/bin/env bash
# Installs what is missing, builds the editor, writes its sample client data
# and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/qiv-editor" "$@"
