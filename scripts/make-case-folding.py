#!/usr/bin/env python3
"""Writes text/case_folding_table.inc: the key under which file names are compared without case.

A folder that ignores case takes two names for one when their characters match under its own
table: NTFS and exFAT compare the capitals that their upcase tables give (Unicode's simple
uppercase), Apple's and Linux's case-insensitive file systems Unicode's full case folding. The
key of a character is the same for every character that any of them would take for it:

- characters are gathered into classes, each joined with its simple uppercase (UnicodeData.txt)
  and its simple case folding (CaseFolding.txt, statuses C and S), so that "ı" (dotless i), "I"
  and "i" are one class, as are "ς", "σ" and "Σ", and "K", "k" and the Kelvin sign;
- a class's key is the full case folding (statuses C and F) of the smallest simple folding among
  its characters: "ß" and "ẞ" give "ss", as "SS" does.

Only characters whose key is not the character itself are listed, in order of code, each with
its key of one to three characters. Reads Debian's unicode-data (/usr/share/unicode, or the
folder given).

    scripts/make-case-folding.py > text/case_folding_table.inc
"""

import os
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"


def read(name):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code(text):
    return int(text, 16)


version = None
with open(os.path.join(folder, "CaseFolding.txt"), encoding="utf-8") as file:
    version = file.readline().strip().lstrip("# ")

simple = {}  # statuses C and S
full = {}  # statuses C and F
for fields in read("CaseFolding.txt"):
    source, status, mapping = code(fields[0]), fields[1], [code(c) for c in fields[2].split()]
    if status in ("C", "S"):
        simple[source] = mapping[0]
    if status in ("C", "F"):
        full[source] = mapping

upper = {}
for fields in read("UnicodeData.txt"):
    if fields[12]:
        upper[code(fields[0])] = code(fields[12])

parent = {}


def find(c):
    while parent.get(c, c) != c:
        parent[c] = parent.get(parent[c], parent[c])
        c = parent[c]
    return c


def join(a, b):
    a, b = find(a), find(b)
    if a != b:
        parent[max(a, b)] = min(a, b)


for mapping in (simple, upper):
    for source, target in mapping.items():
        join(source, target)

characters = set(full)
for mapping in (simple, upper):
    characters |= set(mapping) | set(mapping.values())
members = {}
for c in characters:
    members.setdefault(find(c), []).append(c)

keys = {}
for group in members.values():
    folding = min(simple.get(c, c) for c in group)
    key = full.get(folding, [folding])
    for c in group:
        if key != [c]:
            keys[c] = key

assert all(len(key) <= 3 for key in keys.values())
print(f"// Made by scripts/make-case-folding.py from Unicode's {version} and UnicodeData.txt:")
print("// each character whose key differs from it, and its key (case_folding.cpp).")
for c in sorted(keys):
    key = keys[c] + [0] * (3 - len(keys[c]))
    print("{0x%04X, {0x%04X, 0x%04X, 0x%04X}}," % (c, *key))
