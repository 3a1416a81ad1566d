#!/usr/bin/env bash
# Runs a command on a private Xvfb server with Qt's xcb platform: real X focus, activation,
# modality and keyboard handling instead of the offscreen platform's. The server picks a free
# display itself (-displayfd), so parallel runs never race for one, and is stopped afterwards.
#   run_on_x_server.sh COMMAND [ARGUMENTS...]
set -euo pipefail

fifo_dir=$(mktemp -d "${TMPDIR:-/tmp}/korva-xvfb.XXXXXX")
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$fifo_dir"
}
trap stop_server EXIT

read -r display <"$fifo_dir/display" || { cat "$fifo_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
