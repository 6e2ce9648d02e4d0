#!/usr/bin/env python3
"""one_file.py: makes the page one self-contained file from what Emscripten wrote beside it.

    one_file.py PAGE.html PAGE.js PAGE.wasm LOADER.js OUT.html

The program goes in deflated, as Base64 in a script element that the browser never runs, and
LOADER.js, put between the two, inflates and compiles it. Emscripten's own single
file holds the program uncompressed, as Base64 inside the script: some 40 % more bytes, which
are read as script before the program can be decoded and compiled at all.
"""
import base64
import sys
import zlib

PROGRAM_ID = "wendeloop-program"


def deflate(data: bytes) -> bytes:
    # Raw deflate, as DecompressionStream("deflate-raw") reads it.
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return packer.compress(data) + packer.flush()


def main() -> int:
    page_path, script_path, program_path, loader_path, out_path = sys.argv[1:6]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(program_path, "rb") as f:
        program = f.read()
    with open(loader_path, encoding="utf-8") as f:
        loader = f.read()
    script_name = script_path.replace("\\", "/").rsplit("/", 1)[-1]
    marks = [
        f'<script async type="text/javascript" src="{script_name}"></script>',
        f'<script async src="{script_name}"></script>',
        f'<script src="{script_name}"></script>',
    ]
    mark = next((m for m in marks if m in page), None)
    if mark is None:
        sys.exit(f"{page_path}: no script element for {script_name}")
    for path, text in ((script_path, script), (loader_path, loader)):
        if "</script" in text.lower():
            sys.exit(f"{path}: holds '</script', which would end its element early")
    program_text = base64.b64encode(deflate(program)).decode("ascii")
    inline = (f'<script id="{PROGRAM_ID}" type="application/octet-stream">{program_text}</script>\n'
              f"<script>\n{loader}</script>\n<script>\n{script}</script>")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(page.replace(mark, inline, 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
