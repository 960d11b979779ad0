#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as installed: dependencies that
# apt can satisfy, lintian, the installed program started from / offscreen against the device
# simulator with every picture found, the desktop entry, the AppStream metadata, the udev rule
# and the service unit. Unpacks into a clean root instead of installing into this machine.
# Usage: tools/check_package.sh [build folder, default build] [all|program|metadata, default all]
# "program" checks only what depends on the Qt the build uses (apt's dependencies and the installed
# program); "metadata" only what does not (lintian, desktop entry, AppStream, udev rule, unit).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
part=${2:-all}
# The program may reach the PC shutdown here: it meets stand-ins that refuse (tools/power-guard).
export PATH="$root/tools/power-guard:$PATH"
case "$part" in
all | program | metadata) ;;
*) echo "part all, program or metadata, not $part" >&2; exit 2 ;;
esac
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# wait_for FILE PATTERN SECONDS: until the file holds a line that matches.
wait_for() {
  local deadline=$((SECONDS + $3))
  until grep -q -- "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

lint=()
[ "$part" != program ] || lint=(--no-lintian)
deb=$("$root/tools/package.sh" "${lint[@]}" "$build" "$work/out" | tail -1)
[ -f "$deb" ] || fail "no package built"
dpkg-deb -x "$deb" "$work/root"
installed="$work/root"

check_program() {
  apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }

  # Every option the installed program lists is in its manual page (Qt's own --help-all aside).
  local manual option
  manual=$(zcat "$installed/usr/share/man/man1/talvane.1.gz")
  for option in $("$installed/usr/bin/talvane" --help | grep -oE -- '^ +(-[a-zA-Z], )?--[a-z-]+' |
    grep -oE -- '--[a-z-]+'); do
    [ "$option" != --help-all ] || continue
    grep -qF -- "${option//-/\\-}" <<<"$manual" || fail "$option is not in the manual page"
  done

  # The installed program, started from / with nothing of the build around it.
  /usr/bin/python3 "$root/tools/ups_simulator.py" --model VT-40A --link "$work/ups" >"$work/simulator.log" 2>&1 &
  pids+=($!)
  wait_for "$work/simulator.log" '^DEVICE' 10 || fail "simulator did not start"
  (
    cd /
    export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software XDG_RUNTIME_DIR="$work" \
      XDG_DATA_HOME="$work/data-home" QT_LOGGING_RULES="talvane.*.info=true"
    exec "$installed/usr/bin/talvane" --user-data --serial-port "$work/ups"
  ) >"$work/program.log" 2>&1 &
  program=$!
  pids+=($program)
  wait_for "$work/program.log" 'first frame after' 60 || { cat "$work/program.log"; fail "no window"; }
  wait_for "$work/program.log" 'talvane.events.*Mains operation' 60 || { cat "$work/program.log"; fail "device not shown"; }
  kill -TERM "$program"
  status=0
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/program.log"; fail "exit code $status after SIGTERM"; }
  if grep -q 'Cannot open' "$work/program.log"; then
    grep 'Cannot open' "$work/program.log"
    fail "pictures missing"
  fi
  [ -f "$work/data-home/Norvex/Talvane/upsData.db" ] || fail "the menu's data folder holds no database"
  check_service_as_unit
}

# The installed service as its unit runs it, imitated without systemd: a user of its own (nobody
# here), / read-only but for the state directory and the unit's ReadWritePaths, no HOME, no
# display, a notify socket. It must find the device and tell systemd so.
check_service_as_unit() {
  local unit="$installed/usr/lib/systemd/system/talvane.service" pty state="$work/state" writable=()
  pty=$(readlink -f "$work/ups")
  chmod 666 "$pty" # as the dialout group would allow
  chmod 711 "$work" # the service user passes through to its program, the port and the socket
  mkdir -p "$state"
  for path in $(sed -n 's/^ReadWritePaths=-\{0,1\}//p' "$unit"); do
    [ ! -e "$path" ] || writable+=("$path")
  done
  /usr/bin/python3 - "$work/notify" >"$work/notify.log" 2>&1 <<'PY' &
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
s.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o777)
while True:
    print(s.recv(4096).decode(), flush=True)
PY
  pids+=($!)
  wait_for_socket() { for _ in $(seq 100); do [ -S "$work/notify" ] && return 0; sleep 0.1; done; return 1; }
  wait_for_socket || fail "no notify socket"
  unshare -m sh -c '
    set -e
    state=$1 service=$2 notify=$3 port=$4
    shift 4
    mount --make-rprivate /
    mount -t tmpfs -o mode=0700,uid=65534,gid=65534 none "$state"
    for path in "$@"; do mount --bind "$path" "$path"; done
    mount -o remount,bind,ro /
    exec setpriv --reuid=65534 --regid=65534 --clear-groups --no-new-privs env -i PATH="$PATH" \
      NOTIFY_SOCKET="$notify" STATE_DIRECTORY="$state" "$service" --data-folder "$state" --serial-port "$port"
  ' sh "$state" "$installed/usr/bin/talvane-service" "$work/notify" "$work/ups" "${writable[@]}" \
    >"$work/service.log" 2>&1 &
  local service=$!
  pids+=($service)
  wait_for "$work/notify.log" '^STATUS=VT-40A on .*, mains operation' 60 ||
    { cat "$work/service.log" "$work/notify.log"; fail "the service as its unit runs it monitors nothing"; }
  grep -q '^READY=1' "$work/notify.log" || fail "the service did not report readiness"
  kill -TERM "$service"
  wait "$service" || { cat "$work/service.log"; fail "the service did not stop cleanly on SIGTERM"; }
}

check_metadata() {
  desktop-file-validate "$installed"/usr/share/applications/*.desktop
  appstreamcli validate --no-net "$installed"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "AppStream metadata"; }
  if udevadm verify --help >/dev/null 2>&1; then
    udevadm verify "$installed"/usr/lib/udev/rules.d/*.rules
  else
    /usr/bin/python3 "$root/tools/check_udev_rules.py" "$installed"/usr/lib/udev/rules.d/*.rules
  fi
  # The unit names /usr/bin/talvane, which lies in the unpacked root here.
  mkdir -p "$work/units"
  sed "s|/usr/bin/talvane|$installed/usr/bin/talvane|" "$installed/usr/lib/systemd/system/talvane.service" \
    >"$work/units/talvane.service"
  systemd-analyze verify "$work/units/talvane.service" >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "unit"; }
  [ ! -s "$work/verify.log" ] || { cat "$work/verify.log"; fail "unit warnings"; }
}

[ "$part" = metadata ] || check_program
[ "$part" = program ] || check_metadata
echo "package checked ($part): $deb"
