"""Cars: 40 levels in two views (board: side view; fight: top-down, nose up) and the enemies.

Level L has body style (L - 1) % 8 and finish tier (L - 1) // 8, so every step up the merge
ladder changes the silhouette, and every eight levels the finish gets richer:

    tier 0  plain paint
    tier 1  racing stripes, alloy rims
    tier 2  metallic sheen, rear spoiler, chrome trim
    tier 3  candy paint (two hues), flame decals, gold rims
    tier 4  chameleon paint, gold trim, neon under-glow, sparkles

The paint walks the palette so that neighbouring levels and the same body in different tiers
never share a colour, and the body grows a little with the level.
"""

import math

from .svg import (Svg, circle, ellipse, group, hue_shift, lighten, mix, path, polygon, rect, rotate, rounded_polygon,
                  scale, translate, num)
from . import style as st
from .style import INK, WHITE, GOLD, SILVER, RED, YELLOW, CAR_PAINTS

LEVELS = 40
STYLES = 8

# Side views, nose to the right, in a 200 x 120 design box with the ground at y = 112.
# body: silhouette points; windows: glass polygons; wheels: (x, radius); rear/front: light heights.
SIDE = [
    dict(name="bubble", body=[(16, 98), (13, 74), (24, 62), (54, 57), (72, 30), (128, 28), (150, 55), (180, 61),
                              (189, 78), (187, 98)],
         radius=[8, 12, 10, 10, 18, 18, 10, 12, 10, 8],
         windows=[[(78, 36), (101, 35), (101, 55), (64, 56)], [(107, 35), (125, 35), (142, 55), (107, 55)]],
         wheels=[(50, 17), (152, 17)], light_y=72),
    dict(name="hatch", body=[(10, 98), (9, 70), (20, 58), (46, 54), (66, 28), (136, 26), (160, 52), (189, 58),
                             (197, 74), (195, 98)],
         radius=[8, 10, 10, 10, 10, 14, 10, 12, 10, 8],
         windows=[[(72, 34), (104, 33), (104, 52), (56, 53)], [(110, 33), (132, 32), (150, 52), (110, 52)]],
         wheels=[(46, 18), (160, 18)], light_y=70),
    dict(name="sedan", body=[(5, 98), (4, 70), (12, 58), (42, 55), (64, 33), (128, 31), (152, 54), (189, 60),
                             (198, 74), (197, 98)],
         radius=[8, 8, 10, 10, 12, 12, 10, 12, 10, 8],
         windows=[[(70, 38), (100, 37), (100, 53), (54, 54)], [(106, 37), (125, 36), (143, 53), (106, 53)]],
         wheels=[(40, 18), (164, 18)], light_y=70),
    dict(name="pickup", body=[(4, 96), (4, 56), (80, 56), (84, 24), (132, 24), (152, 52), (190, 57), (198, 72),
                              (197, 96)],
         radius=[6, 6, 4, 8, 10, 10, 12, 10, 6],
         windows=[[(91, 30), (128, 30), (143, 52), (91, 52)]],
         wheels=[(38, 21), (162, 21)], light_y=68, bed=True),
    dict(name="suv", body=[(5, 96), (5, 38), (14, 22), (128, 20), (152, 50), (189, 56), (197, 70), (196, 96)],
         radius=[6, 8, 10, 12, 10, 12, 10, 6],
         windows=[[(17, 29), (55, 29), (55, 48), (17, 48)], [(61, 29), (100, 29), (100, 48), (61, 48)],
                  [(106, 29), (125, 28), (143, 48), (106, 48)]],
         wheels=[(44, 22), (160, 22)], light_y=66, rack=True),
    dict(name="coupe", body=[(4, 98), (6, 68), (20, 58), (58, 54), (84, 34), (122, 32), (152, 53), (191, 61),
                             (199, 77), (197, 98)],
         radius=[8, 10, 10, 10, 16, 14, 10, 14, 10, 8],
         windows=[[(90, 39), (120, 37), (140, 53), (74, 54)]],
         wheels=[(42, 19), (162, 19)], light_y=72),
    dict(name="muscle", body=[(4, 99), (3, 62), (14, 55), (56, 53), (76, 36), (122, 34), (144, 53), (192, 57),
                              (199, 68), (199, 99)],
         radius=[6, 6, 8, 8, 10, 10, 8, 10, 8, 6],
         windows=[[(82, 41), (104, 40), (104, 52), (68, 53)], [(110, 40), (121, 40), (135, 52), (110, 52)]],
         wheels=[(40, 21), (166, 20)], light_y=66, scoop=True),
    dict(name="super", body=[(4, 99), (7, 72), (28, 62), (70, 57), (98, 40), (128, 40), (162, 60), (197, 77),
                             (199, 99)],
         radius=[6, 10, 10, 14, 14, 14, 16, 10, 6],
         windows=[[(102, 45), (126, 45), (148, 59), (82, 60)]],
         wheels=[(44, 19), (164, 19)], light_y=78, intake=True),
]

