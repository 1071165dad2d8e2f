#!/usr/bin/python3
"""Builds the MSI (installer/quillmere.wxs) with wixl from the staged release,
the same bytes on every build of one commit: the product code is drawn from
the upgrade code and the version (a new one for each version, as a major
upgrade needs), the package code from the files it holds, and the summary's
dates are SOURCE_DATE_EPOCH's (wixl draws the one and stamps the others with
the time of the build).

Usage: msi.py PRODUCT.NSH STAGE OUT.msi
  STAGE holds Quillmere.scr (64-bit), LICENSE.txt, policy/Quillmere.admx and
  policy/en-US/Quillmere.adml.
"""

import hashlib
import os
import pathlib
import re
import struct
import subprocess
import sys
import uuid

import olefile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = {"Scr64": "Quillmere.scr", "License": "LICENSE.txt",
           "Admx": "policy/Quillmere.admx", "Adml": "policy/en-US/Quillmere.adml"}
ICON = ROOT / "assets" / "icons" / "fish.ico"


def product(path):
    """The !define names and values of product.nsh."""
    return dict(re.findall(r'^!define (\w+) "(.*)"$', pathlib.Path(path).read_text(), re.M))


def guid(value):
    return "{" + str(value).upper() + "}"


def product_code(facts):
    """This version's product code: the same for every build of the version."""
    upgrade = uuid.UUID(facts["QUILL_UPGRADE_CODE"])
    return guid(uuid.uuid5(upgrade, "product " + facts["QUILL_VERSION"]))


def package_code(facts, stage):
    digest = hashlib.sha256(facts["QUILL_VERSION"].encode())
    for name in sorted(SOURCES.values()):
        digest.update(name.encode() + b"\0" + (stage / name).read_bytes())
    return guid(uuid.uuid5(uuid.UUID(facts["QUILL_UPGRADE_CODE"]), "package " + digest.hexdigest()))


SUMMARY = "\x05SummaryInformation"
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
# FILETIME counts 100 ns from 1601-01-01, Unix time seconds from 1970-01-01.
EPOCH_AS_FILETIME = 116444736000000000


def fixed_summary(data, package, filetime):
    """The summary stream with the package code (always 38 characters, so
    the stream keeps its size) and both dates replaced."""
    data = bytearray(data)
    (section,) = struct.unpack_from("<I", data, 44)  # after the header and the one FMTID
    _, count = struct.unpack_from("<II", data, section)
    seen = set()
    for index in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * index)
        at = section + offset
        (kind,) = struct.unpack_from("<I", data, at)
        if pid == PID_REVNUMBER and kind == VT_LPSTR:
            (length,) = struct.unpack_from("<I", data, at + 4)
            text = package.encode("ascii") + b"\0"
            if len(text) != length:
                raise SystemExit(f"msi: wixl's package code takes {length - 1} characters")
            data[at + 8:at + 8 + length] = text
            seen.add(pid)
        elif pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
            struct.pack_into("<Q", data, at + 4, filetime)
            seen.add(pid)
    if seen != {PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM}:
        raise SystemExit("msi: the summary lacks the package code or a date")
    return bytes(data)


def main(product_nsh, stage, out):
    if not os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        raise SystemExit("msi: SOURCE_DATE_EPOCH gives the package its dates; set it")
    filetime = EPOCH_AS_FILETIME + int(os.environ["SOURCE_DATE_EPOCH"]) * 10_000_000
    facts = product(product_nsh)
    stage, out = pathlib.Path(stage).resolve(), pathlib.Path(out).resolve()
    package = package_code(facts, stage)
    defines = {"Version": facts["QUILL_VERSION"], "Publisher": facts["QUILL_PUBLISHER"],
               "UpgradeCode": guid(uuid.UUID(facts["QUILL_UPGRADE_CODE"])),
               "ProductCode": product_code(facts), "PackageCode": package,
               "Icon": os.path.relpath(ICON, stage), **SOURCES}
    # wixl takes sources relative to the folder it runs in, never absolute.
    command = ["wixl", "--arch", "x64", "--output", str(out)]
    for name, value in defines.items():
        command += ["--define", f"{name}={value}"]
    subprocess.run(command + [str(ROOT / "installer" / "quillmere.wxs")], cwd=stage, check=True)
    with olefile.OleFileIO(str(out), write_mode=True) as msi:
        msi.write_stream(SUMMARY, fixed_summary(msi.openstream(SUMMARY).read(), package, filetime))


if __name__ == "__main__":
    main(*sys.argv[1:])
