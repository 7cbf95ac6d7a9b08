#!/usr/bin/env python3
"""Lists the text ids the program's code uses that data/Languages/English.xml lacks.

Ids are collected from string literals passed to the functions that take text ids (GetText,
the menu and toolset builders, hints, message boxes, member and enumerator registrations);
an id given to HintOf also stands for its "<id>_HINT". Functions of the code that hand a
parameter on to one of those, build "<parameter>_HINT", add it to an enumerator or register a
member under it are found by reading their bodies, and their callers' literals count the same
way, also when given in braces or as a table of literals; so do the literals a loop hands on,
the entries of enumerators filled at run time (a "*" entry is a heading, its text the id after
the "*"; an entry asks for its "<id>_HINT" too), tables of hints and the texts a tool answers
(GetMessage, GetHint...). A member label's prefixes are read as the member panel reads them.
With --members, a member panel's labels of members registered by their own name come in, with
the hint the panel asks for each member. With --asked, the ids of a "text.xml" that the program
wrote in its work folder (every id it looked up while running) are added.

  scripts/list_text_ids.py                       # missing ids, one a line
  scripts/list_text_ids.py --all                 # every id found, with the file that uses it
  scripts/list_text_ids.py --asked ~/MorvaneV3/text.xml
  scripts/list_text_ids.py --members             # also members registered by their own name
  scripts/list_text_ids.py --broad               # also every literal shaped like an id anywhere
"""
import argparse
import functools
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
FIRST_ONLY = ["Index", "CreateTexPreview"]
FIRST_TWO = ["AddTopMenu"]
# Literals the rules above take for ids although they are none: prefixes that get a number,
# lines of the renderer's own report, "@ADV_MENU1", whose absence keeps its menu away, and the
# stock buttons of GTK's message box.
NOT_TEXTS = {"TOOL_DESCR", "TOOL_HDR", "Supported:", "Unsupported:", "Multitexture", "@ADV_MENU1",
             "gtk-yes", "gtk-no"}
# Ids the code makes from data at run time, out of the scan's reach: the name of a library's root
# folder, which the models panel shows as a line of its folder menu.
BUILT_AT_RUN_TIME = {"default": os.path.join("paint", "brush", "ItemsFolder.cpp")}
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
    "REG_ENUM",
] + ENUM_FILLERS

# Text takers whose names other code uses for other things (a device's Text, a list's Index): a
# variable handed on to one of these is not taken for an id.
SHARED_NAMES = {"Line", "group", "slider", "Slider", "Check", "Choice", "Combo", "Button", "ButtonRow", "Bool",
                "ISlider", "FSlider", "Color", "Texture", "Index", "Colour", "Text", "Ask", "AddSlider",
                "AddGroup", "AddLock", "AddPict", "SubEntry", "CommandLine", "HelpLine"}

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


# Functions and macros whose arguments are ids of another kind, by argument index: "member" a
# member label (its text, and in a panel its hint), "caption" a delimiter's caption. Functions
# defined in the code that hand a parameter on to these, or to a text taker, are found by reading
# their bodies.
ROOTS = {
    "RegisterOneMember": {2: "member"},
    "REG_MEMBER_EX": {2: "member"}, "REG_ENUM_EX": {2: "member"}, "REG_AUTO_EX": {1: "member"},
    "REG_METHOD_EX": {1: "member"}, "REG_DELIMITER": {0: "caption"}, "REG_DELIMITER_EX": {0: "caption"},
    "RegisterDelimiter": {1: "caption"},
}
# A member registered under its own name: REG_ENUM(type, field, "ENUM"), REG_AUTO(field), REG_METHOD(f).
NAMED_MEMBER = re.compile(r"\b(?:REG_ENUM\(\s*[A-Za-z_:<> ]+,|REG_AUTO\(|REG_METHOD\()\s*([A-Za-z_]\w*)\s*[,)]")
# The texts a tool or an extension answers with.
ANSWER = re.compile(r"\b(?:GetHint|GetWorkHint|GetMessage|GetID|GetSubmenuID)\s*\(\s*\)\s*(?:const\s*)?"
                    r"(?:override\s*)?\{\s*return\s+\"([^\"]+)\"")
