#!/bin/bash
# Pictures of the window under a real X server (Xvfb with the openbox window manager) against the
# device simulator, in English and German on a 1366x768 and a 1024x700 screen:
#   status_buffer_SIZE_LANG.png  the status page in buffer operation
#   email_failed_SIZE_LANG.png   the e-mail page after a test e-mail that failed (nothing listens
#                                on the server's port)
#   trend_SIZE_LANG.png          the trend page after a mains failure and TREND_SECONDS (default 90)
#                                seconds of data
#   lost_status_SIZE_LANG.png    the status page after the device's port closed for good
#   replug_status_SIZE_LANG.png  the status page after a VS-1700-0's port closed and a VK-10A-2U
#                                answered behind the same name within a second
#   manual_start_SIZE_LANG.png   the start page after a restart with detection by hand (Disconnect)
#   shutdown_failed_SIZE_LANG.png the PC shutdown the device asked for, failed (a refusing command)
#   storage_low_SIZE_LANG.png    the status page in buffer operation with the storage nearly empty
# Each picture comes from a fresh data folder; the window opens maximised, as the stored default
# says. Usage: tools/screenshots.sh OUTDIR [BUILD_DIR]
# Needs Xvfb, openbox, xdotool, ImageMagick (import) and sqlite3; SCREENSHOT_DISPLAY picks the
# display (default :91), SCREENSHOT_SIZES the screens (default "1366x768 1024x700"), SCREENSHOT_SETS
# the pictures (default "status email trend lost replug manual shutdown storage"), SCREENSHOT_RENDERER
# the window's renderer (auto, the default, software or opengl; see --renderer).
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [BUILD_DIR]" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
build=$(realpath "${2:-$source_dir/build}")
display=${SCREENSHOT_DISPLAY:-:91}
trend_seconds=${TREND_SECONDS:-90}
sizes=${SCREENSHOT_SIZES:-1366x768 1024x700}
sets=" ${SCREENSHOT_SETS:-status email trend lost replug manual shutdown storage} "
renderer=${SCREENSHOT_RENDERER:-auto}
mkdir -p "$out"
# The program may reach the PC shutdown here: it meets stand-ins that refuse (tools/power-guard).
export PATH="$source_dir/tools/power-guard:$PATH"

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/xdg
export TALVANE_POWER_GUARD_LOG=$work/power-guard.log
mkdir -m 700 "$XDG_RUNTIME_DIR"
server_pids=()
run_pids=()

