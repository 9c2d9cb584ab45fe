"""The x87 extended format for the table generators: its facts, rounding to it, and its literals.

An extended value is N * 2^q with an integer significand N < 2^64 (SIGNIFICAND bits) and q >=
LEAST_BIT, the weight of the least denormal bit. Rounding is to nearest, ties to even, denormals
included. Values are written as exact C++ hexadecimal literals (a 64-bit significand and a binary
exponent), so no decimal conversion stands between a generator and the program. The helpers work
at the caller's mpmath precision, which must hold the values exactly (at least 64 bits). The
generators beside this module import it from their own folder.
"""

from fractions import Fraction

from mpmath import mp, mpf
import mpmath

SIGNIFICAND = 64
LEAST_BIT = -16445  # weight of the least denormal bit
LEAST_NORMAL_EXPONENT = -16382
LARGEST_EXPONENT = 16383

# pi/180 as the program stores it (arithmetic/pi.h), exact whatever the caller's precision.
with mp.workprec(SIGNIFICAND):
    RADIANS_PER_DEGREE = mpf(0x8EFA351294E9C8AE) * mpf(2) ** -69


def extended(man, exp):
    """The value man * 2^exp."""
    return mpf(man) * mpf(2) ** exp


def _round_up(n, rest, half):
    """n, or n + 1 if the rest above it rounds up against half a unit (ties to even)."""
    if rest > half or (rest == half and n & 1):
        return n + 1
    return n


def _carry(n, q):
    """(n, q) with a significand carried to 2^SIGNIFICAND renormalised."""
    if n == 1 << SIGNIFICAND:
        n >>= 1
        q += 1
    return n, q


def split(v):
    """|v| as (N, q, position): N * 2^q the nearest extended value, position the exact |v| / 2^q - N
    (in [-1/2, 1/2]); |v| must be nonzero."""
    sign, man, exp, bc = mpf(v)._mpf_
    if not man:
        raise ValueError("zero has no significand")
    top = exp + bc - 1  # exponent of the leading bit
    q = max(top - (SIGNIFICAND - 1), LEAST_BIT)
    if exp >= q:
        return man << (exp - q), q, mpf(0)
    shift = q - exp
    n = man >> shift
    rest = man - (n << shift)
    n = _round_up(n, rest, 1 << (shift - 1))
    position = mpf(man) / mpf(2) ** shift - n
    n, q = _carry(n, q)
    return n, q, position


def rn(v):
    """The extended value nearest to v (ties to even), as an exact mpf with v's sign."""
    if v == 0:
        return mpf(0)
    n, q, _ = split(abs(v))
    r = mpf(n) * mpf(2) ** q
    return -r if v < 0 else r


def _hexadecimal(negative, n, q, plus_sign):
    exponent = ("%+d" if plus_sign else "%d") % q
    return "%s0x%016Xp%s_ext" % ("-" if negative else "", n, exponent)


def literal(v, plus_sign=False):
    """An exact C++ hexadecimal literal of the extended value v, its significand normalised to 64
    bits where the value is normal; with plus_sign a positive exponent is written with its sign."""
    if v == 0:
        return "-0.0_ext" if mpf(v)._mpf_[0] else "0.0_ext"
    n, q, position = split(abs(v))
    if position != 0:
        raise ValueError("not an extended value: %s" % v)
    while n < 1 << (SIGNIFICAND - 1) and q > LEAST_BIT:
        n <<= 1
        q -= 1
    return _hexadecimal(v < 0, n, q, plus_sign)


def fraction_literal(v):
    """The exact C++ hexadecimal literal of the extended value nearest to the Fraction v (normal
    values only), a positive exponent written with its sign."""
    if v == 0:
        return "0.0_ext"
    negative = v < 0
    v = abs(v)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    while Fraction(2) ** e > v:
        e -= 1
    while Fraction(2) ** (e + 1) <= v:
        e += 1
    q = e - (SIGNIFICAND - 1)
    scaled = v / Fraction(2) ** q  # in [2^63, 2^64)
    n = scaled.numerator // scaled.denominator
    n, q = _carry(_round_up(n, scaled - n, Fraction(1, 2)), q)
    return _hexadecimal(negative, n, q, True)


def chain(v, parts):
    """v as the sum of `parts` extended values, each the nearest to what the others leave."""
    out = []
    for _ in range(parts):
        hi = rn(v)
        out.append(hi)
        v = v - hi
    return out


def cut(v, bits):
    """v rounded to a `bits`-bit significand."""
    if v == 0:
        return mpf(0)
    e = int(mpmath.floor(mpmath.log(abs(v), 2)))
    scale = mpf(2) ** (bits - 1 - e)
    return mpmath.nint(v * scale) / scale
