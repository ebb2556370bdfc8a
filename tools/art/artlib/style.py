"""The game's one look: palette, outlines, gloss and the small motifs shared by many sprites.

Rules of the look:
- bright, saturated fills with a soft vertical gradient (lighter on top);
- outlines are never black: each shape is outlined with a deeper shade of its own colour,
  mixed toward INK, about 3-4 % of the sprite's size;
- a gentle white gloss on the upper part of round things, a soft INK shadow under objects;
- rounded corners everywhere.
"""

import math

from .svg import (circle, ellipse, group, mix, lighten, path, polygon, rect, rotate, rounded_polygon, star_points,
                  num, regular_points)

INK = "#35285E"
WHITE = "#FFFFFF"
CREAM = "#FFF7E8"

RED = "#FF4F5E"
ORANGE = "#FF9436"
YELLOW = "#FFD23F"
LIME = "#9BE03C"
GREEN = "#34C96A"
TEAL = "#22C7B8"
CYAN = "#3CCBF6"
BLUE = "#3C7CF2"
INDIGO = "#6B5CE8"
PURPLE = "#A75BEA"
PINK = "#FF6FB7"
GREY = "#A3AEC2"
DARK = "#4A4F6E"

GOLD = "#FFC930"
GOLD_DEEP = "#E58E00"
SILVER = "#D9E1EC"
BRONZE = "#D98B4A"

ASPHALT = "#5D6378"
GRASS = "#7CCF4F"
SAND = "#F2CF86"

# Paints for the cars, in the order the levels walk through them.
CAR_PAINTS = [RED, BLUE, YELLOW, GREEN, ORANGE, PURPLE, CYAN, PINK]


def shade(colour, t=0.3):
    return mix(colour, INK, t)


def outline(colour):
    return mix(colour, INK, 0.58)


def fill_gradient(svg, colour, top=0.28, bottom=0.12, horizontal=False):
    """The standard body fill: a little lighter on top, a little deeper below."""
    stops = [(0, lighten(colour, top)), (0.55, colour), (1, shade(colour, bottom))]
    if horizontal:
        return svg.linear(stops, 0, 0, 1, 0)
    return svg.linear(stops)


def body(svg, d, colour, stroke_width, top=0.28, bottom=0.12):
    """A filled, outlined shape in the house style."""
    return path(d, fill=fill_gradient(svg, colour, top, bottom), stroke=outline(colour), stroke_width=stroke_width)


def gloss(cx, cy, rx, ry, opacity=0.38, angle=0):
    shape = ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity)
    return group([shape], rotate(angle, cx, cy)) if angle else shape


def shadow(cx, cy, rx, ry, opacity=0.2):
    return ellipse(cx, cy, rx, ry, fill=INK, opacity=opacity)


def sparkle(cx, cy, r, colour=WHITE, opacity=0.95):
    """A four-pointed twinkle."""
    k = r * 0.22
    points = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k),
              (cx, cy + r), (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)]
    return path(rounded_polygon(points, [r * 0.1, r * 0.3] * 4), fill=colour, opacity=opacity)


# ---------------------------------------------------------------------------------------------
# Motifs used by many sprites. Each returns a list of elements drawn around (cx, cy).


def coin(svg, cx, cy, r, stroke=None):
    stroke = stroke if stroke is not None else max(2.0, r * 0.09)
    rim = svg.linear([(0, "#FFF1A6"), (0.5, GOLD), (1, GOLD_DEEP)])
    face = svg.linear([(0, "#FFE45C"), (1, "#FFB319")])
    star = star_points(cx, cy + r * 0.02, r * 0.42, r * 0.19)
    return [
        circle(cx, cy + r * 0.08, r, fill=shade(GOLD_DEEP, 0.3)),
        circle(cx, cy, r, fill=rim, stroke=outline(GOLD_DEEP), stroke_width=stroke),
        circle(cx, cy, r * 0.74, fill=face, stroke=shade(GOLD_DEEP, 0.1), stroke_width=stroke * 0.6),
        path(rounded_polygon(star, r * 0.05), fill="#FFF4B8", stroke=shade(GOLD_DEEP, 0.05),
             stroke_width=stroke * 0.45),
        gloss(cx - r * 0.32, cy - r * 0.42, r * 0.32, r * 0.16, 0.55, -30),
    ]


