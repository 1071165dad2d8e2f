#!/usr/bin/env bash
# Runs a command as a user without the rights of root, for the tests of
# folders such a user may not write: root, and Wine run as root, write
# anywhere. Run as root (as CI does), it makes the user quill-tester (once),
# with a home and a Wine prefix of its own, and runs the command as that user
# through runuser; run as anyone else, it runs the command as the caller, who
# is unprivileged already, in the project's prefix.
#
#   tools/unprivileged-user.sh run COMMAND...   COMMAND as the user, with DISPLAY
#                                               (reachable by the user), WINEPREFIX,
#                                               HOME and Wine's quiet settings
#   tools/unprivileged-user.sh copy-run FILE ARGS...  FILE copied to a folder the
#                                               user can read, run there with ARGS
#   tools/unprivileged-user.sh appdata          the user's %APPDATA% in the prefix,
#                                               as a path of this system
#   tools/unprivileged-user.sh stop             ends the user's Wine processes
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
name=quill-tester

if [ "$(id -u)" -eq 0 ]; then
  home=/home/$name
  # A prefix per checkout: runs of several checkouts do not share a wineserver.
  prefix=$home/wine-$(printf '%s' "$root" | sha256sum | cut -c1-12)
  as_user=(runuser -u "$name" --)
else
  name=$(id -un)
  home=$HOME
  prefix=${WINEPREFIX:-$root/build/wine}
  as_user=()
fi

# The project's Wine environment, in the user's prefix.
export WINEPREFIX=$prefix
source "$root/tools/wine-env.sh"
user_env=(env "HOME=$home" "USER=$name" "LOGNAME=$name" "${wine_env[@]}"
  "PATH=/usr/local/bin:/usr/bin:/bin")
[ -z "${DISPLAY:-}" ] || user_env+=("DISPLAY=$DISPLAY")

make_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  if ! id "$name" >/dev/null 2>&1; then
    useradd --create-home --home-dir "$home" --shell /bin/bash --user-group "$name"
  fi
  mkdir -p "$home"
  chown "$name:" "$home"
}

# The user's own prefix, made by the user: a copy of root's would name root's
# server folder and root's profile folders.
make_prefix() {
  [ "$(id -u)" -eq 0 ] || return 0
  if [ ! -f "$prefix/system.reg" ]; then
    "${as_user[@]}" "${user_env[@]}" bash -c "source '$root/tools/wine-env.sh' && prepare_prefix"
  fi
}

# An X server started by root lets in only those it is told to.
grant_display() {
  if [ "$(id -u)" -eq 0 ] && [ -n "${DISPLAY:-}" ]; then
    xhost "+si:localuser:$name" >/dev/null
  fi
}

command=${1:-}
shift || true
case "$command" in
  run)
    make_user
    grant_display
    make_prefix
    exec "${as_user[@]}" "${user_env[@]}" "$@"
    ;;
  copy-run)
    make_user
    file=$1
    shift
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    chmod 755 "$folder"
    cp "$file" "$folder/"
    "${as_user[@]}" "${user_env[@]}" "$folder/$(basename "$file")" "$@"
    ;;
  appdata)
    make_user
    make_prefix
    echo "$prefix/drive_c/users/$name/AppData/Roaming"
    ;;
  stop)
    if [ -d "$prefix" ]; then "${as_user[@]}" "${user_env[@]}" wineserver -k 2>/dev/null || true; fi
    ;;
  *)
    sed -n '2,17p' "$0" >&2
    exit 2
    ;;
esac
