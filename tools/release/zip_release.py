"""Writes a zip that is the same bytes whenever it is made from the same
files: the entries in the order given, each dated at one fixed time (the
commit's, from SOURCE_DATE_EPOCH) with fixed attributes, whatever the files'
own times, owners and modes.

Usage: zip_release.py OUT.zip NAME=PATH...
"""

import os
import sys
import time
import zipfile

_ZIP_EPOCH = 315532800  # 1980-01-01, the earliest time a zip entry holds
_ARCHIVE_ATTRIBUTE = 0x20  # FILE_ATTRIBUTE_ARCHIVE, as Windows itself writes


def main(out_path, entries):
    stamp = max(int(os.environ["SOURCE_DATE_EPOCH"]), _ZIP_EPOCH)
    date_time = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(out_path, "w") as archive:
        for entry in entries:
            name, path = entry.split("=", 1)
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 0  # MS-DOS attributes, for Windows
            info.external_attr = _ARCHIVE_ATTRIBUTE
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