def coin_side(svg, cx, cy, r, thickness):
    """A coin seen edge-on, for stacks."""
    edge = svg.linear([(0, "#FFE27A"), (1, GOLD_DEEP)], 0, 0, 1, 0)
    return [
        rect(cx - r, cy - thickness / 2, 2 * r, thickness, thickness / 2, fill=edge,
             stroke=outline(GOLD_DEEP), stroke_width=max(1.5, thickness * 0.18)),
        rect(cx - r * 0.8, cy - thickness * 0.28, r * 1.0, thickness * 0.22, thickness * 0.11, fill=WHITE,
             opacity=0.45),
    ]


def coin_stack(svg, cx, base_y, r, count, thickness=None):
    thickness = thickness or r * 0.36
    out = []
    for i in range(count):
        out += coin_side(svg, cx + ((i * 7) % 5 - 2) * r * 0.04, base_y - i * thickness * 0.82, r, thickness)
    return out


def diamond(svg, cx, cy, size, colour=CYAN, stroke=None):
    """A cut gem: crown facets above the girdle, a pavilion below."""
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.045)
    top = cy - s * 0.42
    girdle = cy - s * 0.12
    bottom = cy + s * 0.5
    left, right = cx - s * 0.5, cx + s * 0.5
    tl, tr = cx - s * 0.27, cx + s * 0.27
    light, deep = lighten(colour, 0.55), shade(colour, 0.25)
    outer = [(tl, top), (tr, top), (right, girdle), (cx, bottom), (left, girdle)]
    return [
        path(rounded_polygon(outer, s * 0.04), fill=svg.linear([(0, light), (1, colour)]),
             stroke=outline(colour), stroke_width=stroke),
        polygon([(tl, top), (cx, top), (cx - s * 0.12, girdle)], fill=lighten(colour, 0.75)),
        polygon([(cx, top), (tr, top), (cx + s * 0.12, girdle)], fill=lighten(colour, 0.35)),
        polygon([(tr, top), (right, girdle), (cx + s * 0.12, girdle)], fill=colour),
        polygon([(left, girdle), (cx - s * 0.12, girdle), (cx, bottom)], fill=lighten(colour, 0.2)),
        polygon([(cx - s * 0.12, girdle), (cx + s * 0.12, girdle), (cx, bottom)], fill=colour),
        polygon([(cx + s * 0.12, girdle), (right, girdle), (cx, bottom)], fill=deep),
        path(rounded_polygon(outer, s * 0.04), fill="none", stroke=outline(colour), stroke_width=stroke),
        sparkle(cx - s * 0.2, cy - s * 0.26, s * 0.12),
    ]


def star(svg, cx, cy, r, colour=YELLOW, stroke=None):
    stroke = stroke if stroke is not None else max(2.0, r * 0.1)
    pts = star_points(cx, cy, r, r * 0.48)
    return [
        path(rounded_polygon(pts, r * 0.12), fill=fill_gradient(svg, colour, 0.35, 0.15),
             stroke=outline(colour), stroke_width=stroke),
        gloss(cx - r * 0.2, cy - r * 0.25, r * 0.22, r * 0.12, 0.5, -25),
    ]