# Top views, nose up, in a 120 x 220 box: body width and length, how much the nose and tail
# narrow, and where the glass sits (fractions of the length from the nose).
TOP = [
    dict(w=78, l=150, nose=10, tail=8, shield=(0.30, 0.42), roof=(0.42, 0.66), rear=(0.66, 0.76)),
    dict(w=80, l=162, nose=10, tail=6, shield=(0.30, 0.42), roof=(0.42, 0.70), rear=(0.70, 0.80)),
    dict(w=82, l=176, nose=10, tail=8, shield=(0.30, 0.42), roof=(0.42, 0.64), rear=(0.64, 0.74)),
    dict(w=86, l=184, nose=8, tail=2, shield=(0.24, 0.34), roof=(0.34, 0.48), rear=(0.48, 0.52), bed=True),
    dict(w=90, l=182, nose=6, tail=4, shield=(0.22, 0.32), roof=(0.32, 0.80), rear=(0.80, 0.86), rack=True),
    dict(w=86, l=184, nose=18, tail=10, shield=(0.36, 0.48), roof=(0.48, 0.64), rear=(0.64, 0.74)),
    dict(w=92, l=192, nose=8, tail=6, shield=(0.36, 0.46), roof=(0.46, 0.62), rear=(0.62, 0.70), scoop=True),
    dict(w=96, l=196, nose=24, tail=6, shield=(0.38, 0.50), roof=(0.50, 0.62), rear=(0.62, 0.70), intake=True),
]

# The tables above are drawn to real-car proportions; the toy look stretches them upward
# about the ground line and gives them bigger wheels.
CHUNK_Y = 1.22
CHUNK_WHEEL = 1.12


def _chunky(shape):
    def lift(y):
        return 112 - (112 - y) * CHUNK_Y

    out = dict(shape)
    out["body"] = [(x, lift(y)) for x, y in shape["body"]]
    out["windows"] = [[(x, lift(y)) for x, y in window] for window in shape["windows"]]
    out["wheels"] = [(x, r * CHUNK_WHEEL) for x, r in shape["wheels"]]
    out["light_y"] = lift(shape["light_y"])
    return out


GLASS_TOP = "#D9F5FF"
GLASS_BOTTOM = "#6FB4E8"
TYRE = "#3A3E56"


def level_look(level):
    style = (level - 1) % STYLES
    tier = (level - 1) // STYLES
    paint = CAR_PAINTS[(style + 3 * tier) % len(CAR_PAINTS)]
    growth = 0.80 + 0.20 * (level - 1) / (LEVELS - 1)
    return style, tier, paint, growth


def span_at(points, y):
    """Leftmost and rightmost x of a polygon's outline at height y."""
    xs = []
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
            xs.append(x0 + (x1 - x0) * (y - y0) / (y1 - y0))
    return (min(xs), max(xs)) if xs else (0, 0)


def paint_fill(svg, paint, tier, vertical=True, span=None):
    """The body paint: richer gradients as the tier rises.

    With `span` (y0, y1) the gradient is laid in user space from y0 to y1, so several parts
    of one car (body, roof) share one continuous paint.
    """
    x2, y2 = (0, 1) if vertical else (1, 0)
    if tier >= 4:
        other = hue_shift(paint, 55)
        stops = [(0, lighten(paint, 0.45)), (0.35, paint), (0.7, other), (1, st.shade(other, 0.25))]
    elif tier == 3:
        other = hue_shift(paint, 28)
        stops = [(0, lighten(paint, 0.4)), (0.45, paint), (1, st.shade(other, 0.3))]
    elif tier == 2:
        stops = [(0, lighten(paint, 0.5)), (0.3, lighten(paint, 0.1)), (0.55, paint), (1, st.shade(paint, 0.3))]
    else:
        stops = [(0, lighten(paint, 0.3)), (0.55, paint), (1, st.shade(paint, 0.15))]
    if span:
        return svg.linear(stops, 0, span[0], 0, span[1], user_space=True)
    return svg.linear(stops, 0, 0, x2, y2)


def trim_colour(tier):
    return GOLD if tier >= 4 else None


# ---------------------------------------------------------------------------------------------
# Side view (board)


def flame_points(base_a, base_b, tongues, length, rng_phase=1.3):
    """A flame decal: tongues leave the edge base_a-base_b and lick away from it.

    The edge runs from base_a to base_b; the tongues point along the edge's left normal
    (for an edge drawn top to bottom at a car's nose, that is backwards).
    """
    (ax, ay), (bx, by) = base_a, base_b
    ex, ey = bx - ax, by - ay
    edge = math.hypot(ex, ey) or 1.0
    nx, ny = -ey / edge, ex / edge
    pts = [base_a]
    for i in range(tongues):
        t_mid = (i + 0.5) / tongues
        t_end = (i + 1) / tongues
        reach = length * (0.55 + 0.45 * math.sin(i * 1.9 + rng_phase) ** 2)
        tip = (ax + ex * (t_mid - 0.12 / tongues) + nx * reach, ay + ey * (t_mid - 0.12 / tongues) + ny * reach)
        valley_reach = reach * 0.28 if i < tongues - 1 else 0
        valley = (ax + ex * t_end + nx * valley_reach, ay + ey * t_end + ny * valley_reach)
        pts += [tip, valley]
    pts[-1] = base_b
    return pts


