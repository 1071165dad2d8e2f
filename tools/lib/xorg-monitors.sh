# Sourced by tools/with-wine-display.sh when QUILL_MONITORS names a layout:
#   start_two_monitors LAYOUT  starts an X server with two monitors, a
#                              1280x1024 primary and a 1024x768 second one
#                              LeftOf, RightOf or Above it, with the window
#                              manager of tools/wine-display.sh, and sets DISPLAY
# Xvfb's heads all report 0,0 to Wine; Xorg's dummy driver with Xinerama
# gives Wine two real monitors, at negative coordinates when the second one
# lies left of or above the primary.
# The caller has display_work (a scratch folder) and display_pids.

start_two_monitors() {
  local layout=$1
  case "$layout" in
    LeftOf | RightOf | Above) ;;
    *) echo "QUILL_MONITORS: LeftOf, RightOf or Above, not '$layout'" >&2; return 1 ;;
  esac
  local config="$display_work/xorg.conf"
  cat >"$config" <<CONF
Section "ServerFlags"
  Option "Xinerama" "on"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1280x1024" 109.62 1280 1336 1472 1664 1024 1025 1028 1054
  Modeline "1024x768" 63.50 1024 1072 1176 1328 768 771 775 798
EndSection
Section "Device"
  Identifier "card0"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Device"
  Identifier "card1"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Screen"
  Identifier "primary"
  Device "card0"
  Monitor "monitor"
  DefaultDepth 24
  DefaultFbBpp 32
  SubSection "Display"
    Depth 24
    FbBpp 32
    Visual "TrueColor"
    Modes "1280x1024"
  EndSubSection
EndSection
Section "Screen"
  Identifier "second"
  Device "card1"
  Monitor "monitor"
  DefaultDepth 24
  DefaultFbBpp 32
  SubSection "Display"
    Depth 24
    FbBpp 32
    Visual "TrueColor"
    Modes "1024x768"
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "two"
  Screen 0 "primary"
  Screen 1 "second" $layout "primary"
EndSection
CONF
  mkdir -p "$display_work/xorg.conf.d"
  Xorg -displayfd 3 -config "$config" -configdir "$display_work/xorg.conf.d" -noreset \
    -nolisten tcp -logfile "$display_work/xorg.log" 3>"$display_work/display" >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 100); do [ -s "$display_work/display" ] && break; sleep 0.1; done
  [ -s "$display_work/display" ] || { echo "Xorg did not start:" >&2; tail -5 "$display_work/xorg.log" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$display_work/display")"
  start_window_manager
}
