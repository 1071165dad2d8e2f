# Sourced by the scripts that run Wine in a virtual display of their own,
# with the project's Wine environment and prefix (tools/wine-env.sh):
#   start_display WxH  starts Xvfb with the openbox window manager in it and
#                      sets DISPLAY
#   start_window_manager  starts openbox in DISPLAY
#   stop_display       stops Wine, the window manager and the display
# The caller sets root (the repository) and has set -e.

source "$root/tools/wine-env.sh"

display_pids=()
display_work=$(mktemp -d)

start_display() {
  rm -f "$display_work/display" "$display_work/managed"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$display_work/display" >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 100); do [ -s "$display_work/display" ] && break; sleep 0.1; done
  [ -s "$display_work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$display_work/display")"
  start_window_manager
}

start_window_manager() {
  # A desktop has a window manager: it activates windows and gives them the
  # keyboard, and Wine's windows wait for its answers as they would for any.
  openbox --sm-disable --config-file "$root/tools/openbox-rc.xml" \
    --startup "touch $display_work/managed" >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 100); do [ -e "$display_work/managed" ] && break; sleep 0.1; done
  [ -e "$display_work/managed" ] || { echo "openbox did not start" >&2; return 1; }
}

stop_display() {
  wineserver -k 2>/dev/null || true
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${display_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  display_pids=()
}
