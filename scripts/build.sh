#!/usr/bin/env bash
# Configures and builds into build/ beside this folder, warnings as errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_WERROR=ON >/dev/null
cmake --build "$top/build" -j"$(nproc)"
