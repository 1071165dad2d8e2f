#!/usr/bin/env bash
# Fails unless the program imports only DLLs that Windows itself ships.
set -euo pipefail
objdump=$1
program=$2
allowed='^(kernel32|user32|gdi32|bcrypt|crypt32|advapi32|shell32|comctl32|ole32|oleaut32|msvcrt|msimg32|ntdll)\.dll$'
status=0
while read -r dll; do
  if ! printf '%s\n' "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$allowed"; then
    echo "not a Windows DLL: $dll"
    status=1
  fi
done < <("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
"$objdump" -p "$program" | sed -n 's/^\s*DLL Name: /imports /p'
exit $status
