#!/usr/bin/env python3
"""Generate every picture of the plug-in as SVG from one set of drawings.

Writes, relative to the repository root:
  resources/icons/<id>.svg and <id>_w.svg   tool icons (24 x 24), light and white-drawn
  resources/cursors/<id>.svg                cursors (32 x 32) and cursors.json (hot spots)
  resources/panel/<id>.svg                  panel, hint, mirror and help pictures (24 x 24)
  resources/resources.json                  manifest: id, kind, file(s)
  docs/icons.svg                            contact sheet (render with rsvg-convert)

Python 3, standard library only.  Run from anywhere:
  python3 resources/icons/make_icons.py
  rsvg-convert -o docs/icons.png docs/icons.svg

Vocabulary shared by every picture: the path in ink at 1.5 px with round joins
and caps, anchors as small filled squares, direction points as small open
circles on 1 px handle lines, the part a tool changes in the accent colour,
the state before the change as a faint dashed line.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Colours per form: light panels get dark ink, dark panels white ink.
PALETTES = {
    "light": {"ink": "#2b2b2b", "accent": "#e8590c", "faint": "#9a9a9a", "paper": "#ffffff"},
    "white": {"ink": "#ffffff", "accent": "#ffa94d", "faint": "#a6a6a6", "paper": "#3a3a3a"},
}

STROKE = 1.5      # main strokes
THIN = 1.0        # handle lines, dashed "before" lines
ANCHOR = 3.0      # side of an anchor square
HANDLE_R = 1.5    # radius of a direction-point circle


# ---------------------------------------------------------------------------
# Drawing vocabulary.  Each helper returns a function palette -> SVG text, so
# one drawing yields both forms.

def _f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def path(d, role="ink", width=STROKE, dashed=False, fill="none"):
    def draw(p):
        dash = ' stroke-dasharray="2 2"' if dashed else ""
        fillv = p[fill] if fill in p else fill
        return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" '
                'stroke-linejoin="round" stroke-linecap="round"%s/>' % (d, fillv, p[role], _f(width), dash))
    return draw


def before(d):
    """The state before the tool acts: faint and dashed."""
    return path(d, "faint", THIN, dashed=True)


def anchor(x, y, role="ink"):
    def draw(p):
        h = ANCHOR / 2
        return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            _f(x - h), _f(y - h), _f(ANCHOR), _f(ANCHOR), p[role])
    return draw


def handle(ax, ay, hx, hy, role="ink"):
    """A handle line from an anchor to its direction point."""
    def draw(p):
        return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
                    _f(ax), _f(ay), _f(hx), _f(hy), p[role], _f(THIN),
                    _f(hx), _f(hy), _f(HANDLE_R), p["paper"], p[role], _f(THIN)))
    return draw


def arrowhead(x, y, angle_deg, role="ink", size=3.0):
    """An open arrowhead with its tip at (x, y) pointing along angle_deg (SVG degrees, y down)."""
    a = math.radians(angle_deg)
    pts = []
    for s in (-1, 1):
        b = a + math.pi + s * math.radians(35)
        pts.append((x + size * math.cos(b), y + size * math.sin(b)))
    d = "M%s %s L%s %s L%s %s" % (_f(pts[0][0]), _f(pts[0][1]), _f(x), _f(y), _f(pts[1][0]), _f(pts[1][1]))
    return path(d, role)


def arrow(x1, y1, x2, y2, role="ink", width=STROKE, dashed=False):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    line = path("M%s %s L%s %s" % (_f(x1), _f(y1), _f(x2), _f(y2)), role, width, dashed)
    head = arrowhead(x2, y2, ang, role)
    return lambda p: line(p) + head(p)


def arc_arrow(cx, cy, r, a0, a1, role="accent"):
    """A circular arrow around (cx, cy) from angle a0 to a1 (degrees, y down)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    sweep = 1 if a1 > a0 else 0
    large = 1 if abs(a1 - a0) > 180 else 0
    arc = path("M%s %s A%s %s 0 %d %d %s %s" % (_f(x0), _f(y0), _f(r), _f(r), large, sweep, _f(x1), _f(y1)),
               role, THIN + 0.25)
    tangent = a1 + (90 if sweep else -90)
    head = arrowhead(x1, y1, tangent, role, 2.6)
    return lambda p: arc(p) + head(p)


