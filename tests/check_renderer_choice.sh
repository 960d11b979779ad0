#!/bin/sh
# Under an X server whose OpenGL runs on the CPU (Xvfb with Mesa's llvmpipe, as on a machine
# without graphics card), the window picks the software renderer by itself; --renderer opengl
# still draws with OpenGL, and QT_QUICK_BACKEND keeps the last word.
# Usage: check_renderer_choice.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=110
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
tries=0
until xdpyinfo -display ":$display" >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 600 ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done

unset QT_QUICK_BACKEND QMLSCENE_DEVICE
export QT_QPA_PLATFORM=xcb DISPLAY=":$display" QT_LOGGING_RULES="talvane.startup.info=true"

# run EXPECTED ENVIRONMENT [OPTIONS...]: starts the window (with ENVIRONMENT, NAME=VALUE or empty),
# waits for its first frame and checks that the log names the renderer as EXPECTED.
run() {
  expected=$1
  environment=$2
  shift 2
  runs=$((${runs:-0} + 1))
  log="$work/run$runs.log" # a log of its own: the last one's first frame must not count
  env ${environment:+"$environment"} "$program" --data-folder "$work/data" --page event "$@" >"$log" 2>&1 &
  pid=$!
  tries=0
  until grep -q "first frame after" "$log"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 1200 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "no first frame with $environment $*:"
      cat "$log"
      exit 1
    fi
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  if ! grep -q "window drawn by the $expected" "$log"; then
    echo "expected the $expected with $environment $*:"
    cat "$log"
    exit 1
  fi
  echo "$environment $* -> $(grep -o 'window drawn by the .*' "$log")"
}

run "software renderer: OpenGL runs on the CPU here" ""
run "OpenGL renderer, as the command line asks" "" --renderer opengl
run "renderer as QT_QUICK_BACKEND says" QT_QUICK_BACKEND=software
