#!/usr/bin/env bash
# Fails when a file of source/ includes a header of a library that sits above
# its own: the libraries depend on each other in one direction only. Names
# every such include with its file, its line and the two libraries.
#
# The libraries from the bottom up; a library may include the headers of its
# own and of every level below it, none of its level or above. view/core,
# gui/core and live/core know nothing of each other; gui and live both use the
# map views (live's log is a page of the map tab book) but neither uses the
# other; source/shell, the application with its main frame, menus and command
# groups, is the top, and reaches everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

levels=(
  "model"
  "files"
  "editing"
  "shell/core"
  "view/core gui/core live/core"
  "view/gl"
  "view"
  "gui live"
  "shell"
)

cd "$root"
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' source --include='*.h' --include='*.cpp' |
  sort -t: -k1,1 -k2,2n |
  awk -v levels="$(printf '%s\n' "${levels[@]}")" '
    # The library of a path below source/ (without the "source/" prefix).
    function library(path, parts) {
      split(path, parts, "/")
      return (parts[2] == "core" || parts[2] == "gl") ? parts[1] "/" parts[2] : parts[1]
    }
    BEGIN {
      count = split(levels, rows, "\n")
      for (row = 1; row <= count; ++row) {
        split(rows[row], names, " ")
        for (name in names) level[names[name]] = row
      }
    }
    {
      file = $0; sub(/:.*/, "", file)
      line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      from = library(substr(file, length("source/") + 1))
      to = library(header)
      if (from == to || !(from in level) || !(to in level)) next
      if (level[to] >= level[from]) {
        where = level[to] == level[from] ? "beside" : "above"
        printf "%s:%s: %s includes %s, of %s, which sits %s it\n", file, line, from, header, to, where > "/dev/stderr"
        failed = 1
      }
    }
    END {
      if (failed) exit 1
      print "layers: every include of source/ follows the libraries\047 direction"
    }'