def plus(x, y, s=3.0, role="accent"):
    return path("M%s %s H%s M%s %s V%s" % (_f(x - s), _f(y), _f(x + s), _f(x), _f(y - s), _f(y + s)), role)


def minus(x, y, s=3.0, role="accent"):
    return path("M%s %s H%s" % (_f(x - s), _f(y), _f(x + s)), role)


def text(x, y, s, size=6.5, role="ink", weight="bold"):
    def draw(p):
        return ('<text x="%s" y="%s" font-family="DejaVu Sans, Arial, sans-serif" font-size="%s" '
                'font-weight="%s" text-anchor="middle" fill="%s">%s</text>' % (
                    _f(x), _f(y), _f(size), weight, p[role], s))
    return draw


def keycap(x, y, w, h, label, role="ink"):
    """A keyboard key with a short label (hint pictures only)."""
    box = path("M%s %s h%s v%s h%s Z" % (_f(x), _f(y), _f(w), _f(h), _f(-w)), role, THIN)
    lab = text(x + w / 2, y + h - 2.2, label, 5.2, role)
    return lambda p: box(p) + lab(p)


def pointer(x, y, role="ink", scale=1.0):
    """A small click pointer with its tip at (x, y) (hint pictures)."""
    s = scale
    d = "M%s %s l0 %s l%s %s l%s %s l%s 0 Z" % (_f(x), _f(y), _f(9 * s), _f(2.3 * s), _f(-2.2 * s),
                                                _f(1.5 * s), _f(3.2 * s), _f(0))
    d = ("M{x} {y} L{x} {y9} L{x2} {y7} L{x4} {y10} L{x5} {y95} L{x35} {y65} L{x6} {y65} Z"
         .format(x=_f(x), y=_f(y), y9=_f(y + 9 * s), x2=_f(x + 2.2 * s), y7=_f(y + 7 * s),
                 x4=_f(x + 3.6 * s), y10=_f(y + 10 * s), x5=_f(x + 4.9 * s), y95=_f(y + 9.4 * s),
                 x35=_f(x + 3.6 * s), y65=_f(y + 6.6 * s), x6=_f(x + 6.4 * s)))
    return path(d, role, THIN, fill="paper")


# ---------------------------------------------------------------------------
# Tool icons, 24 x 24.  Keys: light id; the white-drawn id is light + 1000.

def corner_frame(fillet, role_anchor="accent", a=(4, 11), b=(11, 4)):
    """A corner at top-left whose tip the tool replaces; `fillet` joins a to b."""
    return [
        before("M%d %d V4 H%d" % (a[0], a[1], b[0])),
        path("M4 21 V%d" % a[1]),
        path("M%d 4 H21" % b[0]),
        path(fillet, "accent"),
        anchor(4, 21), anchor(21, 4),
        anchor(a[0], a[1], role_anchor), anchor(b[0], b[1], role_anchor),
    ]


