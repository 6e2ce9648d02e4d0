#!/usr/bin/env python3
"""ship_files.py: makes the C++ source that puts the page's files in its memory at start.

    ship_files.py OUT.cpp PATH=FILE [PATH=FILE ...]

Each FILE's bytes become a string literal in the program's data, and ShipPageFiles() puts them
at PATH, where the game reads them as it reads files anywhere else.
"""
import sys

LINE_WIDTH = 96


def literal(data: bytes) -> str:
    # Octal escapes of three digits never run into the next character, as hex escapes would;
    # lines break between characters, never inside an escape.
    pieces = [f"\\{b:03o}" if chr(b) in '"\\?' or not 32 <= b < 127 else chr(b) for b in data]
    lines, line = [], ""
    for piece in pieces:
        if len(line) + len(piece) > LINE_WIDTH:
            lines.append(line)
            line = ""
        line += piece
    lines.append(line)
    return "\n".join(f'        "{line}"' for line in lines)


def main() -> int:
    out_path, *pairs = sys.argv[1:]
    out = [
        "// Made by web/ship_files.py from the files that the page ships: do not edit.",
        '#include "web/shipped_files.h"',
        "",
        '#include "platform/memory/memory_files.h"',
        "",
        "void ShipPageFiles() {",
    ]
    for number, pair in enumerate(pairs):
        path, _, file = pair.partition("=")
        with open(file, "rb") as f:
            data = f.read()
        out.append(f"    static constexpr char file{number}[] =\n{literal(data)};")
        out.append(f'    ShipFile("{path}", {{file{number}, {len(data)}}});')
    out.append("}")
    with open(out_path, "w", encoding="ascii") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
