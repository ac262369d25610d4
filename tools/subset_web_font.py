#!/usr/bin/env python3
"""Makes the web page's copy of a font face: WOFF2 holding only the glyphs the page can be asked to draw.

Those are every character written in the given files (the game's code, its data files, the page), escapes
such as \\u2026 and &#x21bb; included, and the ranges below, for what a player may type into a box. A
character outside them is still drawn, in the browser's own sans; the desktop keeps the whole faces.

Usage: subset_web_font.py FONT.ttf OUT.woff2 FILE...
"""
import os
import re
import sys

from fontTools import subset

# What a name or an answer typed on a keyboard of Europe or the Americas is made of: Latin with every accent
# (Latin-1, Extended-A and B), Greek, Cyrillic, the general punctuation (dashes, quotes, ellipsis) and the
# currency signs.
TYPED_RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F), (0x20A0, 0x20CF)]

ESCAPES = re.compile(r'\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})|&#x([0-9a-fA-F]+);|&#([0-9]+);')


def characters_of(text):
    found = {ord(c) for c in text if ord(c) >= 0x20}
    for m in ESCAPES.finditer(text):
        hexa = m.group(1) or m.group(2) or m.group(3)
        found.add(int(hexa, 16) if hexa else int(m.group(4)))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    font, out, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    wanted = set()
    for lo, hi in TYPED_RANGES:
        wanted.update(range(lo, hi + 1))
    for path in files:
        with open(path, encoding='utf-8', errors='replace') as f:
            wanted |= characters_of(f.read())
    wanted.discard(0xFFFD)  # an undecodable byte, not a character of ours
    options = subset.Options()
    options.flavor = 'woff2'
    # Outlines, hinting and kerning as the whole face has them, so the glyphs kept look the same.
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(wanted))
    sub.subset(loaded)
    tmp = out + '.new'
    subset.save_font(loaded, tmp, options)
    os.replace(tmp, out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