TOOLS = {
    # type 0: segment edit - bend one segment by its handles
    16064: ("segment edit", [
        before("M4 18 L20 18"),
        path("M4 18 C7 7 17 7 20 18", "accent"),
        handle(4, 18, 7, 7), handle(20, 18, 17, 7),
        anchor(4, 18), anchor(20, 18),
    ]),
    # type 1: symmetric segment edit - both handles mirror about the middle
    16080: ("symmetric segment edit", [
        before("M12 3 V21"),
        path("M3 19 C6 8 18 8 21 19", "accent"),
        handle(3, 19, 6, 8, "accent"), handle(21, 19, 18, 8, "accent"),
        anchor(3, 19), anchor(21, 19),
    ]),
    # type 2: direction-line numeric edit - a handle set by angle and length
    16081: ("direction line numeric edit", [
        before("M5 18 H21"),
        path("M10.66 12.34 A8 8 0 0 1 13 18", "accent", THIN + 0.25),
        path("M5 18 C9 17 11 19 21 18", "ink"),
        handle(5, 18, 16, 7, "accent"),
        anchor(5, 18),
    ]),
    # type 3: arc approximation - the segment becomes a circular arc
    16063: ("arc approximation edit", [
        before("M12 17 L12 9"),
        path("M10.5 17 H13.5 M12 15.5 V18.5", "faint", THIN),
        path("M4 17 A8 8 0 0 1 20 17", "accent"),
        anchor(4, 17), anchor(20, 17),
        path("M2 21 L4 17 M20 17 L22 21"),
    ]),
    # type 4: horizontal line-ize - the segment becomes a horizontal line
    16066: ("horizontal line-ize", [
        before("M4 17 C7 5 17 5 20 17"),
        path("M2 21 L4 17 M20 17 L22 21", "faint", THIN),
        path("M4 12 H20", "accent"),
        anchor(4, 12, "accent"), anchor(20, 12, "accent"),
        arrow(12, 7, 12, 10.5, "faint", THIN),
    ]),
    # type 5: smooth ovalize - half ellipse that meets its neighbours smoothly
    16051: ("smooth ovalize", [
        before("M6 16 H18"),
        path("M6 16 A6 9 0 0 1 18 16", "accent"),
        path("M6 16 V22 M18 16 V22"),
        handle(6, 16, 6, 11), handle(18, 16, 18, 11),
        anchor(6, 16), anchor(18, 16),
    ]),
    # type 6: edge ovalize - half ellipse that meets its neighbours at corners
    16052: ("edge ovalize", [
        before("M6 16 H18"),
        path("M6 16 A6 9 0 0 1 18 16", "accent"),
        path("M2 21 L6 16 M18 16 L22 21"),
        anchor(6, 16), anchor(18, 16),
    ]),
    # type 7: half ellipse - set the height of a half ellipse over the chord
    16060: ("half ellipse", [
        path("M3 18 H21", "faint", THIN),
        path("M4 18 A8 6 0 0 1 20 18", "accent"),
        arrow(12, 17, 12, 13, "ink", THIN),
        path("M10.5 12 H13.5", "ink", THIN),
        anchor(4, 18), anchor(20, 18),
    ]),
    # type 8: pull deformation - a stretch of the line pulled to a peak
    16065: ("pull deformation", [
        before("M7 19 H17"),
        path("M2 19 H7 M17 19 H22"),
        path("M7 19 Q11 6 12 5 Q13 6 17 19", "accent"),
        anchor(7, 19), anchor(17, 19), anchor(12, 5, "accent"),
        arrow(12, 17, 12, 10, "faint", THIN),
    ]),
    # type 10: round corner - the corner becomes a circular fillet
    16054: ("round corner", corner_frame("M4 11 A7 7 0 0 1 11 4")),
    # type 11: reverse round corner - a circular scoop cut into the corner
    16075: ("reverse round corner", corner_frame("M4 11 A7 7 0 0 0 11 4")),
    # type 12: oval corner - an elliptic fillet
    16050: ("oval corner", corner_frame("M4 9 A13 5 0 0 1 17 4", a=(4, 9), b=(17, 4))),
    # type 13: reverse oval corner - an elliptic scoop
    16076: ("reverse oval corner", corner_frame("M4 9 A13 5 0 0 0 17 4", a=(4, 9), b=(17, 4))),
    # type 14: bevel - the corner cut by a straight line
    16058: ("bevel corner", corner_frame("M4 11 L11 4")),
    # type 15: L-shaped corner - a rectangular notch
    16056: ("L-shaped corner", corner_frame("M4 11 H11 V4")),
    # type 16: reduce crossings - a loop cut off at its crossing point
    16055: ("simplify crossings", [
        before("M9 16 H17 V6 H9 V16"),
        path("M2 16 H9 V21 H22", "ink"),
        anchor(2, 16), anchor(22, 21),
        anchor(9, 16, "accent"),
        path("M6.5 13.5 L11.5 18.5 M11.5 13.5 L6.5 18.5", "accent", THIN + 0.25),
    ]),
    # type 18: serial line - a chain of straight lines, click by click
    16059: ("serial line", [
        path("M3 19 L8 8 L14 16"),
        path("M14 16 L20 5", "accent"),
        anchor(3, 19), anchor(8, 8), anchor(14, 16), anchor(20, 5, "accent"),
    ]),
    # type 19: serial arc / tangent - a chain of tangent arcs
    16057: ("serial arc / tangent", [
        path("M2 15 A5 5 0 0 1 12 15"),
        path("M12 15 A5 5 0 0 0 22 15", "accent"),
        anchor(2, 15), anchor(12, 15), anchor(22, 15, "accent"),
    ]),
    # type 20: serial curve - a chain of smooth curves
    16068: ("serial curve", [
        path("M3 19 C5 9 9 7 12 12"),
        path("M12 12 C15 17 19 15 21 5", "accent"),
        handle(12, 12, 9.5, 7.5), handle(12, 12, 14.5, 16.5),
        anchor(3, 19), anchor(12, 12), anchor(21, 5, "accent"),
    ]),
    # type 21: unlock each - an open padlock
    16074: ("unlock each", [
        path("M5.5 11.5 H18.5 V21 H5.5 Z"),
        path("M8.5 11.5 V7.5 A3.5 3.5 0 0 1 15.5 7.5 V8.5", "accent"),
        path("M12 15 V17.5", "ink"),
    ]),
    # type 23: duplicate segment - a copy of the picked segment placed elsewhere
    16061: ("duplicate segment", [
        path("M3 11 C5 4 10 4 12 8"),
        anchor(3, 11), anchor(12, 8),
        path("M11 20 C13 13 18 13 20 17", "accent"),
        anchor(11, 20, "accent"), anchor(20, 17, "accent"),
        arrow(7, 13, 11, 16.5, "faint", THIN),
    ]),
    # type 24: parallelize - the target segment turned parallel to the reference
    16062: ("parallelize segments", [
        path("M3 8 L21 4"),
        anchor(3, 8), anchor(21, 4),
        before("M3 20 L21 12"),
        path("M3 20 L21 16", "accent"),
        anchor(3, 20), anchor(21, 16, "accent"),
        path("M11 4 L13 8 M13 4 L15 8", "faint", THIN),
    ]),
    # type 25: insert segment - a picked segment inserted into a path
    16082: ("insert segment", [
        path("M2 19 H7 M17 19 H22"),
        path("M7 19 C9 10 15 10 17 19", "accent"),
        anchor(7, 19), anchor(17, 19),
        plus(12, 5),
    ]),
    # type 26: absolute rotate segment - set the segment's angle
    16072: ("absolute rotate segment", [
        before("M5 19 H21"),
        path("M5 19 L17 7", "accent"),
        anchor(5, 19), anchor(17, 7, "accent"),
        arc_arrow(5, 19, 10, 0, -38),
    ]),
    # type 27: absolute resize segment - set the segment's length
    16073: ("absolute resize segment", [
        path("M4 16 H20", "accent"),
        anchor(4, 16), anchor(20, 16, "accent"),
        path("M4 6 V11 M20 6 V11", "faint", THIN),
        arrow(12, 8.5, 4.8, 8.5, "ink", THIN), arrow(12, 8.5, 19.2, 8.5, "ink", THIN),
    ]),
    # type 28: insert path - a picked path inserted at the click
    16071: ("insert path", [
        path("M3 20 L6 11 L13 13 L10 21 Z", "accent"),
        anchor(3, 20, "accent"), anchor(6, 11, "accent"), anchor(13, 13, "accent"), anchor(10, 21, "accent"),
        plus(18, 6),
    ]),
    # type 29: absolute rotate path - turn the whole path to an angle
    16069: ("absolute rotate path", [
        before("M4 20 H21"),
        path("M4 20 L12 12 L9 7 L16 4", "accent"),
        anchor(4, 20), anchor(12, 12, "accent"), anchor(9, 7, "accent"), anchor(16, 4, "accent"),
        arc_arrow(4, 20, 13, 0, -30),
    ]),
    # type 30: absolute resize path - scale the whole path to a size
    16070: ("absolute resize path", [
        path("M4 20 L9 11 L14 16 L20 9", "accent"),
        anchor(4, 20), anchor(9, 11, "accent"), anchor(14, 16, "accent"), anchor(20, 9, "accent"),
        path("M4 2.5 V6.5 M20 2.5 V6.5", "faint", THIN),
        arrow(12, 4.5, 4.8, 4.5, "ink", THIN), arrow(12, 4.5, 19.2, 4.5, "ink", THIN),
    ]),
}


