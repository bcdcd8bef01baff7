#!/usr/bin/env bash
# Runs the built application on a virtual X screen and saves a PNG of its
# window, menu bar included, to OUT.png; then ends the application.
#   BUILD_DIR  the build folder holding Tonloom7.app (default: build)
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 OUT.png" >&2; exit 2; }
out=$1
title="Tonloom 7"
wait_seconds=30
settle_seconds=1 # time for the first paint after the window is mapped

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
app=$build/Tonloom7.app/Contents/MacOS/Tonloom7
[ -x "$app" ] || { echo "screenshot: no application at $app; build it first" >&2; exit 1; }

# Start a virtual screen of our own and run the rest of this script on it.
if [ -z "${TONLOOM_SCREENSHOT_DISPLAY:-}" ]; then
  exec env TONLOOM_SCREENSHOT_DISPLAY=1 BUILD_DIR="$build" \
    xvfb-run -a -s "-screen 0 1024x768x24" bash "${BASH_SOURCE[0]}" "$out"
fi

QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$app" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The window id once the application's window is mapped; nothing before.
mapped_window() {
  local id
  id=$(xwininfo -root -tree | grep -F "\"$title\":" | awk '{ print $1; exit }') || true
  [ -n "$id" ] && xwininfo -id "$id" | grep -q "Map State: IsViewable" && echo "$id"
}

id=""
for _ in $(seq $((wait_seconds * 5))); do
  kill -0 "$pid" 2>/dev/null || { echo "screenshot: the application ended before showing its window" >&2; exit 1; }
  id=$(mapped_window) && break
  sleep 0.2
done
[ -n "$id" ] || { echo "screenshot: no window titled \"$title\" within ${wait_seconds}s" >&2; exit 1; }
sleep "$settle_seconds"

# Grab the screen and cut out the window where it lies on it.
geometry=$(xwininfo -id "$id" | awk '
  /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
  /Width:/ { w = $NF } /Height:/ { h = $NF }
  END { printf "%dx%d+%d+%d", w, h, x, y }')
import -silent -window root -crop "$geometry" +repage "$out"

kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
echo "$out: window $id, $geometry"
