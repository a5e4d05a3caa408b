#!/usr/bin/env bash
# The main job: build the add-ons and the reference host, and let the host load them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target lnhost
build/release/bin/lnhost info