def gift_box(svg, cx, cy, w, h, colour, ribbon, stroke=None, lid_glow=False):
    """A wrapped box with a lid and a bow, sitting on (cx, cy + h/2)."""
    stroke = stroke if stroke is not None else max(2.5, w * 0.035)
    lid_h = h * 0.26
    x0, y0 = cx - w / 2, cy - h / 2 + lid_h * 0.6
    out = [shadow(cx, cy + h / 2, w * 0.5, h * 0.07)]
    # Box below the lid.
    out.append(rect(x0 + w * 0.04, y0, w * 0.92, h - lid_h * 0.6, w * 0.08, fill=fill_gradient(svg, colour, 0.15, 0.2),
                    stroke=outline(colour), stroke_width=stroke))
    out.append(rect(x0 + w * 0.04, y0 + lid_h * 0.35, w * 0.92, h * 0.12, 0, fill=shade(colour, 0.22), opacity=0.55))
    out.append(rect(cx - w * 0.09, y0, w * 0.18, h - lid_h * 0.6, 0, fill=fill_gradient(svg, ribbon, 0.3, 0.1),
                    stroke=outline(ribbon), stroke_width=stroke * 0.6))
    # Lid.
    lid_y = cy - h / 2
    out.append(rect(x0 - w * 0.02, lid_y, w * 1.04, lid_h, w * 0.07, fill=fill_gradient(svg, colour, 0.35, 0.1),
                    stroke=outline(colour), stroke_width=stroke))
    out.append(rect(cx - w * 0.1, lid_y, w * 0.2, lid_h, 0, fill=fill_gradient(svg, ribbon, 0.35, 0.1),
                    stroke=outline(ribbon), stroke_width=stroke * 0.6))
    out.append(rect(x0 + w * 0.04, lid_y + lid_h * 0.14, w * 0.34, lid_h * 0.22, lid_h * 0.11, fill=WHITE, opacity=0.4))
    # Bow: two round loops and a knot.
    by = lid_y + stroke * 0.2
    for side in (-1, 1):
        lx, ly = cx + side * w * 0.17, by - h * 0.1
        loop = [ellipse(lx, ly, w * 0.19, h * 0.11, fill=fill_gradient(svg, ribbon, 0.35, 0.1), stroke=outline(ribbon),
                        stroke_width=stroke * 0.8),
                ellipse(lx + side * w * 0.02, ly + h * 0.01, w * 0.08, h * 0.045, fill=shade(ribbon, 0.35))]
        out.append(group(loop, rotate(side * -22, lx, ly)))
    out.append(circle(cx, by - h * 0.03, w * 0.085, fill=fill_gradient(svg, ribbon, 0.4, 0.1), stroke=outline(ribbon),
                      stroke_width=stroke * 0.8))
    if lid_glow:
        out.append(sparkle(cx + w * 0.36, lid_y - h * 0.08, w * 0.1))
        out.append(sparkle(cx - w * 0.42, cy + h * 0.1, w * 0.07))
    return out


def lock(svg, cx, cy, size, colour=GOLD, stroke=None):
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.06)
    shackle = (f"M{num(cx - s * 0.26)} {num(cy)}V{num(cy - s * 0.2)}"
               f"A{num(s * 0.26)} {num(s * 0.26)} 0 0 1 {num(cx + s * 0.26)} {num(cy - s * 0.2)}V{num(cy)}")
    return [
        path(shackle, fill="none", stroke=outline(SILVER), stroke_width=s * 0.2),
        path(shackle, fill="none", stroke=SILVER, stroke_width=s * 0.1),
        rect(cx - s * 0.4, cy - s * 0.08, s * 0.8, s * 0.58, s * 0.12, fill=fill_gradient(svg, colour, 0.35, 0.15),
             stroke=outline(colour), stroke_width=stroke),
        circle(cx, cy + s * 0.16, s * 0.08, fill=outline(colour)),
        rect(cx - s * 0.035, cy + s * 0.18, s * 0.07, s * 0.16, s * 0.03, fill=outline(colour)),
        rect(cx - s * 0.32, cy - s * 0.02, s * 0.3, s * 0.08, s * 0.04, fill=WHITE, opacity=0.45),
    ]


def crown(svg, cx, cy, size, colour=GOLD, stroke=None, gem=PINK):
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.05)
    base_y = cy + s * 0.32
    pts = [(cx - s * 0.48, cy - s * 0.22), (cx - s * 0.24, cy + s * 0.02), (cx, cy - s * 0.38),
           (cx + s * 0.24, cy + s * 0.02), (cx + s * 0.48, cy - s * 0.22), (cx + s * 0.4, base_y),
           (cx - s * 0.4, base_y)]
    out = [path(rounded_polygon(pts, s * 0.06), fill=fill_gradient(svg, colour, 0.4, 0.15), stroke=outline(colour),
                stroke_width=stroke)]
    out.append(rect(cx - s * 0.42, base_y - s * 0.05, s * 0.84, s * 0.16, s * 0.06,
                    fill=fill_gradient(svg, shade(colour, 0.08), 0.2, 0.2), stroke=outline(colour),
                    stroke_width=stroke))
    for x, y in ((cx - s * 0.48, cy - s * 0.22), (cx, cy - s * 0.38), (cx + s * 0.48, cy - s * 0.22)):
        out.append(circle(x, y, s * 0.07, fill=lighten(colour, 0.3), stroke=outline(colour), stroke_width=stroke * 0.7))
    out.append(path(rounded_polygon(regular_points(cx, cy + s * 0.08, s * 0.11, 4), s * 0.02), fill=gem,
                    stroke=outline(gem), stroke_width=stroke * 0.6))
    out.append(gloss(cx - s * 0.2, cy - s * 0.02, s * 0.12, s * 0.06, 0.5, -30))
    return out


