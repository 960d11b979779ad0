#!/usr/bin/python3
"""Writes common/textSlots.h: a name for every text slot from 0 to 226, made from the slot's English
text in common/languageTexts.cpp (run after changing one of those texts; ctest's check_text_slots
fails while the header is behind). The names of the later slots are written by hand in
common/languageTable.h.

    /usr/bin/python3 tools/make_text_slots.py [--output FILE]"""

import argparse
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
source = root / "common" / "languageTexts.cpp"
handWritten = root / "common" / "languageTable.h"
generatedSlots = 227

# Texts that give a poor name, or the same name as another slot: named by their use instead.
overrides = {
    0: "languageName",  # the language's own name, "English"
    8: "deviceName",  # the details' label; 152 is the event table's column
    12: "deviceNumberHint",
    31: "mailSubject",
    32: "mailMessage",
    33: "mailFrom",
    34: "mailTo",
    35: "mailText",
    36: "mailAttachment",
    37: "mailUserName",
    38: "mailPassword",
    39: "mailEncryption",
    43: "ambientTemperature",
    47: "batteryMode",
    48: "batteryCharge",
    50: "settingsAndParameters",
    53: "saveParameters",  # the parameter set kept in the database; 55 sends it to the device
    54: "importParameters",
    55: "applyParameters",
    57: "capacitorChargeBelow85",  # a capacitor family's signal row
    75: "batteryChargeBelow85",  # a battery family's signal row
    100: "deepDischargeParameter",  # 80 is the alarm
    102: "fuseParameter",  # 61 is the operating mode
    103: "hiccupParameter",  # 63 is the operating mode
    106: "maxBufferTime8h",
    108: "customBufferTimeLabel",  # 286 is the buffer-time selector's position
    111: "ipcShutdownTime",
    119: "eventPage",
    121: "mainPage",
    122: "ipcShutdownPage",  # 78 is the operating mode
    124: "overloadBehaviorPage",  # 101 is the parameter frame
    131: "pcShutdownTime",
    138: "startWithPc",
    144: "exportButton",
    152: "deviceColumn",
    155: "eventColumn",
    166: "resetOperatingTime",
    174: "operationMode12V",
    178: "startMaximised",
    180: "switchToStatusPage",
    187: "cellVoltageTooHigh",
    192: "currentLimitTooSmall",
    193: "storageVoltageInsufficient",
    194: "closeApplicationQuestion",
}

# Slots 197 to 226 are the overload page's picture legends: six per rating, in the pictures' order,
# which processInterpretation.cpp counts on.
legendGroups = {197: "Vs5000", 203: "Capacitor", 209: "10A", 215: "20A", 221: "40A"}
legendKinds = ["Hiccup", "Fuse", "BothBoosts", "TopBoost", "PowerBoost", "Nominal"]

# Words that only make a name longer.
fillerWords = {"is", "the"}

# Names that compile but would be taken for something else: Qt's and the preprocessor's.
reservedNames = {"signals", "slots", "emit", "foreach", "forever", "unix", "linux"}

cppKeywords = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
    nullptr operator or or_eq private protected public register reinterpret_cast requires return
    short signed sizeof static static_assert static_cast struct switch template this thread_local
    throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
    xor xor_eq import module""".split()
)


def englishTexts():
    """Slot number to English text, for the slots fillEnglish() assigns."""
    code = source.read_text(encoding="utf-8")
    body = re.search(r"void fillEnglish\(LanguageRecord &r\)\n\{(.*?)\n\}\n", code, re.S)
    if not body:
        sys.exit(f"{source}: fillEnglish() not found")
    literal = r'"(?:[^"\\]|\\.)*"'
    assignment = re.compile(
        r"r\.text\[(\d+)\]\s*=\s*(?:QString\(\)|QStringLiteral\(\s*((?:" + literal + r"\s*)+)\))\s*;"
    )
    texts = {}
    for match in assignment.finditer(body.group(1)):
        pieces = re.findall(literal, match.group(2) or "")
        texts[int(match.group(1))] = "".join(
            re.sub(r"\\(.)", lambda e: "\n" if e.group(1) == "n" else e.group(1), p[1:-1]) for p in pieces
        )
    return texts


def nameFromText(text):
    # Units in brackets, notes in parentheses and trailing colons or ellipses add nothing.
    plain = re.sub(r"\[[^\]]*\]|\([^)]*\)", " ", text)
    words = [w for w in re.split(r"[^A-Za-z0-9]+", plain) if w and w.lower() not in fillerWords]
    if not words:
        return ""
    return words[0].lower() + "".join(w[0].upper() + w[1:].lower() for w in words[1:])


def legendName(slot, texts):
    group = max(g for g in legendGroups if g <= slot)
    kind = legendKinds[slot - group]
    # The legends' texts show what they belong to: a moved legend would get a wrong name.
    text = texts.get(slot, "")
    boosts = ("IBuffer-Boost" in text, "ITop-Boost" in text, "IPower-Boost" in text, "t3 =" in text)
    expected = {
        "Hiccup": (True, False, False, True),
        "Fuse": (True, False, False, False),
        "BothBoosts": (False, True, True, False),
        "TopBoost": (False, True, False, False),
        "PowerBoost": (False, False, True, False),
        "Nominal": (False, False, False, False),
    }[kind]
    if boosts != expected:
        sys.exit(f"slot {slot}: {text!r} does not read as the {kind} legend")
    return "legend" + legendGroups[group] + kind


def slotNames():
    texts = englishTexts()
    taken = dict(
        (name, int(slot))
        for name, slot in re.findall(r"constexpr int (\w+) = (\d+);", handWritten.read_text(encoding="utf-8"))
    )
    names = []
    problems = []
    for slot in range(generatedSlots):
        if slot in overrides:
            name = overrides[slot]
        elif slot >= min(legendGroups):
            name = legendName(slot, texts)
        elif not texts.get(slot):
            name = f"unused{slot}"  # no text in either language
        else:
            name = nameFromText(texts[slot])
        if not re.fullmatch(r"[a-z][A-Za-z0-9]*", name) or name in cppKeywords or name in reservedNames:
            problems.append(f"slot {slot} ({texts.get(slot)!r}): {name!r} is no usable name")
        elif name in taken:
            problems.append(f"slot {slot} ({texts.get(slot)!r}): {name!r} is slot {taken[name]}'s name")
        taken[name] = slot
        names.append(name)
    if problems:
        sys.exit("Add these slots to the overrides of tools/make_text_slots.py:\n  " + "\n  ".join(problems))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=pathlib.Path, default=root / "common" / "textSlots.h")
    args = parser.parse_args()
    lines = [
        "// Generated by tools/make_text_slots.py from the English texts of common/languageTexts.cpp; do not",
        "// edit. The names of the text slots below 227; common/languageTable.h names the later ones.",
        "#pragma once",
        "",
        "namespace TextSlot",
        "{",
    ]
    lines += [f"constexpr int {name} = {slot};" for slot, name in enumerate(slotNames())]
    lines += ["} // namespace TextSlot", ""]
    args.output.write_text("\n".join(lines), encoding="utf-8")


main()