# A function definition or a named lambda: its name, its parameters and the brace of its body.
DEFINITION = re.compile(r"\b(\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?\{")
LAMBDA = re.compile(r"\b(\w+)\s*=\s*\[[^\]]*\]\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:mutable\s*)?(?:->\s*[^{;]+)?\{")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "defined", "decltype", "static_assert"}
# A loop over a range: `for (const char* line : lines)`, the range being a name or braces.
LOOP = re.compile(r"\bfor\s*\(([^;()]*?)\b(\w+)\s*:\s*")
# A table of literals (or of records holding literals): `const char* const kNames[] = {...}`.
TABLE = re.compile(r"\b(\w+)\s*\[[^\]\[]*\]\s*=\s*\{")


def looks_like_id(s):
    return bool(ID.match(s)) and not s.lower().endswith((".xml", ".txt", ".png", ".dds", ".tga", ".obj"))


BRACKET = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)+\'|[(){}\[\]]')


def closing(text, start, opening, closing_char):
    """The index just after the bracket that closes the one opened before `start`; strings and
    character literals do not count."""
    depth = 1
    for m in BRACKET.finditer(text, start):
        c = m.group()
        if c == opening:
            depth += 1
        elif c == closing_char:
            depth -= 1
            if depth == 0:
                return m.end()
    return len(text)


def split_arguments(arguments, angled=False):
    """The top-level arguments of a call's argument text, stripped; with `angled`, of a
    parameter list, whose template arguments hold commas of their own."""
    opening, closing_chars = ("([{<", ")]}>") if angled else ("([{", ")]}")
    parts, depth, current, in_string, i = [], 0, "", False, 0
    while i < len(arguments):
        c = arguments[i]
        if in_string:
            if c == "\\":
                current += c
                i += 1
                c = arguments[i] if i < len(arguments) else ""
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in opening:
            depth += 1
        elif c in closing_chars:
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
            i += 1
            continue
        current += c
        i += 1
    if current.strip():
        parts.append(current.strip())
    return parts


def loop_body(text, after_header):
    """The body of a loop whose header ends just before `after_header`: a block or one statement."""
    rest = text[after_header:]
    stripped = rest.lstrip()
    if stripped.startswith("{"):
        start = after_header + len(rest) - len(stripped) + 1
        return text[start:closing(text, start, "{", "}") - 1]
    return rest.split(";", 1)[0]


def loops(text):
    """The range-for loops of a text: (variable, what it runs over, body)."""
    for m in LOOP.finditer(text):
        header_end = closing(text, text.index("(", m.start()) + 1, "(", ")")
        yield m.group(2), text[m.end():header_end - 1].strip(), loop_body(text, header_end)


def parameter_name(declaration):
    """The name a parameter declaration gives: `const char* const (&lines)[N]` gives "lines"."""
    declaration = re.sub(r"\[[^\]]*\]", "", declaration.split("=")[0])
    words = re.findall(r"[A-Za-z_]\w*", declaration)
    return words[-1] if words else None