# ---------------------------------------------------------------------------
# Panel, hint, mirror and help pictures, 24 x 24, light form.

PANEL = {
    19000: ("panel icon (light)", "light", [
        path("M4 20 V11 A7 7 0 0 1 11 4 H20"),
        path("M4 11 A7 7 0 0 1 11 4", "accent"),
        handle(4, 11, 4, 7), handle(11, 4, 7, 4),
        anchor(4, 11, "accent"), anchor(11, 4, "accent"), anchor(4, 20), anchor(20, 4),
        path("M10 20 C13 13 17 17 20 10", "ink"),
        anchor(10, 20), anchor(20, 10),
    ]),
    19100: ("panel icon (dark)", "white", None),   # same drawing as 19000, white-drawn
    150: ("hint: Alt + click", "light", [
        keycap(1.5, 4, 11, 8, "Alt"),
        plus(16, 8, 2, "ink"),
        pointer(13, 11, "accent"),
    ]),
    151: ("hint: Shift + click a segment or direction point", "light", [
        keycap(1.5, 2, 9, 7, "\u21e7"),
        path("M3 21 C6 13 14 13 18 19", "accent"),
        handle(3, 21, 8, 13.5),
        anchor(3, 21), anchor(18, 19),
        pointer(14, 12, "ink", 0.9),
    ]),
    162: ("hint: Alt + drag a direction point", "light", [
        keycap(1.5, 2, 11, 8, "Alt"),
        anchor(4, 20),
        handle(4, 20, 13, 15, "accent"),
        arrow(15, 14, 20, 11, "faint", THIN),
    ]),
    155: ("hint: Shift key", "light", [
        keycap(4, 7, 16, 10, "Shift"),
    ]),
    156: ("hint: click an anchor", "light", [
        path("M2 18 L12 10 L22 18"),
        anchor(12, 10, "accent"),
        pointer(13, 11, "ink"),
    ]),
    157: ("hint: drag an anchor", "light", [
        before("M2 18 L9 12 L16 18"),
        path("M2 18 L14 7 L16 18", "ink"),
        anchor(14, 7, "accent"),
        arrow(10, 12.5, 13, 9, "faint", THIN),
    ]),
    153: ("hint: Shift gives a horizontal line", "light", [
        keycap(1.5, 2, 9, 7, "\u21e7"),
        before("M4 20 C8 11 16 11 20 20"),
        path("M4 16 H20", "accent"),
        anchor(4, 16, "accent"), anchor(20, 16, "accent"),
    ]),
    154: ("hint: Shift gives a vertical line", "light", [
        keycap(1.5, 2, 9, 7, "\u21e7"),
        before("M20 4 C11 8 11 16 20 20"),
        path("M16 4 V20", "accent"),
        anchor(16, 4, "accent"), anchor(16, 20, "accent"),
    ]),
    158: ("hint: Shift flips the smooth oval", "light", [
        keycap(1.5, 2, 9, 7, "\u21e7"),
        path("M7 15 A5 5 0 0 1 17 15", "faint", THIN),
        path("M7 15 A5 5 0 0 0 17 15", "accent"),
        path("M7 11 V15 M17 11 V15", "ink"),
        anchor(7, 15), anchor(17, 15),
    ]),
    159: ("hint: Shift flips the edge oval", "light", [
        keycap(1.5, 2, 9, 7, "\u21e7"),
        path("M7 15 A5 5 0 0 1 17 15", "faint", THIN),
        path("M7 15 A5 5 0 0 0 17 15", "accent"),
        path("M3 12 L7 15 M17 15 L21 12", "ink"),
        anchor(7, 15), anchor(17, 15),
    ]),
    160: ("mirror about the horizontal axis", "light", [
        before("M2 12 H22"),
        path("M6 9.5 L12 3.5 L18 9.5", "ink"),
        path("M6 14.5 L12 20.5 L18 14.5", "accent"),
    ]),
    161: ("mirror about the vertical axis", "light", [
        before("M12 2 V22"),
        path("M9.5 6 L3.5 12 L9.5 18", "ink"),
        path("M14.5 6 L20.5 12 L14.5 18", "accent"),
    ]),
    1786: ("preset menu button", "light", [
        path("M4 6 H14 M4 11 H14 M4 16 H14"),
        path("M16 10 L22 10 L19 14 Z", "accent"),
    ]),
    1787: ("help button", "light", [
        path("M12 2.5 A9.5 9.5 0 1 1 11.99 2.5 Z"),
        path("M9 9.5 A3 3 0 1 1 13.2 12.2 C12.3 12.7 12 13.3 12 14.5", "accent"),
        anchor(12, 17.5, "accent"),
    ]),
}


