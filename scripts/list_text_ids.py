#!/usr/bin/env python3
"""Lists the text ids the program's code uses that data/Languages/English.xml lacks.

Ids are collected from string literals passed to the functions that take text ids (GetText,
the menu and toolset builders, hints, message boxes, member and enumerator registrations);
an id given to HintOf also stands for its "<id>_HINT". With --asked, the ids of a "text.xml"
that the program wrote in its work folder (every id it looked up while running) are added.

  scripts/list_text_ids.py                       # missing ids, one a line
  scripts/list_text_ids.py --all                 # every id found, with the file that uses it
  scripts/list_text_ids.py --asked ~/MorvaneV3/text.xml
  scripts/list_text_ids.py --members             # also members registered by their own name
  scripts/list_text_ids.py --broad               # also every literal shaped like an id anywhere
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_FOLDERS = ["app", "framework", "ui", "MC", "paint", "retopo", "ABF", "tools"]

# Fillers of enumerators: the first literal names the enumerator, the others are its entries.
ENUM_FILLERS = ["FillEnum", "FillWhenEmpty", "FillChoices", "FillOnce"]
# The one literal of REG_ENUM names its enumerator, never shown.
ENUM_NAMED = ["REG_ENUM"]
# Builders whose later literals are not texts: an enumerator's name, a menu's or a widget's name.
FIRST_ONLY = ["Index", "REG_ENUM_EX", "CreateTexPreview"]
FIRST_TWO = ["AddTopMenu"]
# Literals the rules above take for ids although they are none: prefixes that get a number,
# lines of the renderer's own report, and "@ADV_MENU1", whose absence keeps its menu away.
NOT_TEXTS = {"TOOL_DESCR", "TOOL_HDR", "Supported:", "Unsupported:", "Multitexture", "@ADV_MENU1"}
# Layout names of delimiters that are not text ids: "D" is a separator line.
LAYOUT_NAMES = {"D"}

# Functions and macros whose string arguments are text ids.
TEXT_TAKERS = [
    "GetText", "Localised", "SetHint", "HintOf",
    "AddTopMenu", "AddMenuLine", "AddFileCommandLine", "AddSubmenuLine", "AddMenuTitle", "AddLine",
    "Line", "group", "slider", "AddTopMenuSlider", "AddTopMenuComboBox", "AddVoxelTool", "CommandLine", "HelpLine", "SubEntry",
    "AddToolsetFlipper", "AddToolsetSlider", "AddToolsetSlider11", "AddToolsetText", "AddToolsetPenIcon",
    "AddToolsetComboBox", "AddToolClassPanel", "AddGroup", "AddLock", "AddSlider", "AddPict",
    "Slider", "Check", "Choice", "Combo", "Button", "ButtonRow", "Bool", "ISlider", "FSlider", "Color",
    "Texture", "Index", "Colour", "Text",
    "ShowMessageBox", "ShowCommandBox", "ShowModalMessageBox", "Ask", "AskWith", "AskUser", "ConfirmApply",
    "ShowProgress", "ShowGlobalProgress", "CreatePopUpWindow", "CreateClassEditorWindow",
    "CreateLibraryWindow", "CreateTexPreview",
    "REG_ENUM", "REG_ENUM_EX", "REG_DELIMITER", "REG_DELIMITER_EX", "REG_MEMBER_EX", "REG_AUTO_EX",
] + ENUM_FILLERS

# A member registered under its own name; the class editor shows that name as a text id.
MEMBER = re.compile(r"\bREG_MEMBER\(\s*[A-Za-z_:<> ]+,\s*([A-Za-z_][A-Za-z0-9_]*)\s*\)")
# Literals shaped like ids wherever they stand: WORDS_WITH_UNDERSCORES and Name_HINT.
BROAD = re.compile(r'"([A-Z][A-Z0-9]*_[A-Z0-9_]+|[A-Za-z][A-Za-z0-9_]*_HINT)"')
CALL = re.compile(r"\b(" + "|".join(TEXT_TAKERS) + r")\s*\(")
# Option-list members registered through a list object ("o.Object(...)"): the first literal is
# the label the class editor shows. Only called through an object, so free functions of the same
# name (the model writers' Object) do not count.
OPTION_CALL = re.compile(r"\.(Object|View|Font|ReadOnlyInt)\s*\(")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# A text id: no blanks, no path or format characters; "@" and "[...]" ids are used by menus.
ID = re.compile(r"^[A-Za-z@\[][A-Za-z0-9_@\]\.\-:]*$")


def call_arguments(text, start):
    """The text of the call's argument list, from just after "(" to its closing ")"."""
    depth = 1
    i = start
    in_string = False
    while i < len(text) and depth:
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        i += 1
    return text[start:i - 1]


def looks_like_id(s):
    return bool(ID.match(s)) and not s.lower().endswith((".xml", ".txt", ".png", ".dds", ".tga", ".obj"))


def code_ids(members, broad):
    found = {}
    for folder in SOURCE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                where = os.path.relpath(path, ROOT)
                if members:
                    for name in MEMBER.findall(text):
                        found.setdefault(name, where)
                if broad:
                    for name in BROAD.findall(text):
                        found.setdefault(name, where)
                        # A hint's line stands beside it in the same file.
                        if name.endswith("_HINT") and '"%s"' % name[:-5] in text:
                            found.setdefault(name[:-5], where)
                for m in OPTION_CALL.finditer(text):
                    literals = LITERAL.findall(call_arguments(text, m.end()))[:1]
                    for literal in literals:
                        if looks_like_id(literal):
                            found.setdefault(literal, where)
                for m in CALL.finditer(text):
                    literals = LITERAL.findall(call_arguments(text, m.end()))
                    if m.group(1) in ENUM_FILLERS:
                        literals = literals[1:]
                    elif m.group(1) in FIRST_ONLY:
                        literals = literals[:1]
                    elif m.group(1) in FIRST_TWO:
                        literals = literals[:2]
                    elif m.group(1) in ENUM_NAMED:
                        literals = []
                    for literal in literals:
                        if not looks_like_id(literal) or literal in LAYOUT_NAMES or literal in NOT_TEXTS:
                            continue
                        found.setdefault(literal, where)
                        if m.group(1) == "HintOf":
                            found.setdefault(literal + "_HINT", where)
    return found


def asked_ids(path):
    with open(path, encoding="latin-1") as f:
        return re.findall(r"<ID>(.*?)</ID>", f.read())


def english_ids(path):
    with open(path, encoding="latin-1") as f:
        return set(re.findall(r"<ID>(.*?)</ID>", f.read()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--all", action="store_true", help="print every id found, with where it is used")
    parser.add_argument("--asked", metavar="TEXT_XML", action="append", default=[],
                        help="also count the ids of a text.xml the program wrote")
    parser.add_argument("--members", action="store_true",
                        help="also count members registered by their own name (many are never shown)")
    parser.add_argument("--broad", action="store_true",
                        help="also count every literal shaped like an id (finds ids built up in tables)")
    parser.add_argument("--english", default=os.path.join(ROOT, "data", "Languages", "English.xml"))
    args = parser.parse_args()

    found = code_ids(args.members, args.broad)
    for path in args.asked:
        for text_id in asked_ids(path):
            found.setdefault(text_id, os.path.basename(path))
    if args.all:
        for text_id in sorted(found):
            print(f"{text_id}\t{found[text_id]}")
        return 0
    known = english_ids(args.english)
    missing = sorted(i for i in found if i not in known and i not in NOT_TEXTS and not i.startswith("#"))
    for text_id in missing:
        print(f"{text_id}\t{found[text_id]}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
