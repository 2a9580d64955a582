#!/usr/bin/env bash
# Runs a test as the superuser of a user namespace of its own, with a mount
# namespace of its own, when the user running the suite is not root: its
# rows that mount a small file system (a full disk) then run for every
# user. Where such namespaces are not allowed, or for root, the test runs
# as it is.
#
#   own-root.sh PROGRAM [ARGUMENT ...]
set -euo pipefail
(($# >= 1)) || { echo "usage: $0 PROGRAM [ARGUMENT ...]" >&2; exit 2; }
if [[ $(id -u) -ne 0 ]] && command -v unshare >/dev/null \
   && unshare --user --map-root-user --mount true 2>/dev/null; then
  exec unshare --user --map-root-user --mount "$@"
fi
exec "$@"