# ---------------------------------------------------------------------------
# Cursors, 32 x 32: a black arrow outlined in white, tip = hot spot, plus a mark.

CURSOR_PAL = {"ink": "#000000", "accent": "#000000", "faint": "#000000", "paper": "#ffffff"}
ARROW = "M3 2 L3 21 L7.5 16.5 L11 24.5 L14 23.2 L10.6 15.4 L17 15.4 Z"
HOT = (3, 2)


def c_arrow():
    return lambda p: ('<path d="%s" fill="#000" stroke="#fff" stroke-width="1.2" stroke-linejoin="round"/>' % ARROW)


def c_mark(d, fill="none"):
    """A mark drawn black over a white halo so it reads on any background."""
    return lambda p: ('<path d="%s" fill="none" stroke="#fff" stroke-width="3.6" stroke-linejoin="round" '
                      'stroke-linecap="round"/><path d="%s" fill="%s" stroke="#000" stroke-width="1.5" '
                      'stroke-linejoin="round" stroke-linecap="round"/>' % (d, d, fill))


def c_square(x, y, s=6, filled=True):
    d = "M%s %s h%s v%s h%s Z" % (_f(x), _f(y), _f(s), _f(s), _f(-s))
    return c_mark(d, "#000" if filled else "#fff")


def c_curve():
    return c_mark("M18 29 C20 20 27 20 29 27")


