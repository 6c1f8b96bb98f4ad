#!/usr/bin/env python3
# thyristor — a drawing program for thyristor symbols.
# SPDX-License-Identifier: MIT
"""Writes the first picture, as the drawing rules give it, at device scales
1 and 2: first-picture-1.png and first-picture-2.png beside this script.

The picture is 740 x 693 logical pixels: the clearing square in white and
symbol 1 at (100, 100), scale 1, pen width 1, in black. Its two texts are
left out: glyphs come from the font, not from a rule, and their cells are
painted in the background colour, so the tests skip the designation's
cells and this picture holds white there.

Run by hand, once, when a rule changes; the PNGs are checked in so that the
tests compare the program with the rules rather than with itself.
"""
import os
import struct
import zlib
from fractions import Fraction

WIDTH, HEIGHT = 740, 693
WHITE, BLACK = (255, 255, 255), (0, 0, 0)

# The symbol's lines at anchor (x, y) and scale s, each from its start up
# to but not including its end.
def symbol_lines(x, y, s):
    return [
        ((x + 20 * s, y - s), (x + 180 * s, y - s)),
        ((x + 60 * s, y + 30 * s), (x + 60 * s, y - 30 * s)),
        ((x + 60 * s, y - 30 * s), (x + 105 * s, y - s)),
        ((x + 105 * s, y - s), (x + 60 * s, y + 30 * s)),
        ((x + 105 * s, y + 30 * s), (x + 105 * s, y - 30 * s)),
        ((x + 105 * s, y + 30 * s), (x + 155 * s, y + 40 * s)),
    ]

def ceil(value):
    return -((-value.numerator) // value.denominator)

# One pixel per step along the major axis (x when |dx| >= |dy|), the end
# left out; the minor coordinate is the exact line's, rounded to the
# nearest, an exact half to the smaller one.
def thin_line(start, end):
    (x1, y1), (x2, y2) = start, end
    dx, dy = x2 - x1, y2 - y1
    x_major = abs(dx) >= abs(dy)
    major_length = abs(dx) if x_major else abs(dy)
    pixels = []
    for step in range(major_length):
        if x_major:
            exact = y1 + Fraction(dy * step, major_length)
            pixels.append((x1 + (step if dx > 0 else -step), ceil(exact - Fraction(1, 2))))
        else:
            exact = x1 + Fraction(dx * step, major_length)
            pixels.append((ceil(exact - Fraction(1, 2)), y1 + (step if dy > 0 else -step)))
    return pixels

# At device scale k a logical thin line is k device lines side by side
# between the scaled ends, moved by k - 1 along the major axis when it runs
# towards smaller coordinates, and shifted by 0 to k - 1 across it.
def scaled_thin_line(start, end, k):
    (x1, y1), (x2, y2) = start, end
    x_major = abs(x2 - x1) >= abs(y2 - y1)
    along_x = k - 1 if x_major and x2 < x1 else 0
    along_y = k - 1 if not x_major and y2 < y1 else 0
    pixels = []
    for shift in range(k):
        offset_x, offset_y = (along_x, shift) if x_major else (shift, along_y)
        pixels += thin_line((k * x1 + offset_x, k * y1 + offset_y), (k * x2 + offset_x, k * y2 + offset_y))
    return pixels

def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + bytes(value for x in range(width) for value in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        png.write(chunk(b"IEND", b""))

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for k in (1, 2):
        # The clearing square covers the whole picture, which is smaller.
        black = set()
        for start, end in symbol_lines(100, 100, 1):
            black.update(scaled_thin_line(start, end, k))
        write_png(os.path.join(here, "first-picture-%d.png" % k), WIDTH * k, HEIGHT * k,
                  lambda x, y: BLACK if (x, y) in black else WHITE)

if __name__ == "__main__":
    main()
