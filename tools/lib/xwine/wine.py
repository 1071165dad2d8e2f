"""The project's Wine environment for the Python harness: the one that
tools/wine-env.sh sets for every script."""

import contextlib
import os
import pathlib
import subprocess

WINE_ENV = pathlib.Path(__file__).resolve().parents[3] / "tools" / "wine-env.sh"
WINE_RUN = WINE_ENV.parent / "wine-run.sh"
# Where Windows reads an image's heap checks.
IMAGE_OPTIONS = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Image File Execution Options"


def wine_environment(**settings):
    """This process's environment with settings (WINEPREFIX=..., WINEARCH=...)
    and the project's Wine environment over it; what settings name is kept."""
    environment = dict(os.environ, **settings)
    listing = subprocess.run(["bash", "-c", 'source "$1" && printf "%s\\0" "${wine_env[@]}"',
                              "bash", str(WINE_ENV)], env=environment, stdout=subprocess.PIPE,
                             check=True).stdout.decode()
    for entry in filter(None, listing.split("\0")):
        name, _, value = entry.partition("=")
        environment[name] = value
    return environment


@contextlib.contextmanager
def freed_memory_filled(image):
    """The heap's checks for the program of that file name while the block
    runs (GlobalFlag 0x70: tail and free checking, parameters checked): a
    freed block is filled, so a read after its free shows instead of passing."""
    key = f"{IMAGE_OPTIONS}\\{image}"
    subprocess.run([str(WINE_RUN), "reg", "add", key, "/v", "GlobalFlag", "/t", "REG_DWORD",
                    "/d", "0x70", "/f"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    try:
        yield
    finally:
        subprocess.run([str(WINE_RUN), "reg", "delete", key, "/f"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