def check_mark(cx, cy, size, colour=GREEN, stroke=None):
    s = size
    d = (f"M{num(cx - s * 0.36)} {num(cy + s * 0.02)}L{num(cx - s * 0.1)} {num(cy + s * 0.28)}"
         f"L{num(cx + s * 0.38)} {num(cy - s * 0.26)}")
    return [
        path(d, fill="none", stroke=outline(colour), stroke_width=s * 0.28),
        path(d, fill="none", stroke=colour, stroke_width=s * 0.17),
        path(d, fill="none", stroke=WHITE, stroke_width=s * 0.05, opacity=0.45),
    ]


def arrow_up(svg, cx, cy, size, colour=GREEN, stroke=None):
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.07)
    pts = [(cx, cy - s * 0.5), (cx + s * 0.44, cy - s * 0.02), (cx + s * 0.18, cy - s * 0.02),
           (cx + s * 0.18, cy + s * 0.48), (cx - s * 0.18, cy + s * 0.48), (cx - s * 0.18, cy - s * 0.02),
           (cx - s * 0.44, cy - s * 0.02)]
    return [path(rounded_polygon(pts, s * 0.06), fill=fill_gradient(svg, colour, 0.4, 0.15), stroke=outline(colour),
                 stroke_width=stroke),
            gloss(cx - s * 0.1, cy - s * 0.2, s * 0.06, s * 0.16, 0.45, 30)]


def clock(svg, cx, cy, r, colour=BLUE, hours=(10, 2)):
    stroke = max(2.0, r * 0.1)
    out = [
        circle(cx, cy, r, fill=fill_gradient(svg, colour, 0.3, 0.15), stroke=outline(colour), stroke_width=stroke),
        circle(cx, cy, r * 0.78, fill=CREAM, stroke=shade(colour, 0.2), stroke_width=stroke * 0.5),
    ]
    for i in range(12):
        a = math.radians(i * 30)
        inner = r * (0.58 if i % 3 == 0 else 0.64)
        out.append(path(f"M{num(cx + inner * math.sin(a))} {num(cy - inner * math.cos(a))}"
                        f"L{num(cx + r * 0.7 * math.sin(a))} {num(cy - r * 0.7 * math.cos(a))}",
                        stroke=shade(colour, 0.3), stroke_width=stroke * (0.5 if i % 3 == 0 else 0.3)))
    hour, minute = hours
    ha, ma = math.radians(hour * 30), math.radians(minute * 30)
    out.append(path(f"M{num(cx)} {num(cy)}L{num(cx + r * 0.36 * math.sin(ha))} {num(cy - r * 0.36 * math.cos(ha))}",
                    stroke=INK, stroke_width=stroke * 0.8))
    out.append(path(f"M{num(cx)} {num(cy)}L{num(cx + r * 0.55 * math.sin(ma))} {num(cy - r * 0.55 * math.cos(ma))}",
                    stroke=INK, stroke_width=stroke * 0.55))
    out.append(circle(cx, cy, r * 0.08, fill=RED))
    out.append(gloss(cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.13, 0.5, -30))
    return out


def lightning(svg, cx, cy, size, colour=YELLOW, stroke=None):
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.06)
    pts = [(cx + s * 0.12, cy - s * 0.5), (cx - s * 0.3, cy + s * 0.06), (cx - s * 0.02, cy + s * 0.06),
           (cx - s * 0.14, cy + s * 0.5), (cx + s * 0.32, cy - s * 0.08), (cx + s * 0.04, cy - s * 0.08)]
    return [path(rounded_polygon(pts, s * 0.03), fill=fill_gradient(svg, colour, 0.45, 0.1), stroke=outline(colour),
                 stroke_width=stroke)]


