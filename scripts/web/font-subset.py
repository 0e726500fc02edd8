#!/usr/bin/python3
"""The CJK font as the page carries it: only the characters the game can show.

Kept: printable ASCII, CJK and full-width punctuation, all of GB2312 (the
common simplified characters, so that a text made at run time still finds its
glyphs), and every other character in the resources and the game's sources.
Usage: font-subset.py FONT OUT.ttf SOURCE_ROOT RESOURCES_DIR
"""
import pathlib
import subprocess
import sys
import tempfile

font, out, source_root, resources = sys.argv[1:5]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= {chr(c) for c in range(0x3000, 0x3040)} | {chr(c) for c in range(0xFF00, 0xFFF0)}
chars |= {chr(c) for c in range(0x2000, 0x2070)}  # general punctuation: dashes, quotes, ellipsis
for hi in range(0xA1, 0xF8):
    for lo in range(0xA1, 0xFF):
        try:
            chars |= set(bytes([hi, lo]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
folders = [pathlib.Path(resources)]
folders += [pathlib.Path(source_root) / d for d in
            ("app", "engine", "frame", "config", "state", "battle", "heroes", "items", "home", "services", "resources")]
for folder in folders:
    for f in folder.rglob("*"):
        if f.is_file() and f.suffix in (".txt", ".json", ".cpp", ".h"):
            chars |= set(f.read_text(encoding="utf-8", errors="ignore"))
chars = {c for c in chars if c >= " "}
with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as t:
    t.write("".join(sorted(chars)))
subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=0", f"--text-file={t.name}", f"--output-file={out}",
                "--layout-features=*", "--notdef-outline"], check=True)
pathlib.Path(t.name).unlink()
print(f"{out}: {len(chars)} characters")
