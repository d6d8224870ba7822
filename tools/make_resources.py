#!/usr/bin/python3
"""Builds the files of resources/ that the plug-in embeds.

Run it from anywhere with Debian's own Python (python3-fonttools lives there):

    /usr/bin/python3 tools/make_resources.py

It needs the Debian packages fonts-roboto-unhinted, fonts-dseg, fonts-league-spartan and
python3-fonttools. It writes:

  resources/fonts/*.ttf      the typefaces, all TrueType (sfnt version 0x00010000)
  resources/fonts/licences/  the licence text of every font that comes from Debian
  resources/icons/UndoRedoArrow.path
                             the undo/redo arrow in JUCE's binary path format

The Roboto and DSEG files are copied unchanged. League Spartan Bold (the face the plug-in
calls "Nevis") is cut down to Latin-1 and its cubic outlines are converted to quadratic
ones, so that every embedded file is a TrueType font. The three arrow faces are drawn here
and hold only the glyphs the plug-in uses. The output is the same byte for byte on every
run, so the committed files only change when this script or its inputs change.
"""

import os
import shutil
import struct
import sys

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_DIR = os.path.join(ROOT, "resources", "fonts")
LICENCE_DIR = os.path.join(FONT_DIR, "licences")
ICON_DIR = os.path.join(ROOT, "resources", "icons")

ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
DSEG = "/usr/share/fonts/truetype/dseg"
SPARTAN = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"

COPIED_FONTS = [
    (os.path.join(ROBOTO, "Roboto-Bold.ttf"), "Roboto-Bold.ttf"),
    (os.path.join(ROBOTO, "Roboto-Medium.ttf"), "Roboto-Medium.ttf"),
    (os.path.join(ROBOTO, "Roboto-Regular.ttf"), "Roboto-Regular.ttf"),
    (os.path.join(ROBOTO, "Roboto-BoldItalic.ttf"), "Roboto-BoldItalic.ttf"),
    (os.path.join(DSEG, "DSEG7Classic-Bold.ttf"), "DSEG7Classic-Bold.ttf"),
    (os.path.join(DSEG, "DSEG14ClassicMini-Regular.ttf"), "DSEG14ClassicMini-Regular.ttf"),
]

LICENCES = [
    ("/usr/share/common-licenses/Apache-2.0", "Roboto-Apache-2.0.txt"),
    ("/usr/share/doc/fonts-roboto-unhinted/copyright", "Roboto-debian-copyright.txt"),
    ("/usr/share/doc/fonts-dseg/copyright", "DSEG-OFL-1.1-debian-copyright.txt"),
    ("/usr/share/doc/fonts-league-spartan/copyright", "LeagueSpartan-OFL-1.1-debian-copyright.txt"),
]

# A fixed time stamp (2020-01-01) for the fonts made here, so the files are reproducible.
FIXED_TIMESTAMP = 3660595200

# ---------------------------------------------------------------------------------------------
# Converting the geometric bold face to TrueType outlines


def _cubic_to_quadratic(font):
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        tt_pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(tt_pen, 1.0, reverse_direction=True))
        glyphs[name] = tt_pen.glyph()

    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)

    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        if hasattr(glyph, "xMin"):
            hmtx[name] = (hmtx[name][0], glyph.xMin)

    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    maxp.maxTwilightPoints = 0
    maxp.maxStorage = 0
    maxp.maxFunctionDefs = 0
    maxp.maxInstructionDefs = 0
    maxp.maxStackElements = 0
    maxp.maxSizeOfInstructions = 0
    maxp.maxComponentElements = 0
    maxp.compile(font)

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyph_order
    font.sfntVersion = "\000\001\000\000"


