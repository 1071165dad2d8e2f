#!/usr/bin/env bash
# Builds the release from the checkout: both savers in Release, then in dist/
#   Quillmere-<version>.zip        one folder Quillmere-<version>/: the 64-bit
#                                  saver, the 32-bit one under x86/, README.txt
#                                  and LICENSE.txt (Windows line ends)
#   Quillmere-<version>-setup.exe  the installer (installer/quillmere.nsi)
#   SHA256SUMS                     both, in sha256sum's format
#   winget/                        winget's three manifests of the installer
# The version is the CMake project's (tools/release/version.sh). The same
# commit gives the same bytes in any folder: every date in them is the
# commit's (SOURCE_DATE_EPOCH).
# QUILLMERE_RELEASE_URL names where the files will be published (the folder's
# address); the winget manifests' InstallerUrl needs it.
# With QUILLMERE_SIGN_PFX and QUILLMERE_SIGN_PASSWORD set, the savers and the
# installer (and the uninstaller inside it) are signed (tools/release/sign.sh;
# QUILLMERE_SIGN_TIMESTAMP_URL for a timestamp). QUILL_DIST (default dist) and
# QUILL_RELEASE_BUILD (default build/release) may be set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# One of the two alone is a mistake, not a wish for an unsigned release.
if [ "${QUILLMERE_SIGN_PFX:+given}" != "${QUILLMERE_SIGN_PASSWORD:+given}" ]; then
  echo "release: set both QUILLMERE_SIGN_PFX and QUILLMERE_SIGN_PASSWORD, or neither" >&2
  exit 1
fi
tools/install-deps.sh
dist=$(realpath -m "${QUILL_DIST:-dist}")
build=$(realpath -m "${QUILL_RELEASE_BUILD:-build/release}")
jobs=${QUILL_JOBS:-$(nproc)}

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "release: the checkout has uncommitted changes; this release is of no commit" >&2
fi

for arch in x64 x86; do
  preset=windows
  [ "$arch" = x64 ] || preset=windows-x86
  cmake --preset "$preset" -B "$build/$arch" -DQUILL_TESTS=OFF >/dev/null
  cmake --build "$build/$arch" -j "$jobs" --target Quillmere >/dev/null
done
version=$(tools/release/version.sh)

# What goes out, dated at the commit: the installer keeps each file's date too.
folder=Quillmere-$version
stage=$build/stage/$folder
rm -rf "$build/stage"
mkdir -p "$stage/x86"
cp "$build/x64/Quillmere.scr" "$stage/Quillmere.scr"
cp "$build/x86/Quillmere.scr" "$stage/x86/Quillmere.scr"
/usr/bin/python3 tools/release/user_texts.py "$version" "$stage"
# The installer's welcome and finish picture, painted as the sprites are.
picture=$build/stage/installer-picture.bmp
/usr/bin/python3 tools/spritegen/make_installer_picture.py "$picture"

sign=()
if [ -n "${QUILLMERE_SIGN_PFX:-}" ]; then
  sign=("$root/tools/release/sign.sh")
  "${sign[@]}" "$stage/Quillmere.scr" "$stage/x86/Quillmere.scr"
else
  echo "release: QUILLMERE_SIGN_PFX and QUILLMERE_SIGN_PASSWORD are not set: nothing is signed"
fi
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

zip=Quillmere-$version.zip
setup=Quillmere-$version-setup.exe
mkdir -p "$dist"
rm -f "$dist/$zip" "$dist/$setup" "$dist/SHA256SUMS"
entries=()
for name in Quillmere.scr x86/Quillmere.scr README.txt LICENSE.txt; do
  entries+=("$folder/$name=$stage/$name")
done
/usr/bin/python3 tools/release/zip_release.py "$dist/$zip" "${entries[@]}"

nsis_defines=(-DQUILL_PRODUCT="$build/x64/product.nsh" -DQUILL_SCR64="$stage/Quillmere.scr"
  -DQUILL_SCR32="$stage/x86/Quillmere.scr" -DQUILL_LICENSE="$stage/LICENSE.txt"
  -DQUILL_PICTURE="$picture" -DQUILL_OUTFILE="$dist/$setup")
[ ${#sign[@]} -eq 0 ] || nsis_defines+=(-DQUILL_SIGN="${sign[0]}")
makensis -V2 -WX "${nsis_defines[@]}" installer/quillmere.nsi
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$dist/$setup"

(cd "$dist" && sha256sum "$zip" "$setup" >SHA256SUMS)
rm -rf "$dist/winget"
/usr/bin/python3 tools/release/winget.py "$build/x64/product.nsh" "$dist/$setup" "$dist/winget"
echo "release $version in $dist:"
(cd "$dist" && cat SHA256SUMS)
