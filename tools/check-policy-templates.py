#!/usr/bin/python3
"""Fails unless the Group Policy templates (policy/Quillmere.admx and
policy/en-US/Quillmere.adml) are well-formed, name each other's strings and
presentations both ways, and hold exactly the values the saver reads from
HKLM/HKCU\\Software\\Policies\\Quillmere: one policy per row of the table in
settings/settings_policy.cpp, of its type and range.

Usage: tools/check-policy-templates.py [ROOT]   (prints each fault)
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

NS = {"p": "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions"}
REF = re.compile(r"^\$\((string|presentation)\.([A-Za-z0-9_]+)\)$")


def saver_values(root):
    """The policy values the saver reads: name -> ("Number", low, high) or ("Text", texts)."""
    settings = root / "settings"
    keys = {}
    for header in settings.glob("*.h"):
        for name, text in re.findall(r'\b(k\w+Key)\[\]\s*=\s*"(\w+)"', header.read_text()):
            keys[name] = text
    policy_key = re.search(r'kPolicyKey\[\]\s*=\s*"([^"]+)"',
                           (settings / "settings_policy.h").read_text()).group(1)
    monitors = re.findall(r'\{MonitorMode::\w+, "(\w+)"\}', (settings / "settings_store.cpp").read_text())
    values = {}
    row = re.compile(r"^\s*\{(k\w+Key), PolicyKind::(Number|Text), (\d+), (\d+),")
    for line in (settings / "settings_policy.cpp").read_text().splitlines():
        match = row.match(line)  # a row left in a comment does not match
        if not match:
            continue
        key, kind, low, high = match.groups()
        values[keys[key]] = ("Number", int(low), int(high)) if kind == "Number" else ("Text", sorted(monitors))
    return policy_key.replace("\\\\", "\\"), values


def check(root):
    faults = []
    try:
        admx = ET.parse(root / "policy" / "Quillmere.admx").getroot()
        adml = ET.parse(root / "policy" / "en-US" / "Quillmere.adml").getroot()
    except ET.ParseError as error:
        return [f"not well-formed: {error}"]
    policy_key, expected = saver_values(root)

    strings = {s.get("id") for s in adml.iterfind(".//p:stringTable/p:string", NS)}
    presentations = {p.get("id"): p for p in adml.iterfind(".//p:presentationTable/p:presentation", NS)}
    used = {"string": set(), "presentation": set()}
    for element in admx.iter():
        for attribute in ("displayName", "explainText", "presentation"):
            text = element.get(attribute)
            if text is None:
                continue
            match = REF.match(text)
            if not match:
                faults.append(f"{attribute}={text!r} is no $(string.x) or $(presentation.x)")
                continue
            used[match.group(1)].add(match.group(2))
    for kind, have in (("string", strings), ("presentation", set(presentations))):
        for name in sorted(used[kind] - have):
            faults.append(f"the ADMX names {kind} {name}, which the ADML lacks")
        for name in sorted(have - used[kind]):
            faults.append(f"the ADML holds {kind} {name}, which the ADMX never names")

    categories = {c.get("name") for c in admx.iterfind(".//p:categories/p:category", NS)}
    supported = {d.get("name") for d in admx.iterfind(".//p:supportedOn/p:definitions/p:definition", NS)}
    found = {}
    for policy in admx.iterfind(".//p:policies/p:policy", NS):
        name = policy.get("name")
        if policy.get("key") != policy_key:
            faults.append(f"policy {name} writes under {policy.get('key')}, not {policy_key}")
        parent = policy.find("p:parentCategory", NS)
        if parent is None or parent.get("ref") not in categories:
            faults.append(f"policy {name} is in no category of the file")
        on = policy.find("p:supportedOn", NS)
        if on is None or on.get("ref") not in supported:
            faults.append(f"policy {name} has no supportedOn of the file")
        if policy.get("explainText") is None:
            faults.append(f"policy {name} has no explain text")
        elements = policy.find("p:elements", NS)
        children = list(elements) if elements is not None else []
        if policy.get("valueName"):
            # On or off: each written number in the range.
            numbers = [int(d.get("value")) for d in policy.iterfind("p:enabledValue/p:decimal", NS)]
            numbers += [int(d.get("value")) for d in policy.iterfind("p:disabledValue/p:decimal", NS)]
            found[policy.get("valueName")] = ("Flag", numbers, name)
        for child in children:
            tag = child.tag.split("}")[1]
            value = child.get("valueName")
            if tag == "decimal":
                found[value] = ("Number", int(child.get("minValue")), int(child.get("maxValue")))
            elif tag == "enum":
                texts = sorted(s.text for s in child.iterfind("p:item/p:value/p:string", NS))
                found[value] = ("Text", texts)
            else:
                faults.append(f"policy {name} has an element {tag} the saver does not read")
        presentation = REF.match(policy.get("presentation") or "")
        shown = presentations.get(presentation.group(2)) if presentation else None
        ids = {child.get("id") for child in children}
        refs = {child.get("refId") for child in shown} if shown is not None else set()
        if ids != refs:
            faults.append(f"policy {name}: elements {sorted(ids)} but presentation {sorted(refs)}")

    for value in sorted(set(expected) - set(found)):
        faults.append(f"the saver reads {value}, which no policy sets")
    for value in sorted(set(found) - set(expected)):
        faults.append(f"a policy sets {value}, which the saver does not read")
    for value in sorted(set(expected) & set(found)):
        want, have = expected[value], found[value]
        if have[0] == "Flag":
            if want[0] != "Number" or not have[1] or any(not want[1] <= n <= want[2] for n in have[1]):
                faults.append(f"{value}: the policy writes {have[1]}, the saver takes {want}")
        elif have != want:
            faults.append(f"{value}: the policy writes {have}, the saver takes {want}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
