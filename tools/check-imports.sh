#!/usr/bin/env bash
# Fails unless the program imports only DLLs that Windows itself ships, and
# names none of the calls that keep a computer awake or play sound (each
# holds off the system's sleep or the display's power-off), whether imported
# or looked up at run time.
set -euo pipefail
objdump=$1
program=$2
allowed='^(kernel32|user32|gdi32|bcrypt|crypt32|advapi32|shell32|comctl32|ole32|oleaut32|msvcrt|msimg32|ntdll)\.dll$'
awake='SetThreadExecutionState|PowerCreateRequest|PowerSetRequest|PlaySound[AW]?|sndPlaySound[AW]?|waveOutOpen'
status=0
while read -r dll; do
  if ! printf '%s\n' "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$allowed"; then
    echo "not a Windows DLL: $dll"
    status=1
  fi
done < <("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
# Names looked up at run time are strings in the file, as imported ones are.
while read -r call; do
  echo "keeps the computer awake: $call"
  status=1
done < <(grep -aoE "$awake" "$program" | sort -u)
"$objdump" -p "$program" | sed -n 's/^\s*DLL Name: /imports /p'
exit $status
