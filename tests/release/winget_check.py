"""Reads the release's winget manifests as YAML, where winget's repository
keeps them, and checks that they agree with the files: the version, each
installer's SHA-256 and product code (the setup program's uninstall entry's
name, the MSI's ProductCode as its Property table holds it), and InstallerUrl,
LicenseUrl and PublisherUrl where the release was given its address.

Usage: winget_check.py ROOT SETUP.EXE PACKAGE.MSI VERSION [RELEASE_URL]
"""

import hashlib
import pathlib
import subprocess
import sys

import yaml

IDENTIFIER = "CorvelTechnology.Quillmere"
SETUP_PRODUCT_CODE = "Quillmere"  # the setup program's key under ...\CurrentVersion\Uninstall


def check(condition, message):
    if not condition:
        raise SystemExit(f"winget: {message}")


def msi_product_code(msi):
    table = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                           capture_output=True, text=True).stdout
    rows = dict(line.split("\t", 1) for line in table.splitlines() if "\t" in line)
    return rows["ProductCode"].strip()


def main(root, setup, msi, version, url=None):
    root, setup, msi = pathlib.Path(root), pathlib.Path(setup), pathlib.Path(msi)
    folder = root / "manifests" / "c" / "CorvelTechnology" / "Quillmere" / version
    check(folder.is_dir(), f"no {folder}")
    check([p.relative_to(root) for p in root.rglob("*") if p.is_file()] ==
          [p.relative_to(root) for p in folder.iterdir()], f"{root} holds more than {folder}")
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
    for name in ("Publisher", "PackageName", "License", "Copyright", "ShortDescription"):
        check(locale.get(name), f"the locale manifest has no {name}")
    addresses = {"LicenseUrl": f"{url}/LICENSE.txt" if url else None,
                 "PublisherUrl": url.split("/", 3)[0] + "//" + url.split("/", 3)[2] + "/"
                 if url else None}
    for name, value in addresses.items():
        check(locale.get(name) == value, f"{name} is {locale.get(name)!r}, not {value!r}")

    expected = {("nullsoft", "x64"): setup, ("nullsoft", "x86"): setup,
                ("nullsoft", "arm64"): setup, ("wix", "x64"): msi}
    codes = {setup: SETUP_PRODUCT_CODE, msi: msi_product_code(msi)}
    entries = manifests["installer"]["Installers"]
    check(sorted((e["InstallerType"], e["Architecture"]) for e in entries) == sorted(expected),
          f"the installers are {[(e['InstallerType'], e['Architecture']) for e in entries]}")
    for entry in entries:
        file = expected[(entry["InstallerType"], entry["Architecture"])]
        what = f"{entry['InstallerType']} {entry['Architecture']}"
        check(entry["InstallerSha256"].lower() == hashlib.sha256(file.read_bytes()).hexdigest(),
              f"{what}: InstallerSha256 is not {file.name}'s")
        check(entry.get("InstallerUrl") == (f"{url}/{file.name}" if url else None),
              f"{what}: InstallerUrl is {entry.get('InstallerUrl')!r}")
        for name, value in (("Scope", "machine"), ("UpgradeBehavior", "install"),
                            ("ProductCode", codes[file])):
            check(entry.get(name) == value, f"{what}: {name} is {entry.get(name)!r}, not {value!r}")


if __name__ == "__main__":
    main(*sys.argv[1:])