def flame_decal(svg, base_a, base_b, tongues, length, vertical):
    stops = [(0, "#FFF3A0"), (0.45, "#FFB833"), (1, "#FF4F3A")]
    outer = svg.linear(stops, 0, 0, 0, 1) if vertical else svg.linear(stops, 1, 0, 0, 0)
    pts = flame_points(base_a, base_b, tongues, length)
    inner = flame_points(base_a, base_b, tongues, length * 0.55, 2.4)
    return [path(rounded_polygon(pts, 3), fill=outer, stroke="#D8432E", stroke_width=1.3),
            path(rounded_polygon(inner, 2), fill="#FFF3A0", opacity=0.85)]


def lightning_decal(cx, cy, size):
    """A gold bolt with a white keyline, the mark of the top tier."""
    pts = [(cx + size * 0.5, cy - size * 0.22), (cx - size * 0.05, cy - size * 0.1), (cx + size * 0.04, cy + size * 0.02),
           (cx - size * 0.5, cy + size * 0.2), (cx + size * 0.08, cy + size * 0.08), (cx - size * 0.02, cy - size * 0.04)]
    d = rounded_polygon(pts, 1.5)
    return group([path(d, fill="none", stroke=WHITE, stroke_width=5), path(d, fill=GOLD, stroke=st.outline(GOLD),
                                                                          stroke_width=1.4)])