def c_dropper(filled):
    """A small dropper lying across the lower right; filled once loaded (button pressed)."""
    body = "M22 12 L27 7 L29.5 9.5 L24.5 14.5 Z"
    tip = "M22 12 L19.5 15.5 L24.5 14.5"
    bulb = "M27 7 L28.5 5.5 A1.8 1.8 0 0 1 31.5 8.5 L29.5 9.5"
    parts = [c_mark(tip), c_mark(body, "#000" if filled else "#fff"), c_mark(bulb, "#000")]
    if filled:
        parts.append(c_mark("M19 18.5 A1.3 1.3 0 1 0 19.01 18.5 Z", "#000"))
    return lambda p: "".join(f(p) for f in parts)


CURSORS = {
    16020: ("arrow", [c_arrow()]),
    16021: ("arrow over an anchor", [c_arrow(), c_square(19, 20)]),
    16022: ("arrow over a segment or direction point", [c_arrow(), c_curve()]),
    16501: ("load arrow over an anchor", [c_arrow(), c_square(21, 22, 5), c_dropper(False)]),
    16502: ("load arrow over a segment", [c_arrow(), c_mark("M19 29 C21 21 27 21 29 28"), c_dropper(False)]),
    16504: ("load arrow over an anchor, pressed", [c_arrow(), c_square(21, 22, 5), c_dropper(True)]),
    16505: ("load arrow over a segment, pressed", [c_arrow(), c_mark("M19 29 C21 21 27 21 29 28"), c_dropper(True)]),
    16510: ("add arrow", [c_arrow(), c_mark("M19 24 H29 M24 19 V29")]),
    16511: ("delete arrow", [c_arrow(), c_mark("M19 24 H29")]),
}


# ---------------------------------------------------------------------------
# Output.

def render(parts, pal):
    return "".join(f(pal) for f in parts)


def svg_doc(size, body, title):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<title>%s</title>%s</svg>\n' % (size, size, size, size, title, body))


def write(rel, content):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(content)


# The wallpaper's pattern types in the order of the panel's list.
WALLPAPER_TYPES = ["p1", "p2", "pm", "pmm", "pg", "pmg", "pgg", "cm", "cmm", "p3", "p31m", "p3m1", "p4", "p4m",
                   "p4g", "p6", "p6m"]


