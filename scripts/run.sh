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
# A real boring of the Fukui open data with a text column added: 1:100 on A4, as PDF and PNG.
real=examples/bed-fukui/BOREHOLE_FUKUI_18000210672001808-BED0001-liquefaction.xml
build/release/bin/lnhost render "$real" -o build/real-log.pdf --paper A4 --scale 100
build/release/bin/lnhost render "$real" -o build/real-log.png --paper A4 --scale 100
echo "The log of the real boring $real is in $(pwd)/build/real-log.pdf and real-log-1.png"