def make_geometric_bold(target):
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = TTFont(SPARTAN, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    subsetter.subset(font)
    _cubic_to_quadratic(font)
    font.save(target)


# ---------------------------------------------------------------------------------------------
# The arrow faces. Units per em 1000, ascent 800, descent 200: a line of text is 1000 units
# high and its middle lies at y = 300, so every glyph is drawn centred on that height and
# centred in its advance width. Polygons are listed clockwise (TrueType's outer direction).

EM = 1000
ASCENT = 800
DESCENT = 200
ADVANCE = 800
MID_Y = (ASCENT - DESCENT) // 2  # 300


def _poly(*points):
    return [list(points)]


def _rect(x0, y0, x1, y1):
    return _poly((x0, y0), (x0, y1), (x1, y1), (x1, y0))


# "Arrows": the preset browsing triangles. The arrow buttons are narrow: at the editor's
# default size the button text box leaves them about 8 pixels for a 22-pixel font, and a
# glyph whose advance does not fit even squashed to half width is replaced by an ellipsis.
# So the advance is narrow (0.3 em) and the 0.5 em wide triangle overhangs it evenly.
ARROWS_ADVANCE = 300
ARROWS_GLYPHS = {
    "Q": _poly((-100, MID_Y - 320), (-100, MID_Y + 320), (400, MID_Y)),  # pointing right
    "R": _poly((400, MID_Y - 320), (-100, MID_Y), (400, MID_Y + 320)),  # pointing left
}

# "Arrows2": the set-all glyphs.
ARROWS2_GLYPHS = {
    # a downward triangle over a bar
    "H": _poly((120, MID_Y + 330), (680, MID_Y + 330), (400, MID_Y - 150)) + _rect(120, MID_Y - 330, 680, MID_Y - 220),
    # an upward triangle
    "J": _poly((100, MID_Y - 250), (400, MID_Y + 270), (700, MID_Y - 250)),
    # two bars converging on the middle: a bar at the top and one at the bottom, each with a
    # triangle pointing at the centre line
    "s": _rect(120, MID_Y + 260, 680, MID_Y + 330) + _poly((160, MID_Y + 270), (640, MID_Y + 270), (400, MID_Y + 40))
    + _rect(120, MID_Y - 330, 680, MID_Y - 260) + _poly((160, MID_Y - 270), (400, MID_Y - 40), (640, MID_Y - 270)),
}


def _shaft_arrow(direction):
    """An arrow with a shaft, pointing right, rotated to the given direction."""
    right = [(100, MID_Y - 70), (100, MID_Y + 70), (420, MID_Y + 70), (420, MID_Y + 250), (700, MID_Y), (420, MID_Y - 250),
             (420, MID_Y - 70)]
    cx, cy = ADVANCE // 2, MID_Y

    def turn(p):
        x, y = p[0] - cx, p[1] - cy
        if direction == "right":
            return (cx + x, cy + y)
        if direction == "left":
            return (cx - x, cy - y)
        if direction == "up":
            return (cx - y, cy + x)
        return (cx + y, cy - x)  # down

    return [[turn(p) for p in right]]


# "Arrows3": arrows with shafts; nothing in the plug-in draws with them yet.
ARROWS3_GLYPHS = {
    "L": _shaft_arrow("left"),
    "R": _shaft_arrow("right"),
    "U": _shaft_arrow("up"),
    "D": _shaft_arrow("down"),
}


def _contour_is_clockwise(points):
    area = 0
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        area += x0 * y1 - x1 * y0
    return area < 0


def _draw_glyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        points = contour if _contour_is_clockwise(contour) else list(reversed(contour))
        pen.moveTo(points[0])
        for p in points[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def make_arrow_face(target, family, glyph_table, advance=ADVANCE):
    chars = sorted(glyph_table)
    glyph_names = [".notdef", "space"] + ["glyph_" + c if not c.isalpha() else c for c in chars]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(glyph_names)
    cmap = {0x20: "space"}
    glyphs = {".notdef": _draw_glyph(_rect(100, 0, 700, 600) + [list(reversed(_rect(160, 60, 640, 540)[0]))]),
              "space": _draw_glyph([])}
    for c, name in zip(chars, glyph_names[2:]):
        cmap[ord(c)] = name
        glyphs[name] = _draw_glyph(glyph_table[c])
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in glyph_names:
        metrics[name] = (advance, getattr(glyf[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family.replace(" ", "") + "-Regular",
        "fullName": family + " Regular",
        "psName": family.replace(" ", "") + "-Regular",
        "version": "Version 1.000",
        "copyright": "Drawn by tools/make_resources.py of Trellix_free",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT, usWinDescent=DESCENT)
    fb.setupPost()
    fb.updateHead(created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.font.recalcTimestamp = False
    fb.save(target)


# ---------------------------------------------------------------------------------------------
# The undo/redo icon: a curved arrow (arc over the top, head at the lower right), as JUCE's
# Path::writePathToStream writes it: 'n' (non-zero winding), then one marker per element
# ('m' move, 'l' line, 'b' cubic, 'c' close) followed by its points as little-endian floats,
# and 'e' at the end.

UNDO_REDO_ARROW = [
    ("m", (477.7, 262.3)),
    ("b", (450.8, 157.6, 355.8, 80.1, 242.6, 80.1)),
    ("b", (108.6, 80.1, 0.0, 188.8, 0.0, 322.8)),
    ("l", (118.0, 313.9)),
    ("b", (115.8, 262.7, 155.1, 200.3, 175.9, 190.7)),
    ("b", (147.7, 187.0, 115.8, 188.6, 115.8, 188.6)),
    ("b", (137.2, 180.2, 160.8, 175.6, 185.6, 175.6)),
    ("b", (276.3, 175.6, 351.2, 237.4, 363.4, 317.6)),
    ("l", (305.7, 342.8)),
    ("l", (471.9, 431.9)),
    ("l", (512.0, 244.9)),
    ("l", (477.7, 262.3)),
    ("c", ()),
]


def make_undo_redo_icon(target):
    data = bytearray(b"n")
    for marker, values in UNDO_REDO_ARROW:
        data += marker.encode("ascii")
        for v in values:
            data += struct.pack("<f", v)
    data += b"e"
    with open(target, "wb") as f:
        f.write(bytes(data))


def main():
    os.makedirs(FONT_DIR, exist_ok=True)
    os.makedirs(LICENCE_DIR, exist_ok=True)
    os.makedirs(ICON_DIR, exist_ok=True)

    for source, name in COPIED_FONTS:
        shutil.copyfile(source, os.path.join(FONT_DIR, name))
    for source, name in LICENCES:
        shutil.copyfile(source, os.path.join(LICENCE_DIR, name))

    make_geometric_bold(os.path.join(FONT_DIR, "LeagueSpartan-Bold.ttf"))
    make_arrow_face(os.path.join(FONT_DIR, "TrellixArrows.ttf"), "Trellix Arrows", ARROWS_GLYPHS, ARROWS_ADVANCE)
    make_arrow_face(os.path.join(FONT_DIR, "TrellixArrows2.ttf"), "Trellix Arrows 2", ARROWS2_GLYPHS)
    make_arrow_face(os.path.join(FONT_DIR, "TrellixArrows3.ttf"), "Trellix Arrows 3", ARROWS3_GLYPHS)
    make_undo_redo_icon(os.path.join(ICON_DIR, "UndoRedoArrow.path"))

    for name in sorted(os.listdir(FONT_DIR)):
        if name.endswith(".ttf"):
            with open(os.path.join(FONT_DIR, name), "rb") as f:
                if f.read(4) != b"\x00\x01\x00\x00":
                    sys.exit(name + " is not a TrueType font")
    return 0


if __name__ == "__main__":
    sys.exit(main())
