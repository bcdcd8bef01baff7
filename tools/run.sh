#!/usr/bin/env bash
# Installs what is needed, builds, and starts Tonloom 7.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec "${BUILD_DIR:-build}/Tonloom7.app/Contents/MacOS/Tonloom7"