def side_car(level):
    style, tier, paint, growth = level_look(level)
    shape = _chunky(SIDE[style])
    svg = Svg(220, 220)
    k = 1.0 * growth
    ground = 184
    tx = 110 - 100 * k
    ty = ground - 112 * k
    line = 3.4 / k * 0.9  # outlines stay about 3 px at every size

    body_pts = shape["body"]
    out = []
    # Neon under-glow for the top tier, then the ground shadow.
    if tier >= 4:
        glow = svg.radial([(0, lighten(hue_shift(paint, 55), 0.3), 0.85), (1, hue_shift(paint, 55), 0)])
        out.append(ellipse(100, 108, 104, 16, fill=glow))
    out.append(st.shadow(100, 110, 96, 8, 0.25))

    # Far-side wheels peek out a little: depth without a full three-quarter drawing.
    for x, r in shape["wheels"]:
        out.append(circle(x + 6, 112 - r - 3, r * 0.92, fill=mix(TYRE, INK, 0.4)))

    trim = trim_colour(tier)
    body_d = rounded_polygon(body_pts, shape["radius"])
    out.append(path(body_d, fill=paint_fill(svg, paint, tier), stroke=trim or st.outline(paint),
                    stroke_width=line * (1.15 if trim else 1.0)))

    ys = [y for _, y in body_pts]
    sill = max(ys)
    belt = shape["light_y"] - 6
    # Lower body shade and the belt-line sheen.
    x0, x1 = span_at(body_pts, sill - 8)
    out.append(rect(x0 + 4, sill - 14, x1 - x0 - 8, 10, 5, fill=st.shade(paint, 0.25), opacity=0.55))
    bx0, bx1 = span_at(body_pts, belt)
    sheen = 0.45 if tier >= 2 else 0.3
    out.append(rect(bx0 + 8, belt - 3, bx1 - bx0 - 16, 5, 2.5, fill=WHITE, opacity=sheen))

    if shape.get("bed"):
        out.append(rect(8, 50, 70, 8, 3, fill=st.shade(paint, 0.35), stroke=st.outline(paint), stroke_width=line * 0.6))
    if shape.get("rack"):
        out.append(rect(24, 12, 92, 6, 3, fill=SILVER, stroke=st.outline(SILVER), stroke_width=line * 0.6))
        for x in (32, 70, 108):
            out.append(rect(x - 2, 16, 4, 6, 1, fill=st.outline(SILVER)))

    # Racing stripe from tier 1.
    if tier >= 1:
        sy = shape["light_y"] + 4
        sx0, sx1 = span_at(body_pts, sy)
        stripe = WHITE if tier < 3 else lighten(YELLOW, 0.3)
        out.append(rect(sx0 + 7, sy - 3.5, sx1 - sx0 - 14, 7, 3.5, fill=stripe, opacity=0.9))
        out.append(rect(sx0 + 7, sy + 5, sx1 - sx0 - 14, 3, 1.5, fill=stripe, opacity=0.75))

    # Glass.
    for window in shape["windows"]:
        glass = svg.linear([(0, GLASS_TOP), (1, GLASS_BOTTOM)])
        out.append(path(rounded_polygon(window, 4), fill=glass, stroke=st.outline(paint), stroke_width=line * 0.8))
        wx = [x for x, _ in window]
        wy = [y for _, y in window]
        cx, top, bottom = (min(wx) + max(wx)) / 2, min(wy), max(wy)
        out.append(polygon([(cx - 2, top + 2), (cx + 7, top + 2), (cx - 3, bottom - 2), (cx - 12, bottom - 2)],
                           fill=WHITE, opacity=0.55))

    # Door seams and handles under the glass.
    for window in shape["windows"][:-1] if len(shape["windows"]) > 1 else []:
        seam_x = max(x for x, _ in window) + 3
        out.append(path(f"M{num(seam_x)} {num(max(y for _, y in window) + 2)}V{num(sill - 10)}",
                        stroke=st.shade(paint, 0.35), stroke_width=line * 0.5, opacity=0.7))
        out.append(rect(seam_x - 16, shape["light_y"] - 2, 10, 3.5, 1.5, fill=st.shade(paint, 0.4), opacity=0.8))

    # Hood details.
    if shape.get("scoop"):
        hx0, hx1 = span_at(body_pts, 55)
        out.append(rect(hx1 - 40, 48, 22, 8, 3, fill=st.shade(paint, 0.4), stroke=st.outline(paint),
                        stroke_width=line * 0.5))
    if shape.get("intake") and tier < 4:
        out.append(path(rounded_polygon([(62, 74), (92, 70), (96, 84), (70, 86)], 3), fill=st.shade(paint, 0.55)))

    # Flames from the nose at tier 3; a lightning bolt at tier 4.
    if tier == 3:
        fy0, fy1 = shape["light_y"] - 4, sill - 10
        _, front0 = span_at(body_pts, fy0)
        _, front1 = span_at(body_pts, fy1)
        out += flame_decal(svg, (front0 - 5, fy0 - 4), (front1 - 5, fy1 + 3), 3, 60, vertical=False)
    if tier >= 4:
        out.append(lightning_decal(100, shape["light_y"] + 11, 88))

    # Lights and bumpers.
    fx0, fx1 = span_at(body_pts, shape["light_y"])
    out.append(ellipse(fx1 - 4, shape["light_y"], 5, 4, fill="#FFF6C2", stroke=st.outline(paint), stroke_width=line * 0.5))
    out.append(rect(fx0 - 1, shape["light_y"] - 4, 7, 8, 3, fill=RED, stroke=st.outline(RED), stroke_width=line * 0.5))
    bumper = GOLD if tier >= 4 else (SILVER if tier >= 2 else st.shade(paint, 0.45))
    bx0, bx1 = span_at(body_pts, sill - 4)
    out.append(rect(bx1 - 14, sill - 8, 16, 8, 4, fill=bumper, stroke=st.outline(bumper), stroke_width=line * 0.5))
    out.append(rect(bx0 - 2, sill - 8, 16, 8, 4, fill=bumper, stroke=st.outline(bumper), stroke_width=line * 0.5))

    # Spoiler from tier 2.
    if tier >= 2 and shape["name"] not in ("pickup", "suv"):
        top_y = span_y_top(body_pts, 14)
        wing = st.shade(paint, 0.3) if tier < 4 else GOLD
        out.append(rect(-2, top_y - 16, 30, 7, 3.5, fill=wing, stroke=st.outline(paint), stroke_width=line * 0.6))
        out.append(rect(12, top_y - 11, 5, 12, 2, fill=st.shade(paint, 0.45)))
    if tier >= 3:
        # Side exhaust.
        out.append(rect(60, sill - 3, 36, 6, 3, fill=SILVER, stroke=st.outline(SILVER), stroke_width=line * 0.5))

    # Wheels.
    for x, r in shape["wheels"]:
        out.append(path(f"M{num(x - r - 5)} {num(112 - r)}A{num(r + 5)} {num(r + 5)} 0 0 1 {num(x + r + 5)} {num(112 - r)}",
                        fill=st.shade(paint, 0.55)))
        out += st.wheel_side(svg, x, 112 - r, r, rim=SILVER, tyre=TYRE, spokes=5 if tier else 4,
                             rim_gold=tier >= 3, stroke=line * 0.9)

    # Roof gloss.
    top = min(ys)
    rx0, rx1 = span_at(body_pts, top + 3)
    out.append(rect(rx0 + 6, top + 2.5, max(8, (rx1 - rx0) * 0.45), 3.5, 1.8, fill=WHITE, opacity=0.5))

    if tier >= 4:
        out.append(st.sparkle(170, 28, 9))
        out.append(st.sparkle(24, 40, 6))

    svg.add(group(out, f"{translate(tx, ty)} {scale(k)}"))
    return svg


def span_y_top(points, x):
    """The highest outline point at horizontal position x (the roof or deck line there)."""
    best = None
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        if (x0 - x) * (x1 - x) <= 0 and x0 != x1:
            y = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
            best = y if best is None else min(best, y)
    return best if best is not None else 60


# ---------------------------------------------------------------------------------------------
# Top view (fight)


def _top_outline(cx, top, w, l, nose, tail):
    """A car body from above: widest at the wheels, narrower nose and tail."""
    h = w / 2
    pts = [
        (cx - h + nose, top), (cx + h - nose, top),
        (cx + h, top + l * 0.16), (cx + h, top + l * 0.86),
        (cx + h - tail, top + l), (cx - h + tail, top + l),
        (cx - h, top + l * 0.86), (cx - h, top + l * 0.16),
    ]
    return pts


