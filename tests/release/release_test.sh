#!/usr/bin/env bash
# The release as it goes out: tools/release.sh's dist/ (its checksums, the
# zip's entries, nothing signed), the same bytes again from a copy of the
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
version=$(sed -n 's/^!define QUILL_VERSION "\(.*\)"$/\1/p' build/release/x64/product.nsh)
zip=Quillmere-$version.zip
setup=Quillmere-$version-setup.exe
(cd dist && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match dist/"
listing=$(/usr/bin/python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
  "dist/$zip")
[ "$listing" = "Quillmere.scr x86/Quillmere.scr README.md LICENSE" ] || fail "the zip holds $listing"
if osslsigncode verify -in "dist/$setup" >/dev/null 2>&1; then fail "the unsigned installer has a signature"; fi

# The same commit in another folder (of another length, so no path can hide).
copy=$work/another/folder/for/the/same/checkout
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy"
QUILL_DIST=$copy/dist "$copy/tools/release.sh" >/dev/null 2>&1 || fail "the copy's release failed"
for file in "dist/$zip" "dist/$setup" build/release/x64/Quillmere.scr build/release/x86/Quillmere.scr; do
  cmp "$file" "$copy/$file" || fail "$file differs from the same checkout's built in another folder"
done
echo "reproducible: $zip, $setup and both savers are the same bytes from another folder"

# Signed with a certificate made for this run alone.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quillmere test signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
password=$(openssl rand -hex 16)
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/signer.pfx" \
  -passout "pass:$password"
QUILLMERE_SIGN_PFX=$work/signer.pfx QUILLMERE_SIGN_PASSWORD=$password QUILL_DIST=$work/signed \
  tools/release.sh >"$work/signed.log"
mkdir "$work/unzipped"
/usr/bin/python3 -m zipfile -e "$work/signed/$zip" "$work/unzipped"
for file in "$work/signed/$setup" "$work/unzipped/Quillmere.scr" "$work/unzipped/x86/Quillmere.scr"; do
  osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >"$work/verify.log" 2>&1 &&
    grep -q 'Signature verification: ok' "$work/verify.log" &&
    grep -q 'Subject: /CN=Quillmere test signer' "$work/verify.log" ||
    { cat "$work/verify.log"; fail "$(basename "$file") is not signed by the test certificate"; }
done
echo "signed: $setup and both savers in the zip verify against the test certificate"

tools/with-wine-display.sh /usr/bin/python3 tests/release/install_test.py "dist/$setup" \
  build/release/x64/Quillmere.scr build/release/x86/Quillmere.scr "$version" \
  "$work/signed/$setup" "$work/cert.pem"
