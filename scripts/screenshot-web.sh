#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and takes its picture for the README, docs/page.png: the
# single file opened from the disk in headless Chromium with the default sheet computed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
node web/tools/screenshot.mjs docs/page.png
