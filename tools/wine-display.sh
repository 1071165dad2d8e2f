# Sourced by the scripts that run Wine in a virtual display of their own:
#   start_display WxH  starts Xvfb with the openbox window manager in it and
#                      sets DISPLAY
#   prepare_prefix     creates the Wine prefix WINEPREFIX on first use
#   start_window_manager  starts openbox in DISPLAY
#   set_prefix_dpi DPI gives the prefix that DPI (LogPixels)
#   stop_display       stops Wine, the window manager and the display
# The caller sets root (the repository) and WINEPREFIX, and has set -e.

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

prepare_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  # Managed windows, as on any desktop (prefixes made while the display had
  # no manager hold Managed=N). Wine draws each window's own frame and
  # caption, as Windows does, and the manager adds none: a frame of the
  # manager's would push a dialog down by its title bar from where the
  # program centred it.
  local settings=$WINEPREFIX/user.reg
  if grep -q '^"Managed"=' "$settings" || ! grep -q '^"Decorated"="N"' "$settings"; then
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    wineserver -w
  fi
}

# The prefix's DPI (LogPixels, 96 by default), for the cases of a scaled desktop.
set_prefix_dpi() {
  local value
  value=$(printf '0x%08x' "$1")
  if ! grep -qi "^\"LogPixels\"=dword:${value#0x}" "$WINEPREFIX/user.reg"; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
      /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
  fi
}

stop_display() {
  wineserver -k 2>/dev/null || true
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${display_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  display_pids=()
}
