"""The project's Wine environment for the Python harness: the one that
tools/wine-env.sh sets for every script."""

import os
import pathlib
import subprocess

WINE_ENV = pathlib.Path(__file__).resolve().parents[3] / "tools" / "wine-env.sh"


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
