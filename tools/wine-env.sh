#!/usr/bin/env bash
# The project's Wine: the one place that sets its environment and prepares
# its prefix. Sourced by the scripts that run Wine (the caller has set -e):
#   WINEPREFIX        build/wine unless set
#   WINEDLLOVERRIDES  no offer to install Wine's browser and .NET add-ons, and no
#                     menu entries on the Linux desktop for the shortcuts an
#                     install makes (Wine 8.0 records them in HKCU, which the
#                     release test holds unchanged)
#   WINEDEBUG         quiet
#   wine_env          the same as NAME=value words, for env and runuser, and
#                     for the Python harness (tools/lib/xwine/wine.py)
#   prepare_prefix    creates the prefix on first use, with a desktop's window settings
#   prepare_monitors_prefix  what the two-monitor X server (tools/lib/xorg-monitors.sh) needs
#   set_prefix_dpi DPI  gives the prefix that DPI (LogPixels)
# Run as a program, it prepares the prefix and runs the command it is given
# in that environment (tools/wine-env.sh COMMAND...), for programs that start
# Wine themselves (tools/bench/saver_bench.py); give it a display first.

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$wine_env_root/build/wine}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEDEBUG=${WINEDEBUG:--all}
wine_env=("WINEPREFIX=$WINEPREFIX" "WINEDLLOVERRIDES=$WINEDLLOVERRIDES" "WINEDEBUG=$WINEDEBUG")

prepare_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX" >&2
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

# Wine 8's desktop process crashes on the two-monitor server unless it leaves
# XVidMode alone.
prepare_monitors_prefix() {
  if ! grep -q '^"UseXVidMode"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /d N /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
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

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  prepare_prefix
  exec "$@"
fi