class Source:
    """One source file: its text, its tables of literals and the headers it includes."""

    def __init__(self, path, text):
        self.where = os.path.relpath(path, ROOT)
        self.text = text
        self.tables = {}
        for m in TABLE.finditer(text):
            self.tables[m.group(1)] = LITERAL.findall(text[m.end():closing(text, m.end(), "{", "}")])
        folder = os.path.dirname(self.where)
        self.includes = set()
        for name in re.findall(r'#include\s+"([^"]+)"', text):
            near = os.path.normpath(os.path.join(folder, name))
            self.includes.add(near if os.path.exists(os.path.join(ROOT, near)) else os.path.normpath(name))
        self.companion = os.path.splitext(self.where)[0] + ".h"
        self.enumerating = "ENUM.Get(" in text
        # The functions and named lambdas the file defines: (name, parameter names, body).
        self.definitions = []
        for pattern in (DEFINITION, LAMBDA):
            for m in pattern.finditer(text):
                if m.group(1) not in KEYWORDS:
                    body = text[m.end():closing(text, m.end(), "{", "}") - 1]
                    params = [parameter_name(p) for p in split_arguments(m.group(2), angled=True)]
                    self.definitions.append((m.group(1), params, body))
        # The literals that open the records a function of the file builds its result from.
        self.returned = {name: re.findall(r"\{\s*\"((?:[^\"\\]|\\.)*)\"", body) for name, _, body in self.definitions}

    def literals_of(self, argument):
        """The literals an argument stands for: itself, those in its braces, a table's, or those
        of the records a function of the file returns."""
        argument = argument.strip()
        if argument.startswith('"') or argument.startswith("{"):
            return LITERAL.findall(argument)
        call = re.match(r"(\w+)\s*\(.*\)$", argument, re.S)
        if call:
            return self.returned.get(call.group(1), [])
        return self.tables.get(argument, [])


class Scope:
    """Which definitions a file sees: its own, and those whose header it includes, directly or not
    (a header of the definition's file, or a header that declares the name and that the
    definition's file includes too)."""

    def __init__(self, sources):
        self.by_where = {s.where: s for s in sources}
        self.closures = {}

    def closure(self, where):
        """Every header the file includes, directly or through other headers."""
        if where not in self.closures:
            seen, todo = set(), [where]
            while todo:
                source = self.by_where.get(todo.pop())
                if source is None:
                    continue
                for header in source.includes - seen:
                    seen.add(header)
                    todo.append(header)
            self.closures[where] = seen
        return self.closures[where]

    def sees(self, where, name, defined_in):
        """Whether the file `where` can call the `name` that `defined_in` defines."""
        if where == defined_in:
            return True
        definer = self.by_where[defined_in]
        for header in self.closure(where):
            if header in (defined_in, definer.companion):
                return True
            declarer = self.by_where.get(header)
            if declarer is not None and header in self.closure(defined_in) \
                    and re.search(r"\b%s\s*\(" % name, declarer.text):
                return True
        return False


def variable_pattern(name):
    """A variable, or a field of it, as an expression."""
    return r"\b%s(?:\.\w+|->\w+)?" % re.escape(name)


def element_pattern(table):
    """An element of a table read by index, or a field of it."""
    return r"\b%s\s*\[[^\]\[]*\](?:\.\w+|->\w+)?" % re.escape(table)


def uses_of(body, var, enumerating):
    """How a body uses the expression the pattern `var` matches: (kinds it gives directly, calls
    that take it whole). In a file that fills enumerators (`enumerating`), what it adds with
    "->Add" is an enumerator entry."""
    kinds, calls = set(), []
    for m in re.finditer(var + r"\s*\)?\s*\+\s*\"_HINT\"", body):
        statement = body[max(body.rfind(";", 0, m.start()), body.rfind("{", 0, m.start())) + 1:m.start()]
        condition = re.search(r"\b(\w+)\s*\?(?:[^?:]|::)*$", statement)
        kinds.add(("hint", condition.group(1) if condition else None))
    if enumerating and re.search(r"->Add\(\s*%s\s*[,)]" % var, body):
        kinds.add(("entry", None))
    whole = re.compile(r"^(?:std::string\(|_str\()?\s*%s\s*\)?(?:\.c_str\(\)|\.GetText\(\))?$" % var)
    for name, arguments in calls_in(body):
        for index, argument in enumerate(arguments):
            if whole.match(argument):
                calls.append((name, index))
    return kinds, calls


@functools.lru_cache(maxsize=None)
def calls_in(body):
    """The calls a body makes: (name, top-level arguments) pairs."""
    calls = []
    for m in re.finditer(r"\b(\w+)\s*(?:<[^<>;()]*>)?\s*\(", body):
        if m.group(1) not in KEYWORDS:
            calls.append((m.group(1), split_arguments(body[m.end():closing(body, m.end(), "(", ")") - 1])))
    return calls