def top_car_elements(svg, shape, paint, tier, cx, top, line, extras=True):
    """The elements of one top-down car, nose up, body starting at y = top."""
    w, l = shape["w"], shape["l"]
    h = w / 2
    out = []
    if tier >= 4:
        glow = svg.radial([(0, lighten(hue_shift(paint, 55), 0.3), 0.8), (1, hue_shift(paint, 55), 0)])
        out.append(ellipse(cx, top + l / 2, w * 0.75, l * 0.58, fill=glow))
    out.append(rect(cx - h + 4, top + 8, w, l, 22, fill=INK, opacity=0.22))
    # Tyres.
    for fy in (0.2, 0.78):
        for side in (-1, 1):
            out.append(rect(cx + side * (h + 1) - 8, top + l * fy - 15, 16, 30, 6, fill=TYRE,
                            stroke=mix(TYRE, INK, 0.5), stroke_width=line * 0.6))
    pts = _top_outline(cx, top, w, l, shape["nose"], shape["tail"])
    trim = trim_colour(tier)
    out.append(path(rounded_polygon(pts, [14, 14, 10, 10, 12, 12, 10, 10]),
                    fill=paint_fill(svg, paint, tier, vertical=False, span=(top, top + l) if tier >= 3 else None),
                    stroke=trim or st.outline(paint),
                    stroke_width=line * (1.2 if trim else 1.0)))
    # Side sheen.
    out.append(rect(cx - h + 6, top + l * 0.18, 6, l * 0.64, 3, fill=WHITE, opacity=0.4 if tier >= 2 else 0.28))
    out.append(rect(cx + h - 12, top + l * 0.18, 6, l * 0.64, 3, fill=st.shade(paint, 0.3), opacity=0.4))

    if shape.get("bed"):
        y0, y1 = top + l * 0.54, top + l * 0.95
        out.append(rect(cx - h + 8, y0, w - 16, y1 - y0, 8, fill=st.shade(paint, 0.4), stroke=st.outline(paint),
                        stroke_width=line * 0.6))
        for i in range(3):
            out.append(rect(cx - h + 14, y0 + 10 + i * (y1 - y0 - 20) / 2 - 2, w - 28, 4, 2,
                            fill=st.shade(paint, 0.55)))

    # Stripes from tier 1, flames from tier 3.
    if tier >= 1:
        stripe = WHITE if tier < 3 else lighten(YELLOW, 0.3)
        for dx in (-9, 9):
            out.append(rect(cx + dx - 4, top + 6, 8, l - 12, 4, fill=stripe, opacity=0.85))
    if tier == 3:
        half = h - shape["nose"] - 4
        out += flame_decal(svg, (cx - half, top + 8), (cx + half, top + 8), 5, l * 0.26, vertical=True)
    if tier >= 4:
        out.append(group([lightning_decal(cx, top + l * 0.16, 52)], rotate(90, cx, top + l * 0.16)))

    # Glass: windshield, roof, rear window.
    s0, s1 = shape["shield"]
    r0, r1 = shape["roof"]
    w0, w1 = shape["rear"]
    inset = 9
    shield = [(cx - h + inset + 6, top + l * s0), (cx + h - inset - 6, top + l * s0),
              (cx + h - inset, top + l * s1), (cx - h + inset, top + l * s1)]
    glass = svg.linear([(0, GLASS_TOP), (1, GLASS_BOTTOM)])
    out.append(path(rounded_polygon(shield, 5), fill=glass, stroke=st.outline(paint), stroke_width=line * 0.7))
    out.append(polygon([(cx - h + inset + 10, top + l * s0 + 3), (cx - h + inset + 22, top + l * s0 + 3),
                        (cx - h + inset + 12, top + l * s1 - 3), (cx - h + inset + 2, top + l * s1 - 3)],
                       fill=WHITE, opacity=0.55))
    roof = [(cx - h + inset, top + l * r0), (cx + h - inset, top + l * r0),
            (cx + h - inset, top + l * r1), (cx - h + inset, top + l * r1)]
    if tier >= 3:
        roof_paint = paint_fill(svg, lighten(paint, 0.15), tier, span=(top, top + l))
    else:
        roof_paint = svg.linear([(0, lighten(paint, 0.35)), (1, paint)], 0, 0, 1, 0)
    out.append(path(rounded_polygon(roof, 8), fill=roof_paint,
                    stroke=st.outline(paint), stroke_width=line * 0.6))
    out.append(rect(cx - h + inset + 4, top + l * r0 + 5, 8, (r1 - r0) * l - 10, 4, fill=WHITE, opacity=0.35))
    rear = [(cx - h + inset, top + l * w0), (cx + h - inset, top + l * w0),
            (cx + h - inset - 5, top + l * w1), (cx - h + inset + 5, top + l * w1)]
    out.append(path(rounded_polygon(rear, 4), fill=glass, stroke=st.outline(paint), stroke_width=line * 0.6))
    if shape.get("rack"):
        for i in range(3):
            y = top + l * (r0 + (r1 - r0) * (0.25 + 0.25 * i))
            out.append(rect(cx - h + inset + 2, y - 2, w - 2 * inset - 4, 4, 2, fill=SILVER,
                            stroke=st.outline(SILVER), stroke_width=0.8))
    if shape.get("scoop"):
        out.append(rect(cx - 10, top + l * 0.12, 20, l * 0.14, 5, fill=st.shade(paint, 0.45), stroke=st.outline(paint),
                        stroke_width=line * 0.5))
    if shape.get("intake"):
        for side in (-1, 1):
            out.append(path(rounded_polygon([(cx + side * (h - 4), top + l * 0.5), (cx + side * (h - 14), top + l * 0.54),
                                             (cx + side * (h - 14), top + l * 0.66), (cx + side * (h - 4), top + l * 0.7)], 3),
                            fill=st.shade(paint, 0.55)))

    # Lights.
    for side in (-1, 1):
        out.append(ellipse(cx + side * (h - shape["nose"] - 8), top + 7, 8, 4.5, fill="#FFF6C2",
                           stroke=st.outline(paint), stroke_width=line * 0.5))
        out.append(rect(cx + side * (h - shape["tail"] - 10) - 7, top + l - 7, 14, 5, 2.5, fill=RED,
                        stroke=st.outline(RED), stroke_width=line * 0.4))
    if tier >= 2 and not shape.get("bed"):
        wing = st.shade(paint, 0.3) if tier < 4 else GOLD
        out.append(rect(cx - h - 2, top + l - 20, w + 4, 11, 5, fill=wing, stroke=st.outline(paint),
                        stroke_width=line * 0.7))
    if tier >= 4 and extras:
        out.append(st.sparkle(cx + h - 6, top + l * 0.12, 9))
    return out