def main():
    manifest = []
    sheet_items = []   # (section, id, size, body, background)
    white_items = []

    for lid in sorted(TOOLS):
        name, parts = TOOLS[lid]
        wid = lid + 1000
        write("resources/icons/%d.svg" % lid, svg_doc(24, render(parts, PALETTES["light"]), name))
        write("resources/icons/%d_w.svg" % wid, svg_doc(24, render(parts, PALETTES["white"]), name + " (white)"))
        manifest.append({"id": lid, "kind": "tool-icon", "form": "light", "name": name,
                         "file": "icons/%d.svg" % lid})
        manifest.append({"id": wid, "kind": "tool-icon", "form": "white", "name": name,
                         "file": "icons/%d_w.svg" % wid})
        sheet_items.append(("Tool icons, light", lid, 24, render(parts, PALETTES["light"]), "#f2f2f2"))
        white_items.append(("Tool icons, white-drawn", wid, 24, render(parts, PALETTES["white"]), "#3a3a3a"))
    sheet_items.extend(white_items)

    hot = {}
    for cid in sorted(CURSORS):
        name, parts = CURSORS[cid]
        body = render(parts, CURSOR_PAL)
        write("resources/cursors/%d.svg" % cid, svg_doc(32, body, name))
        hot[str(cid)] = {"file": "%d.svg" % cid, "hotspot": list(HOT), "name": name}
        manifest.append({"id": cid, "kind": "cursor", "name": name, "file": "cursors/%d.svg" % cid,
                         "size": 32, "hotspot": list(HOT)})
        sheet_items.append(("Cursors", cid, 32, body, "#c8d4e0"))
    write("resources/cursors/cursors.json", json.dumps(hot, indent=2) + "\n")

    for pid in sorted(PANEL, key=lambda k: (k < 19000, k)):
        name, form, parts = PANEL[pid]
        if parts is None:
            parts = PANEL[19000][2]
        body = render(parts, PALETTES[form])
        write("resources/panel/%d.svg" % pid, svg_doc(24, body, name))
        kind = "panel-icon" if pid >= 19000 else ("button-bitmap" if pid in (160, 161, 1786, 1787) else "hint-bitmap")
        manifest.append({"id": pid, "kind": kind, "form": form, "name": name, "file": "panel/%d.svg" % pid})
        sheet_items.append(("Panel, hint and button pictures", pid, 24,
                            body, "#3a3a3a" if form == "white" else "#f2f2f2"))

    # The wallpaper's 17 pattern pictures are drawn from its own geometry by
    # wallpaper_pictures (see docs/wallpaper.md); they are only listed here.
    for i, name in enumerate(WALLPAPER_TYPES):
        pid = 117 if i == 0 else 129 + i
        manifest.append({"id": pid, "kind": "pattern-bitmap", "form": "light", "name": name,
                         "file": "panel/%d.svg" % pid})

    write("resources/resources.json", json.dumps({
        "note": "Every picture of the plug-in by resource id. Files are relative to resources/. "
                "Regenerate with python3 resources/icons/make_icons.py.",
        "pictures": manifest}, indent=2, ensure_ascii=False) + "\n")

    write("docs/icons.svg", contact_sheet(sheet_items))


def contact_sheet(items):
    """All pictures at 3x scale in a grid, grouped by section, the id under each."""
    scale, cell_w, cell_h, cols, margin = 3, 112, 130, 8, 16
    out, y = [], margin
    sections = []
    for it in items:
        if not sections or sections[-1][0] != it[0]:
            sections.append((it[0], []))
        sections[-1][1].append(it)
    width = margin * 2 + cols * cell_w
    for title, its in sections:
        out.append('<text x="%d" y="%d" font-family="DejaVu Sans, sans-serif" font-size="18" '
                   'font-weight="bold" fill="#222">%s</text>' % (margin, y + 18, title))
        y += 30
        for i, (_, pid, size, body, bg) in enumerate(its):
            cx = margin + (i % cols) * cell_w
            cy = y + (i // cols) * cell_h
            box = size * scale
            ox = cx + (cell_w - box) // 2
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" stroke="#bbb"/>' % (
                ox - 4, cy - 4, box + 8, box + 8, bg))
            out.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (
                ox, cy, box, box, size, size, body))
            out.append('<text x="%d" y="%d" font-family="DejaVu Sans, sans-serif" font-size="14" '
                       'text-anchor="middle" fill="#222">%d</text>' % (cx + cell_w // 2, cy + box + 22, pid))
        y += ((len(its) + cols - 1) // cols) * cell_h + 12
    height = y + margin
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="100%%" height="100%%" fill="#ffffff"/>%s</svg>\n' % (width, height, width, height, "".join(out)))


if __name__ == "__main__":
    main()
