#!/usr/bin/env bash
# Signs each file named, in place: Authenticode with SHA-256, by the PKCS#12
# certificate QUILLMERE_SIGN_PFX, whose password QUILLMERE_SIGN_PASSWORD
# reaches osslsigncode through a pipe, not its command line, where any user
# of the machine could read it; with an RFC 3161 timestamp from
# QUILLMERE_SIGN_TIMESTAMP_URL only when that is set.
set -euo pipefail
: "${QUILLMERE_SIGN_PFX:?}" "${QUILLMERE_SIGN_PASSWORD:?}"
timestamp=()
[ -z "${QUILLMERE_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$QUILLMERE_SIGN_TIMESTAMP_URL")
for file; do
  rm -f "$file.signed"
  osslsigncode sign -pkcs12 "$QUILLMERE_SIGN_PFX" \
    -readpass <(printf '%s' "$QUILLMERE_SIGN_PASSWORD") \
    -h sha256 -n Quillmere "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "signed $(basename "$file")"
done
