#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (and any named as
# arguments), if any is missing.
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

packages=(
  cmake g++ make googletest clang-format clang-tidy libssl-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine wine64 wine32:i386 xvfb xauth xdotool x11-apps x11-xserver-utils openbox
  # an X server of two monitors, for the cases of a desktop of several
  xserver-xorg-core xserver-xorg-video-dummy
  # clang and its libFuzzer runtime, for the fuzz targets
  clang libclang-rt-dev
  # the release: its installer, its signatures and the test's certificate
  nsis osslsigncode openssl
  # the installer's picture (tools/spritegen) and the release test's reading of the winget manifests
  python3-numpy python3-pil python3-yaml
  # the Python scripts' lint (tools/lint.sh)
  pyflakes3
)

# Callers may name packages of their own beyond these.
packages+=("$@")

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# 32-bit Wine, to run the 32-bit build's tests, comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
