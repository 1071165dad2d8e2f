"""The settings file the program keeps beside itself: the texts the cases
write there, the password verifiers in it and what it holds afterwards."""

import base64
import hashlib
import os
import re

from xwine.saver_settings import INI_NAME, settings_text

from .cases import Failure

MARKER = "$pbkdf2-sha256$"
TEST_ITERATIONS = 1000  # the count is read from the verifier; a small one keeps setup quick


def protected_settings(password, **more):
    """A protected saver with no fish but the first, whose password is that."""
    return settings_text(0, 1, True, f"Password={make_verifier(password)}", **more)


def make_verifier(password, iterations=TEST_ITERATIONS):
    salt = os.urandom(16)
    key = hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-8"), salt, iterations)
    return (f"{MARKER}{iterations}${base64.b64encode(salt).decode()}$"
            f"{base64.b64encode(key).decode()}")


def verifier_matches(stored, password):
    match = re.fullmatch(re.escape(MARKER) + r"([1-9][0-9]*)\$([A-Za-z0-9+/=]+)\$([A-Za-z0-9+/=]+)",
                         stored)
    if not match:
        return False
    iterations, salt, key = int(match[1]), base64.b64decode(match[2]), base64.b64decode(match[3])
    return hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-8"), salt,
                               iterations) == key


def file_bytes(folder):
    """The folder's settings file's bytes; None when there is none."""
    path = folder.path / INI_NAME
    return path.read_bytes() if path.exists() else None


def entries(folder):
    """The file's key=value lines, in order, as (key, value) pairs."""
    text = (file_bytes(folder) or b"").decode("ascii")
    return re.findall(r"^(\w+)=(.*?)\r?$", text, re.MULTILINE)


def stored_password(folder):
    """The Password value in the folder's settings file; None when there is
    no such key (or no file)."""
    return next((value for key, value in entries(folder) if key == "Password"), None)


def check_new_verifier(folder, password, before, description):
    """Fails unless the file holds a fresh verifier of the password, and not
    the password itself; returns the verifier."""
    stored = stored_password(folder)
    if not stored or not stored.startswith(MARKER):
        raise Failure(f"{description}: Password={stored!r} is no verifier")
    if password.upper() in file_bytes(folder).decode("ascii").upper():
        raise Failure(f"{description}: the settings file holds the password itself")
    if stored == before:
        raise Failure(f"{description}: the verifier did not change")
    if not verifier_matches(stored, password):
        raise Failure(f"{description}: {stored} is no verifier of {password!r}")
    return stored
