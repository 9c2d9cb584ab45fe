#!/usr/bin/env python3
"""Writes datum/tests/hard_rows.inc: rows of sheets on exact ellipsoids whose table texts are hard to
get right, with their exact values from mpmath.

A row is hard when the exact value of its meridional parts or of a distance from a frame lies close
to a midpoint between two texts of 15 significant digits (so that the extended value, or its
18-digit expansion rounded again, falls on the other side of it), or close to a frame. The rows
are the two of the issue that asked for the exact texts, then, from random sheets drawn as
scripts/check-exact-outputs.py draws them, those of each quantity nearest to a midpoint. The
evaluation is that script's, which shares no formula with the program. Each row holds its sheet's
field texts, its kilometre as the program's extended running value, the texts of the table (the
exact values rounded once) and the exact values as sums of two extended values. Needs Debian's
python3-mpmath.

    scripts/make-hard-rows.py > datum/tests/hard_rows.inc
"""

import importlib
import multiprocessing

from mpmath import mpf

from extended_values import chain, literal

# The independent evaluation of the checker beside this script (its name is no Python identifier).
check = importlib.import_module("check-exact-outputs")

RANDOM_SHEETS = 32
SEED = 11
PER_QUANTITY = 6
WEST, EAST = ["148", "55", "0"], ["152", "20", "0"]

# The two: a distance from the north frame 6e-5 of a unit of its 15th digit from a midpoint
# (the extended parts leave it off by 59 units), and parts whose 18-digit expansion ends in 50.
KNOWN = [
    ("a=6378000.5,rf=297.1", 98966, ["36", "41", "59.2493"], ["37", "42", "19"], WEST, EAST, "58",
     "4174.6"),
    ("wgs84", 250000, ["-21", "-50", "0"], ["-21", "-30", "0"], WEST, EAST, "52", "-2399"),
]


def margin(v):
    return check.rounded(v, 15, 1 << 20)[1]


def evaluate(job):
    key, scale, south, north, west, east, parallel, wanted = job
    sheet = check.Sheet(key, scale, south, north, west, east, parallel)
    if not sheet.trusted:
        return []
    rows = []
    for kilometre, D, s, n in sheet.rows:
        if wanted is not None and abs(kilometre - mpf(wanted)) > mpf("1e-9"):
            continue
        rows.append(((key, scale, south, north, west, east, parallel), kilometre, D, s, n))
    return rows


def pair(v):
    return "{%s, %s}" % tuple(literal(x) for x in chain(v, 2))


def general(v):
    """The exact value rounded once as the table writes it (FormatGeneral's layout)."""
    value, _ = check.rounded(v, 15, 1 << 20)
    if value == 0:
        return "0"
    value = value.normalize()
    exponent = value.adjusted()
    if -4 <= exponent < 15:
        return format(value, "f")
    sign, coefficient, _ = value.as_tuple()
    digits = "".join(str(d) for d in coefficient)
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return ("-" if sign else "") + mantissa + "E" + str(exponent)


def main():
    jobs = list(KNOWN)
    for job in check.sheets("", RANDOM_SHEETS, SEED):
        _, _, key, _, scale, south, north, west, east, parallel = job
        jobs.append((key, scale, south, north, west, east, parallel, None))
    with multiprocessing.Pool() as pool:
        results = pool.map(evaluate, jobs)
    chosen = [r for rows in results[: len(KNOWN)] for r in rows]
    random_rows = [r for rows in results[len(KNOWN):] for r in rows]
    for index in (2, 3, 4):
        near = sorted(random_rows, key=lambda r: margin(r[index]))
        chosen += [r for r in near[:PER_QUANTITY] if r not in chosen]
    out = ["// Rows of sheets on exact ellipsoids whose table texts are hard to get right, with their",
           "// exact values from mpmath. Written by scripts/make-hard-rows.py, which says how.", ""]
    out.append("inline const HardRow kHardRows[] = {")
    for (key, scale, south, north, west, east, parallel), kilometre, D, s, n in chosen:
        texts = lambda t: "{%s}" % ", ".join('"%s"' % v for v in t)
        out.append('    {"%s", "%d", %s, %s, %s, %s, "%s", %s,' % (
            key, scale, texts(south), texts(north), texts(west), texts(east), parallel,
            literal(kilometre)))
        out.append('     "%s", "%s", "%s",' % (general(D), general(s), general(n)))
        out.append("     %s, %s, %s}," % (pair(D), pair(s), pair(n)))
    out.append("};")
    print("\n".join(out))


if __name__ == "__main__":
    main()
