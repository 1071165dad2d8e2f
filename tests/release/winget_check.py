"""Reads the release's winget manifests as YAML and checks that they agree
with the files: the version, the setup file's SHA-256, the uninstall entry's
name as ProductCode, and InstallerUrl where the release was given its address.

Usage: winget_check.py FOLDER SETUP.EXE VERSION [RELEASE_URL]
"""

import hashlib
import pathlib
import sys

import yaml

IDENTIFIER = "CorvelTechnology.Quillmere"
PRODUCT_CODE = "Quillmere"  # the installer's key under ...\CurrentVersion\Uninstall


def check(condition, message):
    if not condition:
        raise SystemExit(f"winget: {message}")


def main(folder, setup, version, url=None):
    folder, setup = pathlib.Path(folder), pathlib.Path(setup)
    names = {"version": f"{IDENTIFIER}.yaml", "defaultLocale": f"{IDENTIFIER}.locale.en-US.yaml",
             "installer": f"{IDENTIFIER}.installer.yaml"}
    check(sorted(p.name for p in folder.iterdir()) == sorted(names.values()),
          f"{folder} holds {sorted(p.name for p in folder.iterdir())}")
    manifests = {kind: yaml.safe_load((folder / name).read_text()) for kind, name in names.items()}
    for kind, manifest in manifests.items():
        check(manifest["ManifestType"] == kind, f"{names[kind]} is of type {manifest['ManifestType']}")
        major, minor, _ = map(int, manifest["ManifestVersion"].split("."))
        check((major, minor) >= (1, 6), f"{names[kind]} is of schema {manifest['ManifestVersion']}")
        check(manifest["PackageIdentifier"] == IDENTIFIER and manifest["PackageVersion"] == version,
              f"{names[kind]} names {manifest['PackageIdentifier']} {manifest['PackageVersion']}")
    check(manifests["version"]["DefaultLocale"] == "en-US", "the default locale is not en-US")
    locale = manifests["defaultLocale"]
    for name in ("Publisher", "PackageName", "License", "ShortDescription"):
        check(locale.get(name), f"the locale manifest has no {name}")
    installer = manifests["installer"]
    expected = {"InstallerType": "nullsoft", "Scope": "machine", "UpgradeBehavior": "install",
                "ProductCode": PRODUCT_CODE}
    for name, value in expected.items():
        check(installer.get(name) == value, f"{name} is {installer.get(name)!r}, not {value!r}")
    sha256 = hashlib.sha256(setup.read_bytes()).hexdigest()
    check({i["Architecture"] for i in installer["Installers"]} == {"x64", "x86", "arm64"},
          "the installers are not for x64, x86 and arm64")
    for entry in installer["Installers"]:
        check(entry["InstallerSha256"].lower() == sha256,
              f"{entry['Architecture']}: InstallerSha256 is not {setup.name}'s")
        check(entry.get("InstallerUrl") == (f"{url}/{setup.name}" if url else None),
              f"{entry['Architecture']}: InstallerUrl is {entry.get('InstallerUrl')!r}")


if __name__ == "__main__":
    main(*sys.argv[1:])