def heart(svg, cx, cy, size, colour=RED, stroke=None):
    s = size
    stroke = stroke if stroke is not None else max(2.0, s * 0.06)
    d = (f"M{num(cx)} {num(cy + s * 0.42)}"
         f"C{num(cx - s * 0.2)} {num(cy + s * 0.26)} {num(cx - s * 0.5)} {num(cy + s * 0.05)} {num(cx - s * 0.5)} {num(cy - s * 0.14)}"
         f"C{num(cx - s * 0.5)} {num(cy - s * 0.38)} {num(cx - s * 0.3)} {num(cy - s * 0.46)} {num(cx - s * 0.2)} {num(cy - s * 0.46)}"
         f"C{num(cx - s * 0.08)} {num(cy - s * 0.46)} {num(cx)} {num(cy - s * 0.36)} {num(cx)} {num(cy - s * 0.26)}"
         f"C{num(cx)} {num(cy - s * 0.36)} {num(cx + s * 0.08)} {num(cy - s * 0.46)} {num(cx + s * 0.2)} {num(cy - s * 0.46)}"
         f"C{num(cx + s * 0.3)} {num(cy - s * 0.46)} {num(cx + s * 0.5)} {num(cy - s * 0.38)} {num(cx + s * 0.5)} {num(cy - s * 0.14)}"
         f"C{num(cx + s * 0.5)} {num(cy + s * 0.05)} {num(cx + s * 0.2)} {num(cy + s * 0.26)} {num(cx)} {num(cy + s * 0.42)}Z")
    return [path(d, fill=fill_gradient(svg, colour, 0.35, 0.12), stroke=outline(colour), stroke_width=stroke),
            gloss(cx - s * 0.25, cy - s * 0.22, s * 0.12, s * 0.07, 0.55, -35)]


def badge_disc(svg, cx, cy, r, colour, stroke=None):
    """The round coloured plate that most feature icons stand on."""
    stroke = stroke if stroke is not None else max(2.0, r * 0.08)
    return [
        circle(cx, cy + r * 0.06, r, fill=shade(colour, 0.45)),
        circle(cx, cy, r, fill=svg.linear([(0, lighten(colour, 0.3)), (1, shade(colour, 0.12))]),
               stroke=outline(colour), stroke_width=stroke),
        circle(cx, cy, r * 0.86, fill="none", stroke=lighten(colour, 0.45), stroke_width=stroke * 0.5, opacity=0.6),
        gloss(cx, cy - r * 0.52, r * 0.6, r * 0.28, 0.3),
    ]


def wheel_side(svg, cx, cy, r, rim=SILVER, tyre="#3B3F55", spokes=5, stroke=None, rim_gold=False):
    """A car wheel seen from the side."""
    stroke = stroke if stroke is not None else max(1.5, r * 0.12)
    rim_colour = GOLD if rim_gold else rim
    out = [
        circle(cx, cy, r, fill=tyre, stroke=mix(tyre, INK, 0.5), stroke_width=stroke),
        circle(cx, cy, r * 0.6, fill=svg.linear([(0, lighten(rim_colour, 0.5)), (1, shade(rim_colour, 0.2))]),
               stroke=outline(rim_colour), stroke_width=stroke * 0.5),
    ]
    for i in range(spokes):
        a = math.radians(i * 360 / spokes - 90)
        out.append(path(f"M{num(cx)} {num(cy)}L{num(cx + r * 0.5 * math.cos(a))} {num(cy + r * 0.5 * math.sin(a))}",
                        stroke=shade(rim_colour, 0.3), stroke_width=r * 0.13))
    out.append(circle(cx, cy, r * 0.17, fill=lighten(rim_colour, 0.2), stroke=shade(rim_colour, 0.3),
                      stroke_width=stroke * 0.4))
    out.append(gloss(cx - r * 0.2, cy - r * 0.3, r * 0.2, r * 0.1, 0.5, -30))
    return out