def top_car(level):
    style, tier, paint, growth = level_look(level)
    shape = dict(TOP[style])
    svg = Svg(120, 220)
    k = 0.86 + 0.14 * (growth - 0.8) / 0.2
    top = 110 - shape["l"] / 2
    out = top_car_elements(svg, shape, paint, tier, 60, top, 3.2 / k)
    svg.add(group(out, f"{translate(60 - 60 * k, 110 - 110 * k)} {scale(k)}"))
    return svg


# ---------------------------------------------------------------------------------------------
# Enemies: top-down, nose DOWN (they drive toward the player). Darker paints, armour and
# cargo tell them apart from the player's shiny car.


def _enemy_svg(width, height, elements):
    svg = Svg(width, height)
    svg.add(group(elements(svg), rotate(180, width / 2, height / 2)))
    return svg


def _plain_enemy(shape, paint, armour=False, spikes=False, hazard=False):
    def draw(svg):
        out = top_car_elements(svg, shape, paint, 0, 60, 110 - shape["l"] / 2, 3.4, extras=False)
        l, h, top = shape["l"], shape["w"] / 2, 110 - shape["l"] / 2
        if armour:
            plate = "#5C6178"
            out.append(rect(60 - h + 4, top + 2, shape["w"] - 8, 20, 8, fill=st.fill_gradient(svg, plate, 0.3, 0.1),
                            stroke=st.outline(plate), stroke_width=2.5))
            for x in (60 - h + 14, 60, 60 + h - 14):
                out.append(circle(x, top + 12, 3, fill=lighten(plate, 0.5)))
        if spikes:
            for side in (-1, 1):
                for i in range(3):
                    y = top + l * (0.3 + 0.18 * i)
                    out.append(polygon([(60 + side * h, y - 7), (60 + side * (h + 12), y), (60 + side * h, y + 7)],
                                       fill=SILVER, stroke=st.outline(SILVER), stroke_width=1.5))
        if hazard:
            # A bomb strapped into the bed, behind hazard stripes.
            y0, y1 = top + l * 0.56, top + l * 0.93
            out.append(rect(60 - h + 9, y0, shape["w"] - 18, y1 - y0, 8, fill=YELLOW, stroke=st.outline(YELLOW),
                            stroke_width=2.5))
            for i in range(4):
                x = 60 - h + 16 + i * (shape["w"] - 36) / 3.4
                out.append(polygon([(x - 4, y1 - 3), (x + 6, y0 + 3), (x + 15, y0 + 3), (x + 5, y1 - 3)], fill=INK,
                                   opacity=0.75))
            by = (y0 + y1) / 2
            out.append(circle(60, by, 22, fill=st.fill_gradient(svg, "#3B3F5C", 0.4, 0.1),
                              stroke=st.outline("#3B3F5C"), stroke_width=3))
            out.append(rect(52, by - 30, 16, 10, 3, fill="#6B7090", stroke=st.outline("#6B7090"), stroke_width=2))
            out.append(path(f"M60 {num(by - 30)}q4 -10 14 -8", fill="none", stroke="#C9A36A", stroke_width=3))
            out.append(st.sparkle(76, by - 38, 7, YELLOW))
            out.append(st.gloss(52, by - 9, 7, 4, 0.5, -30))
        return out
    return draw