def taker_kinds(name, index, handed_on=False):
    """What a built-in text taker makes of its argument at `index`; a variable `handed_on` to a
    taker of a name that other code uses too is not counted."""
    if name in ROOTS:
        return {(ROOTS[name][index], None)} if index in ROOTS[name] else set()
    if name not in TEXT_TAKERS or name in ENUM_NAMED or handed_on and name in SHARED_NAMES:
        return set()
    if name in ENUM_FILLERS:
        return {("entry", None)} if index > 0 else set()
    if name in FIRST_ONLY and index > 0 or name in FIRST_TWO and index > 1:
        return set()
    return {("text", None)}


class Askers:
    """Functions of the code that treat a parameter as an id, each with the file that defines it:
    name -> {file: {index: kinds}}, where a conditional hint's kind names the parameter index of
    its condition."""

    def __init__(self, sources):
        self.scope = Scope(sources)
        self.table = {}
        definitions = []
        for source in sources:
            for name, params, body in source.definitions:
                if name in ROOTS:
                    continue
                words = set(re.findall(r"\w+", body))
                for index, param in enumerate(params):
                    if param not in words:
                        continue
                    uses = [uses_of(body, variable_pattern(param), source.enumerating)]
                    # A loop over the parameter hands its elements on.
                    for variable, over, loop in loops(body):
                        if over == param:
                            uses.append(uses_of(loop, variable_pattern(variable), source.enumerating))
                    if any(direct or calls for direct, calls in uses):
                        definitions.append((name, source.where, index, params, uses))
        changed = True
        while changed:
            changed = False
            for name, where, index, params, uses in definitions:
                kinds = set()
                for direct, calls in uses:
                    for kind, condition in direct:
                        kinds.add((kind, params.index(condition) if condition in params else None))
                    for callee, at in calls:
                        kinds |= self.kinds(callee, at, where, True)
                known = self.table.setdefault(name, {}).setdefault(where, {}).setdefault(index, set())
                if not kinds <= known:
                    known |= kinds
                    changed = True
        self.names = {name for name, by_file in self.table.items() if any(any(k.values()) for k in by_file.values())}

    def kinds(self, name, index, where, handed_on=False):
        """What a call of `name` from the file `where` makes of its argument at `index` (a
        variable `handed_on` or a literal)."""
        kinds = set(taker_kinds(name, index, handed_on))
        for defined_in, by_index in self.table.get(name, {}).items():
            # A text taker's name is common: only the file's own helper of that name counts.
            if name in TEXT_TAKERS and defined_in != where:
                continue
            if index in by_index and by_index[index] and self.scope.sees(where, name, defined_in):
                kinds |= by_index[index]
        return kinds


def add_ids(found, literal, kind, members, where):
    """Records the ids one literal of the given kind stands for."""
    def add(text_id):
        found.setdefault(text_id, where)

    if kind in ("member", "caption") and where.startswith("framework" + os.sep):
        # The framework's own classes show in its class explorer under their plain names.
        return
    if kind == "caption":
        if literal and literal not in LAYOUT_NAMES and not literal.isdigit() and not re.search(r"\s", literal):
            add(literal.lstrip("*"))
        return
    if kind == "member":
        name = literal[1:] if literal.startswith("%") else literal
        label = name
        for prefix in "#*$!^":
            if label.startswith(prefix):
                label = label[1:]
        if not looks_like_id(label) or label in LAYOUT_NAMES:
            return
        add(label)
        if members and not name.startswith("#"):
            add(name + "_HINT")
        return
    if kind == "entry":
        if literal.startswith("#"):
            return
        if literal.startswith("*"):
            if looks_like_id(literal[1:]):
                add(literal[1:])
            return
    if not looks_like_id(literal) or literal in LAYOUT_NAMES or literal in NOT_TEXTS:
        return
    if kind in ("text", "entry"):
        add(literal)
    if kind in ("hint", "entry"):
        add(literal + "_HINT")


