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

# start_window_manager WORK_DIR starts openbox on $DISPLAY, sets
# window_manager_pid and waits until it manages the screen (it has put its
# check window on the root). On failure it prints openbox's log and returns
# 1. The caller kills window_manager_pid when done.
start_window_manager() {
  local work_dir=$1
  # Its own settings, so that a user's openbox setup does not change how
  # the windows are placed or focused. None of openbox's key and mouse
  # bindings: the random input would hit them (Alt with a drag moves the
  # window, a press in a window first goes through openbox's grab, which
  # loses clicks of a fast burst). A new window gets the focus only when
  # the program asks for it, as its modal boxes do, not from openbox itself.
  mkdir -p "$work_dir/config/openbox"
  cat >"$work_dir/config/openbox/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
RC
  # Started beside other X servers, openbox now and then fails to open a
  # display that was just announced, and exits; the next try finds it.
  local attempt
  for attempt in 1 2 3; do
    XDG_CONFIG_HOME=$work_dir/config openbox --sm-disable >"$work_dir/openbox.log" 2>&1 &
    window_manager_pid=$!
    for _ in $(seq 1 400); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
      kill -0 "$window_manager_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$window_manager_pid" 2>/dev/null && break
    wait "$window_manager_pid" 2>/dev/null || true
    sleep 0.2
  done
  cat "$work_dir/openbox.log" >&2
  echo "openbox did not start" >&2
  return 1
}
