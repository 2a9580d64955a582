#!/usr/bin/env bash
# Runs the K-th of N shares of a Qt Test program: every N-th of the rows
# its -datatags lists (a function, or a function and a row of its data),
# from the K-th. One slow program so spreads over N of ctest's processes;
# together the N shares run every row once.
#
#   share.sh K N PROGRAM
set -euo pipefail
(($# == 3)) || { echo "usage: $0 K N PROGRAM" >&2; exit 2; }
k=$1 n=$2 program=$3
mapfile -t rows < <("$program" -datatags)
((${#rows[@]})) || { echo "$program lists no rows" >&2; exit 1; }
args=()
for i in "${!rows[@]}"; do
  ((i % n == k - 1)) || continue
  # "CLASS FUNCTION" or "CLASS FUNCTION TAG", the tag with its blanks.
  line=${rows[$i]#* }
  function=${line%% *}
  tag=${line#"$function"}
  tag=${tag# }
  args+=("$function${tag:+:$tag}")
done
((${#args[@]})) || { echo "share $k of $n of $program has no rows: fewer rows than shares" >&2; exit 1; }
exec "$program" "${args[@]}"
