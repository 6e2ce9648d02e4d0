#!/usr/bin/env python3
"""make_text_table.py: turns the Qt Linguist files into the core's C++ table of texts.

    make_text_table.py OUTPUT.inc CODE=FILE.ts [CODE=FILE.ts ...]

For each language code it writes an array kMessages<Code> of {id, text} pairs, in the order of
the first file. It fails, so the build fails, when a file cannot be read, when the files do not
hold the same ids, or when a message is untranslated, empty, doubled, or uses other %1..%9
placeholders than the same message of the first file.
"""

import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%[1-9]")
# Linguist marks these; none of them is a translation that the game may show.
NOT_DONE = {"unfinished", "vanished", "obsolete"}


class TsError(Exception):
    pass


def read_messages(path):
    """Returns the file's messages as an ordered list of (id, translation)."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        raise TsError("%s: %s" % (path, error))
    if root.tag != "TS":
        raise TsError("%s: not a Qt Linguist file" % path)
    messages, seen = [], set()
    for message in root.iter("message"):
        ident = message.get("id")
        if not ident:
            raise TsError("%s: a message without an id" % path)
        if ident in seen:
            raise TsError("%s: message %s comes twice" % (path, ident))
        seen.add(ident)
        translation = message.find("translation")
        if translation is None or translation.get("type") in NOT_DONE or not translation.text:
            raise TsError("%s: message %s is not translated" % (path, ident))
        if message.get("numerus") == "yes":
            raise TsError("%s: message %s has plural forms, which the game does not use"
                          % (path, ident))
        messages.append((ident, translation.text))
    if not messages:
        raise TsError("%s: no messages" % path)
    return messages


def check_same_ids(files):
    """Fails unless every file holds the ids and placeholders of the first."""
    (first_path, first), rest = files[0], files[1:]
    reference = dict(first)
    for path, messages in rest:
        ids = dict(messages)
        missing = sorted(set(reference) - set(ids))
        extra = sorted(set(ids) - set(reference))
        if missing:
            raise TsError("%s: missing %s" % (path, ", ".join(missing)))
        if extra:
            raise TsError("%s: %s not in %s" % (path, ", ".join(extra), first_path))
        for ident, text in ids.items():
            if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(reference[ident])):
                raise TsError("%s: message %s has other placeholders than in %s"
                              % (path, ident, first_path))


def cpp_string(text):
    """Returns text as a C++ string literal; bytes past ASCII as octal escapes."""
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char == "\n":
            out.append("\\n")
        elif char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def write_table(output, files):
    order = [ident for ident, _ in files[0][2]]
    lines = ["// Made by tools/make_text_table.py from the translations' .ts files; do not edit.",
             ""]
    for code, path, messages in files:
        texts = dict(messages)
        lines.append("// From %s." % path.replace("\\", "/").rsplit("/", 1)[-1])
        lines.append("inline constexpr TsMessage kMessages%s[] = {" % code.capitalize())
        for ident in order:
            lines.append("    {%s, %s}," % (cpp_string(ident), cpp_string(texts[ident])))
        lines.append("};")
        lines.append("")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    files = []
    try:
        for arg in argv[2:]:
            code, sep, path = arg.partition("=")
            if not sep or not code.isalpha():
                raise TsError("expected CODE=FILE.ts, got %s" % arg)
            files.append((code, path, read_messages(path)))
        check_same_ids([(path, messages) for _, path, messages in files])
    except TsError as error:
        print("make_text_table: %s" % error, file=sys.stderr)
        return 1
    write_table(argv[1], files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
