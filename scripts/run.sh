#!/usr/bin/env bash
# The main job: build the add-ons and the reference host, let the host load them, and draw the
# example boring's log with the viewer add-on's column, header and legend.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target lnhost
build/release/bin/lnhost info
build/release/bin/lnhost render examples/boring.xml -o build/log.png
echo "The log of examples/boring.xml is in $(pwd)/build/log.png"
