#!/usr/bin/env bash
# The release as it goes out: tools/release.sh's dist/ (its checksums, the
# zip's folder and line ends, the winget manifests, nothing signed), the same bytes again from a copy of the
# checkout in another folder, a release signed with a throwaway certificate
# made here, and the installers under Wine (install_test.py). tools/test.sh
# runs it; it needs no display of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

fail() { echo "release test: $*" >&2; exit 1; }

tools/release.sh | tee "$work/release.log"
grep -q 'nothing is signed' "$work/release.log" || fail "an unsigned release does not say so"
grep -q 'QUILLMERE_RELEASE_URL is not set' "$work/release.log" ||
  fail "a release without its address does not say the winget manifests need it"
version=$(tools/release/version.sh)
zip=Quillmere-$version.zip
setup=Quillmere-$version-setup.exe
msi=Quillmere-$version.msi
(cd dist && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match dist/"
# One folder, the texts for the person installing with Windows line ends only.
/usr/bin/python3 - "dist/$zip" "Quillmere-$version" <<'PYTHON' || fail "the zip is not as it should be"
import sys, zipfile
archive, folder = zipfile.ZipFile(sys.argv[1]), sys.argv[2]
names = archive.namelist()
expected = [f"{folder}/{name}" for name in
            ("Quillmere.scr", "x86/Quillmere.scr", "README.txt", "LICENSE.txt",
             "policy/Quillmere.admx", "policy/en-US/Quillmere.adml")]
assert names == expected, f"the zip holds {names}"
for name in ("README.txt", "LICENSE.txt"):
    text = archive.read(f"{folder}/{name}")
    assert text.count(b"\n") > 10 and text.count(b"\n") == text.count(b"\r\n") == text.count(b"\r"), \
        f"{name} has other line ends than CRLF"
readme = archive.read(f"{folder}/README.txt").decode()
for part in ("Quillmere " + folder.split("-")[1], "right-click", "corvelss.ini", "One wide tank",
             "Removing it", "For administrators", "PWProtected", "/S"):
    assert part in readme, f"README.txt does not say {part!r}"
assert "`" not in readme and "**" not in readme and "@" not in readme, "README.txt holds markup"
# The words an administrator acts on (wherever a line breaks), in lines a console shows whole.
words = " ".join(readme.split())
for part in ("NumFish=4 gives five fish", "1, the fastest", "_?= last", "Machine inactivity limit",
             "DisplayVersion", "msiexec /i", "Some settings are managed by your organisation.",
             "HKLM\\Software\\Policies\\Quillmere"):
    assert part in words, f"README.txt does not say {part!r}"
assert "Personalisation" not in readme, "README.txt spells Personalization two ways"
lines = readme.split("\r\n")
for index, line in enumerate(lines):
    assert len(line) <= 78, f"README.txt line {index + 1} is {len(line)} columns: {line!r}"
    if index and line and set(line) in ({"="}, {"-"}) and lines[index - 1]:
        assert len(line) == len(lines[index - 1]), f"the underline of {lines[index - 1]!r} does not fit"
PYTHON
for saver in build/release/x64/Quillmere.scr build/release/x86/Quillmere.scr; do
  /usr/bin/python3 - "$saver" <<'PYTHON' || fail "$saver's version resource does not name the saver"
import sys
sys.path.insert(0, "tests/release")
from version_strings import version_strings
strings = version_strings(sys.argv[1])
assert strings.get("FileDescription") == "Quillmere screen saver", strings
assert strings.get("ProductName") == "Quillmere", strings
assert strings.get("LegalCopyright", "").startswith("Copyright"), strings
PYTHON
done
/usr/bin/python3 tests/release/winget_check.py dist/winget "dist/$setup" "dist/$msi" "$version" ||
  fail "the winget manifests do not agree with dist/"
for file in "dist/$setup" "dist/$msi"; do
  if osslsigncode verify -in "$file" >/dev/null 2>&1; then fail "the unsigned $file has a signature"; fi
done

# The same commit in another folder (of another length, so no path can hide).
copy=$work/another/folder/for/the/same/checkout
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy"
QUILL_DIST=$copy/dist "$copy/tools/release.sh" >/dev/null 2>&1 || fail "the copy's release failed"
for file in "dist/$zip" "dist/$setup" "dist/$msi" build/release/x64/Quillmere.scr \
  build/release/x86/Quillmere.scr; do
  cmp "$file" "$copy/$file" || fail "$file differs from the same checkout's built in another folder"
done
echo "reproducible: $zip, $setup, $msi and both savers are the same bytes from another folder"

# Signed with a certificate made for this run alone.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quillmere test signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
password=$(openssl rand -hex 16)
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/signer.pfx" \
  -passout "pass:$password"
# Given where it will be published, the winget manifests name the installer there.
url=https://downloads.example.com/quillmere/$version
QUILLMERE_SIGN_PFX=$work/signer.pfx QUILLMERE_SIGN_PASSWORD=$password QUILL_DIST=$work/signed \
  QUILLMERE_RELEASE_URL=$url/ tools/release.sh >"$work/signed.log"
/usr/bin/python3 tests/release/winget_check.py "$work/signed/winget" "$work/signed/$setup" \
  "$work/signed/$msi" "$version" "$url" ||
  fail "the signed release's winget manifests do not agree with it"
mkdir "$work/unzipped"
/usr/bin/python3 -m zipfile -e "$work/signed/$zip" "$work/unzipped"
for file in "$work/signed/$setup" "$work/signed/$msi" "$work/unzipped/Quillmere-$version/Quillmere.scr" \
  "$work/unzipped/Quillmere-$version/x86/Quillmere.scr"; do
  osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >"$work/verify.log" 2>&1 &&
    grep -q 'Signature verification: ok' "$work/verify.log" &&
    grep -q 'Subject: /CN=Quillmere test signer' "$work/verify.log" ||
    { cat "$work/verify.log"; fail "$(basename "$file") is not signed by the test certificate"; }
done
echo "signed: $setup, $msi and both savers in the zip verify against the test certificate"

tools/with-wine-display.sh /usr/bin/python3 tests/release/install_test.py "dist/$setup" \
  "dist/$msi" build/release/x64/Quillmere.scr build/release/x86/Quillmere.scr "$version" \
  "$work/signed/$setup" "$work/signed/$msi" "$work/cert.pem"
