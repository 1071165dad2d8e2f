# Sourced by tools/with-wine-display.sh when QUILL_MONITORS names a layout:
#   start_two_monitors LAYOUT  starts an X server of one screen with two
#                              RandR outputs: DUMMY0, the 1280x1024 primary,
#                              and DUMMY1, a 1024x768 second monitor LeftOf,
#                              RightOf or Above it; starts the window manager
#                              of tools/lib/wine-display.sh once xrandr has
#                              settled, and sets DISPLAY
# Xorg's dummy driver gives each output a monitor of its own, which xrandr
# switches off, on and moves while programs run, as a dock or a cable does;
# Wine puts the second monitor at negative coordinates when it lies left of
# or above the primary. A Wine prefix made under another display may keep
# that display's monitors: the cases use one made under this one.
# The caller has display_work (a scratch folder) and display_pids.

# The outputs' names and sizes, for the cases too (tests/e2e/harness/monitors.py).
export QUILL_PRIMARY_OUTPUT=DUMMY0 QUILL_PRIMARY_MODE=1280x1024
export QUILL_SECOND_OUTPUT=DUMMY1 QUILL_SECOND_MODE=1024x768
# A smaller mode the cases switch the second monitor to.
export QUILL_SECOND_SMALLER_MODE=800x600
# A third output, off at the start, that a case switches on and off.
export QUILL_THIRD_OUTPUT=DUMMY2 QUILL_THIRD_MODE=800x600

start_two_monitors() {
  local layout=$1 place
  case "$layout" in
    LeftOf) place=--left-of ;;
    RightOf) place=--right-of ;;
    Above) place=--above ;;
    *) echo "QUILL_MONITORS: LeftOf, RightOf or Above, not '$layout'" >&2; return 1 ;;
  esac
  local config="$display_work/xorg.conf"
  # Room for both monitors side by side or one above the other.
  cat >"$config" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 2048
  EndSubSection
EndSection
CONF
  mkdir -p "$display_work/xorg.conf.d"
  Xorg -displayfd 3 -config "$config" -configdir "$display_work/xorg.conf.d" -noreset \
    -nolisten tcp -logfile "$display_work/xorg.log" 3>"$display_work/display" >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 100); do [ -s "$display_work/display" ] && break; sleep 0.1; done
  [ -s "$display_work/display" ] || { echo "Xorg did not start:" >&2; tail -5 "$display_work/xorg.log" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$display_work/display")"
  xrandr --output "$QUILL_PRIMARY_OUTPUT" --mode "$QUILL_PRIMARY_MODE" --primary
  # Every mode the cases use is known before Wine starts: Wine takes a new
  # one for a change of the display.
  xrandr --addmode "$QUILL_SECOND_OUTPUT" "$QUILL_SECOND_MODE"
  xrandr --addmode "$QUILL_SECOND_OUTPUT" "$QUILL_SECOND_SMALLER_MODE"
  xrandr --addmode "$QUILL_THIRD_OUTPUT" "$QUILL_THIRD_MODE"
  xrandr --output "$QUILL_SECOND_OUTPUT" --mode "$QUILL_SECOND_MODE" \
    "$place" "$QUILL_PRIMARY_OUTPUT"
  wait_for_two_monitors || return 1
  start_window_manager
}

# Waits until the server lists both monitors and a screen just their size.
wait_for_two_monitors() {
  local _
  for _ in $(seq 100); do
    if [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] &&
      xrandr | grep -Eq '^Screen 0: .* current (2304 x 1024|1280 x 1792),'; then
      return 0
    fi
    sleep 0.1
  done
  echo "xrandr did not settle on two monitors:" >&2
  xrandr --listmonitors >&2
  return 1
}
