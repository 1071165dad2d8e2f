"""Writes winget's three manifests of the installer (version, defaultLocale,
installer) into a folder, from the build's product.nsh and the setup file.
InstallerUrl is QUILLMERE_RELEASE_URL (where the release's files will be
published) and the setup file's name; without the variable the manifests lack
it, and this says so.

Usage: winget.py PRODUCT.NSH SETUP.EXE FOLDER
"""

import hashlib
import json
import os
import pathlib
import re
import sys

MANIFEST_VERSION = "1.10.0"
PACKAGE_IDENTIFIER = "CorvelTechnology.Quillmere"
LOCALE = "en-US"
LICENSE = "MIT"
SHORT_DESCRIPTION = "A classic fish screen saver for Windows: one to six fish swim on blue."
# One installer holds both builds and picks the one the machine runs.
ARCHITECTURES = ["x64", "x86", "arm64"]


def product(path):
    """The !define names and values of product.nsh."""
    return dict(re.findall(r'^!define (\w+) "(.*)"$', pathlib.Path(path).read_text(), re.M))


def yaml(kind, lines):
    """A manifest: its schema, the lines given (strings quoted as JSON, which
    YAML reads alike), its type and version."""
    head = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json\n"
    return head + "".join(f"{line}\n" for line in lines + [
        f"ManifestType: {kind}", f"ManifestVersion: {MANIFEST_VERSION}"])


def field(name, value, indent=""):
    return f"{indent}{name}: {json.dumps(value)}"


def main(product_nsh, setup, folder):
    facts = product(product_nsh)
    version = facts["QUILL_VERSION"]
    setup = pathlib.Path(setup)
    sha256 = hashlib.sha256(setup.read_bytes()).hexdigest().upper()
    base = os.environ.get("QUILLMERE_RELEASE_URL", "").rstrip("/")
    if not base:
        print("release: QUILLMERE_RELEASE_URL is not set: the winget manifests need it for "
              "their InstallerUrl before they are submitted")
    common = [field("PackageIdentifier", PACKAGE_IDENTIFIER), field("PackageVersion", version)]
    installers = ["Installers:"]
    for architecture in ARCHITECTURES:
        installers.append(f"- Architecture: {architecture}")
        if base:
            installers.append(field("InstallerUrl", f"{base}/{setup.name}", "  "))
        installers.append(field("InstallerSha256", sha256, "  "))
    manifests = {
        f"{PACKAGE_IDENTIFIER}.yaml": yaml("version", common + [
            field("DefaultLocale", LOCALE)]),
        f"{PACKAGE_IDENTIFIER}.locale.{LOCALE}.yaml": yaml("defaultLocale", common + [
            field("PackageLocale", LOCALE), field("Publisher", facts["QUILL_PUBLISHER"]),
            field("PackageName", "Quillmere"), field("License", LICENSE),
            field("ShortDescription", SHORT_DESCRIPTION)]),
        f"{PACKAGE_IDENTIFIER}.installer.yaml": yaml("installer", common + [
            "InstallerType: nullsoft", "Scope: machine", "ElevationRequirement: elevatesSelf",
            "UpgradeBehavior: install", field("ProductCode", facts["QUILL_PRODUCT_CODE"])]
            + installers),
    }
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in manifests.items():
        (folder / name).write_text(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
