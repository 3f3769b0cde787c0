#!/usr/bin/env bash
# Configures and builds into build/ (its program folder build/program is the tests' and benchmarks'
# own; the user's is installed by tools/install-clock.sh): everything, or only the given targets
# and what they need, e.g. tools/build.sh OZRClock for the clock alone.
# Our own builds treat warnings as errors; a plain cmake build does not.
# It first installs the missing packages of the tests' list (tools/install-deps.sh), or of the
# list OZR_DEPS names (OZR_DEPS=clock for the clock alone).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps.sh" "${OZR_DEPS:-tests}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOZR_WERROR=ON >/dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$here/build" -j"$(nproc)" "${targets[@]}"
