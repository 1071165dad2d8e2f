"""Writes winget's three manifests (version, defaultLocale, installer) of
both installers, the setup program and the MSI, from the build's product.nsh
and the two files, into FOLDER/manifests/<letter>/<Publisher>/Quillmere/<version>/
as winget's repository takes them. InstallerUrl is QUILLMERE_RELEASE_URL
(where the release's files will be published) and the file's name, and
LicenseUrl and PublisherUrl come from that address too; without the variable
the manifests lack them, and this says so.

Usage: winget.py PRODUCT.NSH SETUP.EXE PACKAGE.MSI FOLDER
"""

import hashlib
import json
import os
import pathlib
import sys
import urllib.parse

from msi import product, product_code

MANIFEST_VERSION = "1.10.0"
PACKAGE_IDENTIFIER = "CorvelTechnology.Quillmere"
LOCALE = "en-US"
LICENSE = "MIT"
SHORT_DESCRIPTION = "A classic fish screen saver for Windows: one to six fish swim on blue."
# The setup program holds both builds and picks the one the machine runs;
# the MSI holds the 64-bit one, which winget also offers Windows 11 on ARM.
SETUP_ARCHITECTURES = ["x64", "x86", "arm64"]
MSI_ARCHITECTURES = ["x64"]


def folder_of(root, version):
    """Where winget's repository keeps this version's manifests."""
    publisher, name = PACKAGE_IDENTIFIER.split(".")
    return pathlib.Path(root) / "manifests" / publisher[0].lower() / publisher / name / version


def yaml(kind, lines):
    """A manifest: its schema, the lines given (strings quoted as JSON, which
    YAML reads alike), its type and version."""
    head = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json\n"
    return head + "".join(f"{line}\n" for line in lines + [
        f"ManifestType: {kind}", f"ManifestVersion: {MANIFEST_VERSION}"])


def field(name, value, indent=""):
    return f"{indent}{name}: {json.dumps(value)}"


def main(product_nsh, setup, msi, root):
    facts = product(product_nsh)
    version = facts["QUILL_VERSION"]
    setup, msi = pathlib.Path(setup), pathlib.Path(msi)
    base = os.environ.get("QUILLMERE_RELEASE_URL", "").rstrip("/")
    if not base:
        print("release: QUILLMERE_RELEASE_URL is not set: the winget manifests need it for "
              "their InstallerUrl, LicenseUrl and PublisherUrl before they are submitted")
    common = [field("PackageIdentifier", PACKAGE_IDENTIFIER), field("PackageVersion", version)]
    installers = ["Installers:"]
    kinds = [(setup, SETUP_ARCHITECTURES, ["InstallerType: nullsoft",
                                           "ElevationRequirement: elevatesSelf",
                                           field("ProductCode", facts["QUILL_PRODUCT_CODE"])]),
             (msi, MSI_ARCHITECTURES, ["InstallerType: wix",
                                       field("ProductCode", product_code(facts))])]
    for file, architectures, lines in kinds:
        sha256 = hashlib.sha256(file.read_bytes()).hexdigest().upper()
        for architecture in architectures:
            installers.append(f"- Architecture: {architecture}")
            installers += [f"  {line}" for line in lines + ["Scope: machine",
                                                            "UpgradeBehavior: install"]]
            if base:
                installers.append(field("InstallerUrl", f"{base}/{file.name}", "  "))
            installers.append(field("InstallerSha256", sha256, "  "))
    addresses = []
    if base:
        site = urllib.parse.urlsplit(base)
        addresses = [field("PublisherUrl", f"{site.scheme}://{site.netloc}/"),
                     field("LicenseUrl", f"{base}/LICENSE.txt")]
    manifests = {
        f"{PACKAGE_IDENTIFIER}.yaml": yaml("version", common + [
            field("DefaultLocale", LOCALE)]),
        f"{PACKAGE_IDENTIFIER}.locale.{LOCALE}.yaml": yaml("defaultLocale", common + [
            field("PackageLocale", LOCALE), field("Publisher", facts["QUILL_PUBLISHER"]),
            field("PackageName", "Quillmere"), field("License", LICENSE),
            field("Copyright", facts["QUILL_COPYRIGHT"]), *addresses,
            field("ShortDescription", SHORT_DESCRIPTION)]),
        f"{PACKAGE_IDENTIFIER}.installer.yaml": yaml("installer", common + installers),
    }
    folder = folder_of(root, version)
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in manifests.items():
        (folder / name).write_text(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
