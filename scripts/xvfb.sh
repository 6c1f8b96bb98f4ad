# Sourced by the scripts that need a private virtual X display.
#
# start_private_xvfb WIDTHxHEIGHT WORK_DIR starts Xvfb on a display it picks
# itself, sets xvfb_pid and exports DISPLAY. On failure it prints Xvfb's log
# and returns 1. The caller kills xvfb_pid when done.
start_private_xvfb() {
  local screen=$1 work_dir=$2
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp \
    3>"$work_dir/display" 2>"$work_dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    [ -s "$work_dir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! [ -s "$work_dir/display" ]; then
    cat "$work_dir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$work_dir/display")"
  export DISPLAY
}