stop() {
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
cleanup() {
  stop "${run_pids[@]}" "${server_pids[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $2 seconds for the command $1 to succeed.
wait_for() {
  local i
  for ((i = 0; i < $2 * 10; ++i)); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $1" >&2
  return 1
}

start_x() {
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server_pids+=($!)
  wait_for "DISPLAY=$display xdpyinfo >/dev/null 2>&1" 10
  DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
  server_pids+=($!)
  sleep 1
}

# A data folder whose database holds language $2 (0 English, 1 German); the program creates it.
make_data_folder() {
  local data=$1
  mkdir -p "$data"
  "$build/talvane" --headless --data-folder "$data" >"$work/headless.log" 2>&1 &
  local pid=$!
  wait_for "[ \"\$(sqlite3 '$data/upsData.db' 'SELECT count(*) FROM SystemMain' 2>/dev/null)\" = 1 ]" 20
  stop "$pid"
  sqlite3 "$data/upsData.db" "UPDATE SystemMain SET language = $2 WHERE id = 1"
}

# Starts a simulator of model $1 (default VT-40A) behind $work/ups, which takes its commands from
# $work/commands.
start_simulator() {
  rm -f "$work/commands" "$work/ups"
  mkfifo "$work/commands"
  sleep 100000 >"$work/commands" &
  run_pids+=($!)
  /usr/bin/python3 "$source_dir/tools/ups_simulator.py" --model "${1:-VT-40A}" --link "$work/ups" \
    <"$work/commands" >"$work/simulator.log" 2>&1 &
  simulator_pid=$!
  run_pids+=($simulator_pid)
  wait_for "[ -e '$work/ups' ]" 10
}

# Starts the simulator (model $3, default VT-40A) and the window on page $2 with the data folder
# $1; waits until the window shows the device.
start_run() {
  start_simulator "${3:-VT-40A}"
  DISPLAY=$display "$build/talvane" --serial-port "$work/ups" --data-folder "$1" --page "$2" \
    --renderer "$renderer" >"$work/talvane.log" 2>&1 &
  run_pids+=($!)
  wait_for "DISPLAY=$display xdotool search --onlyvisible --name '^Talvane\$' >/dev/null 2>&1" 20
  # The device answers and the window draws its first values.
  wait_for "grep -q '^RX' '$work/simulator.log'" 20
  sleep 6
}

end_run() {
  stop "${run_pids[@]}"
  run_pids=()
}

simulator() { echo "$*" >"$work/commands"; }
wants() { [[ $sets == *" $1 "* ]]; }

# The data folder $1 in language $2 after a run without window against a VT-40A, so that the
# device's rows exist; the run's settings are changed with the SQL $3.
make_data_folder_with_device() {
  make_data_folder "$1" "$2"
  start_simulator VT-40A
  "$build/talvane" --headless --serial-port "$work/ups" --data-folder "$1" >"$work/headless.log" 2>&1 &
  local pid=$!
  wait_for "grep -q 'VT-40A | ' '$work/headless.log'" 20
  stop "$pid"
  end_run
  sqlite3 "$1/upsData.db" "$3"
}

shoot() {
  DISPLAY=$display import -window root "$out/$1.png"
  echo "$out/$1.png"
}

# Types into the window with the keyboard: a click at ($1, $2) of the window, then the keys.
click_at() {
  local window
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Talvane$' | head -1)
  DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
key() { DISPLAY=$display xdotool key --delay 80 "$@"; }
type_text() { DISPLAY=$display xdotool type --delay 30 "$1"; }

for size in $sizes; do
  start_x "$size"
  for language in en de; do
    number=0
    [ "$language" = de ] && number=1
    name=${size}_$language

    if wants status; then
      make_data_folder "$work/status_$name" $number
      start_run "$work/status_$name" status
      simulator mode buffer
      sleep 6
      shoot "status_buffer_$name"
      end_run
    fi

    if wants lost; then
      # The device's process ends: the port is gone, the pages say since when.
      make_data_folder "$work/lost_$name" $number
      start_run "$work/lost_$name" status
      stop "$simulator_pid"
      sleep 6
      shoot "lost_status_$name"
      end_run
    fi

    if wants replug; then
      # The new device waits behind another name until the old one's port has closed.
      make_data_folder "$work/replug_$name" $number
      start_run "$work/replug_$name" status VS-1700-0
      /usr/bin/python3 "$source_dir/tools/ups_simulator.py" --model VK-10A-2U --link "$work/ups.next" \
        </dev/null >"$work/simulator2.log" 2>&1 &
      run_pids+=($!)
      wait_for "[ -e '$work/ups.next' ]" 10
      stop "$simulator_pid"
      mv "$work/ups.next" "$work/ups"
      sleep 10
      shoot "replug_status_$name"
      end_run
    fi

    if wants manual; then
      make_data_folder "$work/manual_$name" $number
      sqlite3 "$work/manual_$name/upsData.db" "UPDATE SystemMain SET auto_device_detecting = 1 WHERE id = 1;
        INSERT OR REPLACE INTO LinkSettings VALUES ('chosenPortName', '$work/ups')"
      start_simulator VT-40A
      DISPLAY=$display "$build/talvane" --serial-port "$work/ups" --data-folder "$work/manual_$name" \
        --page start --renderer "$renderer" >"$work/talvane.log" 2>&1 &
      run_pids+=($!)
      wait_for "DISPLAY=$display xdotool search --onlyvisible --name '^Talvane\$' >/dev/null 2>&1" 20
      sleep 4
      shoot "manual_start_$name"
      end_run
    fi

    if wants shutdown; then
      # The PC shutdown allowed for the VT-40A; the command meets the power guard, which refuses.
      make_data_folder_with_device "$work/shutdown_$name" $number \
        "UPDATE Shutdown SET shutdown_active = 1 WHERE device = 'VT-40A'"
      rm -f "$TALVANE_POWER_GUARD_LOG"
      start_run "$work/shutdown_$name" status
      simulator mode ipc-shutdown
      wait_for "[ -s '$TALVANE_POWER_GUARD_LOG' ]" 120
      sleep 3
      shoot "shutdown_failed_$name"
      rm -f "$TALVANE_POWER_GUARD_LOG"
      end_run
    fi

    if wants storage; then
      make_data_folder "$work/storage_$name" $number
      start_run "$work/storage_$name" status
      simulator mode low-storage
      sleep 6
      shoot "storage_low_$name"
      end_run
    fi

    if wants email; then
      # The first e-mail's server field lies below the fifteen event boxes, left in the page; from
      # there Tab leads through port, user, password, encryption, sender and receiver to the test
      # button, which the page scrolls into view.
      make_data_folder "$work/email_$name" $number
      start_run "$work/email_$name" email
      click_at 450 528
      key ctrl+a
      type_text 127.0.0.1
      key Tab ctrl+a
      type_text 1 # nothing listens on port 1
      key Tab Tab Tab Tab Tab ctrl+a
      type_text service@example.com
      key Tab Tab Tab Tab Tab Tab Tab
      key Return
      sleep 4
      shoot "email_failed_$name"
      end_run
    fi

    if wants trend; then
      make_data_folder "$work/trend_$name" $number
      start_run "$work/trend_$name" trend
      third=$((trend_seconds / 3))
      sleep "$third"
      simulator mode buffer
      sleep "$third"
      simulator mode mains
      sleep "$third"
      shoot "trend_$name"
      end_run
    fi
  done
  stop "${server_pids[@]}"
  server_pids=()
done