def _truck_enemy(paint, cargo):
    """A carrier truck: cab in front (bottom of the sprite once turned), cargo bed behind."""
    def draw(svg):
        shape = dict(w=94, l=196, nose=8, tail=3, shield=(0.10, 0.2), roof=(0.2, 0.32), rear=(0.32, 0.35))
        out = top_car_elements(svg, shape, paint, 0, 60, 12, 3.4, extras=False)
        y0, y1 = 12 + 196 * 0.40, 12 + 196 * 0.95
        out.append(rect(60 - 43, y0, 86, y1 - y0, 10, fill=st.fill_gradient(svg, st.shade(paint, 0.25), 0.1, 0.1),
                        stroke=st.outline(paint), stroke_width=3))
        cy = (y0 + y1) / 2
        out += cargo(svg, 60, cy)
        return out
    return draw


def _cargo_coins(svg, cx, cy):
    return [*st.coin(svg, cx - 18, cy + 24, 16), *st.coin(svg, cx + 18, cy + 20, 16), *st.coin(svg, cx, cy - 8, 18),
            *st.coin(svg, cx - 16, cy - 36, 14), *st.coin(svg, cx + 18, cy - 32, 14)]


def _cargo_gems(svg, cx, cy):
    return [*st.diamond(svg, cx - 18, cy + 20, 34), *st.diamond(svg, cx + 18, cy + 20, 34),
            *st.diamond(svg, cx, cy - 12, 40), *st.diamond(svg, cx, cy - 44, 30)]


def _cargo_box(colour, ribbon, golden=False):
    def cargo(svg, cx, cy):
        out = []
        if golden:
            out.append(circle(cx, cy, 44, fill=svg.radial([(0, "#FFF3B0", 0.8), (1, "#FFF3B0", 0)])))
        # Seen from above: a square lid with a ribbon cross and a bow.
        out.append(rect(cx - 32, cy - 32, 64, 64, 10, fill=st.fill_gradient(svg, colour, 0.3, 0.15),
                        stroke=st.outline(colour), stroke_width=3))
        out.append(rect(cx - 7, cy - 32, 14, 64, 0, fill=ribbon))
        out.append(rect(cx - 32, cy - 7, 64, 14, 0, fill=ribbon))
        for angle in (35, 145, 215, 325):
            out.append(group([ellipse(cx + 13, cy, 13, 7, fill=ribbon, stroke=st.outline(ribbon), stroke_width=2)],
                             rotate(angle, cx, cy)))
        out.append(circle(cx, cy, 7, fill=lighten(ribbon, 0.2), stroke=st.outline(ribbon), stroke_width=2))
        if golden:
            out.append(st.sparkle(cx + 26, cy - 26, 8))
        return out
    return cargo


def _boss(paint, accent, tank=False):
    """A big armoured boss, 300 x 420: twin guns, plated hull, glowing core."""
    def draw(svg):
        cx, top, w, l = 150, 30, 240, 360
        h = w / 2
        out = [rect(cx - h + 10, top + 14, w, l, 40, fill=INK, opacity=0.25)]
        tread = "#3A3E56"
        for side in (-1, 1):
            x = cx + side * (h - 14) - 26
            out.append(rect(x, top + 20, 52, l - 40, 18, fill=tread, stroke=mix(tread, INK, 0.5), stroke_width=4))
            for i in range(12 if tank else 4):
                y = top + 36 + i * ((l - 72) / (11 if tank else 3))
                out.append(rect(x + 6, y - 5 if tank else y - 22, 40, 10 if tank else 44, 5,
                                fill=lighten(tread, 0.15)))
        hull = [(cx - h + 34, top), (cx + h - 34, top), (cx + h - 10, top + 60), (cx + h - 10, top + l - 50),
                (cx + h - 40, top + l), (cx - h + 40, top + l), (cx - h + 10, top + l - 50), (cx - h + 10, top + 60)]
        out.append(path(rounded_polygon(hull, 26), fill=st.fill_gradient(svg, paint, 0.25, 0.2),
                        stroke=st.outline(paint), stroke_width=6))
        out.append(path(rounded_polygon([(cx - 70, top + 40), (cx + 70, top + 40), (cx + 84, top + 150),
                                         (cx - 84, top + 150)], 18), fill=st.shade(paint, 0.2),
                        stroke=st.outline(paint), stroke_width=4))
        # Plates with rivets.
        for y in (top + 180, top + 250):
            out.append(rect(cx - 90, y, 180, 52, 14, fill=st.fill_gradient(svg, lighten(paint, 0.08), 0.3, 0.1),
                            stroke=st.outline(paint), stroke_width=4))
            for x in (cx - 76, cx + 76):
                out.append(circle(x, y + 26, 5, fill=lighten(paint, 0.5)))
        # Core.
        core = svg.radial([(0, WHITE), (0.35, lighten(accent, 0.3)), (1, accent)])
        out.append(circle(cx, top + 96, 34, fill=core, stroke=st.outline(accent), stroke_width=5))
        out.append(circle(cx, top + 96, 50, fill="none", stroke=accent, stroke_width=4, opacity=0.5))
        # Twin guns pointing forward (down once turned).
        for side in (-1, 1):
            gx = cx + side * 74
            out.append(rect(gx - 12, top - 26 + 40, 24, 70, 8, fill=st.fill_gradient(svg, "#5C6178", 0.35, 0.1),
                            stroke=st.outline("#5C6178"), stroke_width=4))
            out.append(rect(gx - 15, top + 10, 30, 12, 6, fill="#3A3E56"))
            out.append(circle(gx, top + 84, 24, fill=st.fill_gradient(svg, "#5C6178", 0.35, 0.1),
                              stroke=st.outline("#5C6178"), stroke_width=4))
        # Armoured cockpit glass behind the guns.
        out.append(path(rounded_polygon([(cx - 40, top + 134), (cx + 40, top + 134), (cx + 30, top + 164),
                                         (cx - 30, top + 164)], 8), fill=svg.linear([(0, GLASS_TOP), (1, GLASS_BOTTOM)]),
                        stroke=st.outline(paint), stroke_width=4))
        # A spiked ram across the front, headlights, exhausts at the back.
        out.append(rect(cx - h + 30, top - 6, w - 60, 22, 10, fill=st.fill_gradient(svg, "#7A8099", 0.35, 0.1),
                        stroke=st.outline("#7A8099"), stroke_width=4))
        for i in range(5):
            x = cx - 80 + i * 40
            out.append(polygon([(x - 9, top - 4), (x, top - 24), (x + 9, top - 4)], fill=SILVER,
                               stroke=st.outline(SILVER), stroke_width=2.5))
        for side in (-1, 1):
            out.append(ellipse(cx + side * 34, top + 26, 15, 7, fill="#FFE27A", stroke=st.outline(paint), stroke_width=3))
            out.append(rect(cx + side * 60 - 10, top + l - 10, 20, 22, 6, fill="#5C6178",
                            stroke=st.outline("#5C6178"), stroke_width=3))
        out.append(rect(cx - h + 22, top + 70, 10, l - 140, 5, fill=WHITE, opacity=0.22))
        return out
    return draw