def call_sites(source, names):
    """Every call of one of `names` in the source: (name, its top-level arguments)."""
    if not names:
        return
    pattern = re.compile(r"\b(" + "|".join(sorted(names)) + r")\s*(?:<[^<>;()]*>)?\s*\(")
    for m in pattern.finditer(source.text):
        yield m.group(1), split_arguments(source.text[m.end():closing(source.text, m.end(), "(", ")") - 1])


def code_ids(members, broad):
    sources = []
    for folder in SOURCE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        sources.append(Source(path, f.read()))
    askers = Askers(sources)
    found = dict(BUILT_AT_RUN_TIME)
    for source in sources:
        text, where = source.text, source.where
        if members:
            for name in MEMBER.findall(text) + NAMED_MEMBER.findall(text):
                add_ids(found, name, "member", members, where)
        for literal in ANSWER.findall(text):
            add_ids(found, literal, "text", members, where)
        # Tables of hints, looked up by an index.
        for literals in source.tables.values():
            if literals and all(l.endswith("_HINT") for l in literals):
                for literal in literals:
                    add_ids(found, literal, "text", members, where)
        # Literals a loop, or a table read by index, hands on.
        for variable, over, loop in loops(text):
            for kind in loop_kinds(uses_of(loop, variable_pattern(variable), source.enumerating), askers, where):
                for literal in source.literals_of(over):
                    add_ids(found, literal, kind, members, where)
        for table, literals in source.tables.items():
            for kind in loop_kinds(uses_of(text, element_pattern(table), source.enumerating), askers, where):
                for literal in literals:
                    add_ids(found, literal, kind, members, where)
        for name, arguments in call_sites(source, askers.names | set(ROOTS) | set(ENUM_FILLERS)):
            for index, argument in enumerate(arguments):
                for kind, condition in askers.kinds(name, index, where):
                    if kind == "hint" and condition is not None and condition < len(arguments) \
                            and arguments[condition] == "false":
                        continue
                    for literal in source.literals_of(argument):
                        add_ids(found, literal, kind, members, where)
        if source.enumerating:
            for literal in re.findall(r"->Add\(\s*\"((?:[^\"\\]|\\.)*)\"", text):
                add_ids(found, literal, "entry", members, where)
        if broad:
            for name in BROAD.findall(text):
                found.setdefault(name, where)
                # A hint's line stands beside it in the same file.
                if name.endswith("_HINT") and '"%s"' % name[:-5] in text:
                    found.setdefault(name[:-5], where)
        for m in OPTION_CALL.finditer(text):
            for literal in LITERAL.findall(text[m.end():closing(text, m.end(), "(", ")") - 1])[:1]:
                add_ids(found, literal, "member", members, where)
        for m in CALL.finditer(text):
            literals = LITERAL.findall(text[m.end():closing(text, m.end(), "(", ")") - 1])
            if m.group(1) in ENUM_FILLERS:
                literals = literals[1:]
            elif m.group(1) in FIRST_ONLY:
                literals = literals[:1]
            elif m.group(1) in FIRST_TWO:
                literals = literals[:2]
            elif m.group(1) in ENUM_NAMED:
                literals = []
            for literal in literals:
                add_ids(found, literal, "text", members, where)
                if m.group(1) == "HintOf":
                    add_ids(found, literal, "hint", members, where)
    return found


def loop_kinds(uses, askers, where):
    """The kinds of id a loop's variable is used as, in the file `where`."""
    direct, calls = uses
    kinds = {kind for kind, _ in direct}
    for callee, at in calls:
        kinds |= {kind for kind, _ in askers.kinds(callee, at, where, True)}
    return kinds


def unquote(text_id):
    """An id as the program asks for it: the files write "<" and ">" as "&lt" and "&gt"."""
    return text_id.replace("&lt", "<").replace("&gt", ">")


def asked_ids(path):
    with open(path, encoding="latin-1") as f:
        return [unquote(i) for i in re.findall(r"<ID>(.*?)</ID>", f.read())]


def english_ids(path):
    with open(path, encoding="latin-1") as f:
        return {unquote(i) for i in re.findall(r"<ID>(.*?)</ID>", f.read())}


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