ENEMIES = [
    ("enemy_01", "normal car, grey-blue sedan", 120, 220, lambda: _plain_enemy(TOP[2], "#7C8BB0")),
    ("enemy_02", "normal car, olive hatchback", 120, 220, lambda: _plain_enemy(TOP[1], "#8FA35A")),
    ("enemy_03", "normal car, brown van", 120, 220, lambda: _plain_enemy(TOP[4], "#B07A56")),
    ("enemy_04", "offensive car, armoured red", 120, 220, lambda: _plain_enemy(TOP[6], "#C9404F", armour=True)),
    ("enemy_05", "offensive car, spiked purple", 120, 220,
     lambda: _plain_enemy(TOP[5], "#7A4CC2", armour=True, spikes=True)),
    ("enemy_06", "explode car, orange with a bomb on its back", 120, 220,
     lambda: _plain_enemy(TOP[3], "#FF7A2E", hazard=True)),
    ("enemy_07", "boss, red armoured truck (big)", 300, 420, lambda: _boss("#B8334A", "#FF6B3D")),
    ("enemy_08", "boss, purple tank (big)", 300, 420, lambda: _boss("#5B3FA8", "#3CCBF6", tank=True)),
    ("enemy_09", "coin car, truck loaded with coins", 120, 220, lambda: _truck_enemy("#E0A526", _cargo_coins)),
    ("enemy_10", "diamond car, truck loaded with diamonds", 120, 220, lambda: _truck_enemy("#2E9BD6", _cargo_gems)),
    ("enemy_11", "normal box car, truck carrying a gift box", 120, 220,
     lambda: _truck_enemy("#4D6FD8", _cargo_box(st.BLUE, YELLOW))),
    ("enemy_12", "gold box car, truck carrying a golden box", 120, 220,
     lambda: _truck_enemy("#B8862C", _cargo_box(GOLD, RED, golden=True))),
]


def build(reg):
    sec = "Cars"
    reg.note(sec, "Level L: body style (L-1) % 8 (bubble, hatch, sedan, pickup, SUV, coupe, muscle, supercar), "
                  "finish tier (L-1) // 8 (plain, stripes, metallic + spoiler, candy + flames, chameleon + gold "
                  "trim + under-glow). Board cars face right and stand on the bottom of their 220x220 box (ground "
                  "line y = 184); fight cars point up, centred in 120x220.")
    for level in range(1, LEVELS + 1):
        style, tier, _, _ = level_look(level)
        name = f"car_{level:02d}"
        what = f"level {level}: {SIDE[style]['name']}, tier {tier}"
        reg.add(f"UIAssets/Sprites/Cars/{name}", side_car(level), f"board car, {what}", sec)
    for level in range(1, LEVELS + 1):
        style, tier, _, _ = level_look(level)
        name = f"car_{level:02d}"
        reg.add(f"UIAssets/Sprites/FightCars/{name}", top_car(level),
                f"fight car (top view, nose up), level {level}: {SIDE[style]['name']}, tier {tier}", sec)
    esec = "Enemies"
    reg.note(esec, "Top view, nose DOWN (they drive toward the player). The look ids are the file names; the "
                   "enemy table picks them by `ResourceIds`. Bosses are 300x420 (3 x 4.2 units at scale 1).")
    for name, what, w, h, factory in ENEMIES:
        reg.add(f"UIAssets/Sprites/FightCars/{name}", _enemy_svg(w, h, factory()), what, esec)
