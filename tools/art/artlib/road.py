"""Road tiles of the fight: 1080 x 5120 px, one tile = 10.8 x 51.2 units, seamless top to bottom.

Every tile shares the same road, kerbs, lane marks and verge ground at its top and bottom
edges, and every repeating mark has a period that divides the tile height, so any tile can
follow any other of its mode. Scenery (trees, houses, cacti) is kept clear of the edges.

Level fights use the green countryside (three sceneries); the distance mode uses the desert
highway (two sceneries) with yellow lane marks, so the two modes are told apart at a glance.
"""

import math
import random

from .svg import Svg, circle, ellipse, group, lighten, path, polygon, rect, rounded_polygon, num
from . import style as st
from .style import INK, ORANGE, PINK, RED, WHITE, YELLOW

W, H = 1080, 5120
ROAD_LEFT, ROAD_RIGHT = 140, 940
LANES = 4
DASH_PERIOD = 320  # 16 dashes per tile
KERB_PERIOD = 160  # 32 kerb blocks per tile
MARGIN = 90        # scenery stays this far from the top and bottom edges

COUNTRY = dict(ground="#7CCF4F", ground_dark="#5FB43C", asphalt="#5E6680", asphalt_light="#6C7591",
               mark=WHITE, kerb=(RED, WHITE))
DESERT = dict(ground="#F2CF86", ground_dark="#E3B266", asphalt="#6A6478", asphalt_light="#78718A",
              mark="#FFD23F", kerb=(ORANGE, WHITE))


def _base(svg, theme, rng):
    out = [rect(0, 0, W, H, 0, fill=theme["ground"])]
    # Ground texture: soft darker patches on the verges.
    for side in (0, 1):
        for _ in range(26):
            x = rng.uniform(10, ROAD_LEFT - 40) if side == 0 else rng.uniform(ROAD_RIGHT + 40, W - 10)
            y = rng.uniform(MARGIN, H - MARGIN)
            out.append(ellipse(x, y, rng.uniform(26, 60), rng.uniform(14, 30), fill=theme["ground_dark"], opacity=0.45))
    # Asphalt with a slightly lighter crown in the middle.
    out.append(rect(ROAD_LEFT, 0, ROAD_RIGHT - ROAD_LEFT, H, 0,
                    fill=svg.linear([(0, theme["asphalt"]), (0.5, theme["asphalt_light"]), (1, theme["asphalt"])],
                                    0, 0, 1, 0)))
    for _ in range(60):
        x = rng.uniform(ROAD_LEFT + 30, ROAD_RIGHT - 30)
        y = rng.uniform(MARGIN, H - MARGIN)
        out.append(ellipse(x, y, rng.uniform(10, 40), rng.uniform(6, 18), fill=INK, opacity=0.07))
    # Kerbs: alternating blocks along both road edges.
    a, b = theme["kerb"]
    for side_x in (ROAD_LEFT - 22, ROAD_RIGHT):
        out.append(rect(side_x, 0, 22, H, 0, fill=b))
        for y in range(0, H, KERB_PERIOD):
            out.append(rect(side_x, y, 22, KERB_PERIOD / 2, 0, fill=a))
        out.append(rect(side_x + (22 if side_x < ROAD_LEFT else -6), 0, 6, H, 0, fill=INK, opacity=0.18))
    # Edge lines and lane dashes.
    for x in (ROAD_LEFT + 14, ROAD_RIGHT - 24):
        out.append(rect(x, 0, 10, H, 0, fill=theme["mark"], opacity=0.9))
    lane = (ROAD_RIGHT - ROAD_LEFT) / LANES
    for i in range(1, LANES):
        x = ROAD_LEFT + i * lane - 7
        for y in range(0, H, DASH_PERIOD):
            out.append(rect(x, y + DASH_PERIOD / 4, 14, DASH_PERIOD / 2, 7, fill=theme["mark"], opacity=0.9))
    return out


def _verge_slots(rng, count, spacing=180):
    """Spread scenery positions along both verges, away from the tile edges."""
    slots = []
    for side in (0, 1):
        y = MARGIN + rng.uniform(0, spacing)
        while y < H - MARGIN and len([s for s in slots if s[0] == side]) < count:
            x = rng.uniform(30, ROAD_LEFT - 56) if side == 0 else rng.uniform(ROAD_RIGHT + 56, W - 30)
            slots.append((side, x, y))
            y += spacing * rng.uniform(0.8, 1.4)
    return slots


def _fit(side, x, extent):
    """Keep a piece of half-width `extent` on its verge, clear of the kerb and the tile edge."""
    lo, hi = (4, ROAD_LEFT - 26) if side == 0 else (ROAD_RIGHT + 26, W - 4)
    if hi - lo < 2 * extent:
        return (lo + hi) / 2
    return min(max(x, lo + extent), hi - extent)


# Scenery pieces, seen from above. Each fits within about 80 px of its centre.


def tree(svg, x, y, r, colour="#4CB548"):
    return [circle(x + r * 0.25, y + r * 0.3, r, fill=INK, opacity=0.2),
            circle(x, y, r, fill=svg.radial([(0, lighten(colour, 0.35)), (1, st.shade(colour, 0.15))], 0.4, 0.35, 0.7),
                   stroke=st.shade(colour, 0.4), stroke_width=4),
            circle(x - r * 0.35, y - r * 0.1, r * 0.45, fill=lighten(colour, 0.25), opacity=0.5),
            circle(x + r * 0.2, y - r * 0.4, r * 0.3, fill=lighten(colour, 0.35), opacity=0.5)]


def bush(svg, x, y, r):
    colour = "#5CC24A"
    return [ellipse(x + 6, y + 8, r * 1.3, r * 0.8, fill=INK, opacity=0.18)] + [
        circle(x + dx * r, y + dy * r, r * 0.6, fill=colour, stroke=st.shade(colour, 0.35), stroke_width=3)
        for dx, dy in ((-0.5, 0.1), (0.5, 0.1), (0, -0.3))]


def flowers(x, y, rng):
    out = []
    for _ in range(6):
        fx, fy = x + rng.uniform(-30, 30), y + rng.uniform(-30, 30)
        colour = rng.choice([PINK, YELLOW, WHITE, "#FF7A7A", "#B98AF2"])
        out.append(circle(fx, fy, 7, fill=colour, stroke=st.shade(colour, 0.3), stroke_width=1.5))
        out.append(circle(fx, fy, 2.5, fill=YELLOW if colour != YELLOW else ORANGE))
    return out


def rock(svg, x, y, r, colour="#A7AEC2"):
    pts = [(x - r, y + r * 0.2), (x - r * 0.6, y - r * 0.7), (x + r * 0.3, y - r * 0.9), (x + r, y - r * 0.1),
           (x + r * 0.7, y + r * 0.7), (x - r * 0.4, y + r * 0.8)]
    return [ellipse(x + 4, y + r * 0.6, r, r * 0.4, fill=INK, opacity=0.18),
            path(rounded_polygon(pts, r * 0.3), fill=st.fill_gradient(svg, colour, 0.35, 0.2),
                 stroke=st.outline(colour), stroke_width=3)]


def house(svg, x, y, rng):
    roof = rng.choice(["#FF6B5A", "#4E8BFF", "#FFB833", "#9B6BE8"])
    w, h = 88, 76
    return [rect(x - w / 2 + 8, y - h / 2 + 10, w, h, 8, fill=INK, opacity=0.22),
            rect(x - w / 2, y - h / 2, w, h, 8, fill=roof, stroke=st.outline(roof), stroke_width=4),
            polygon([(x - w / 2, y - h / 2), (x + w / 2, y - h / 2), (x, y)], fill=lighten(roof, 0.2)),
            polygon([(x - w / 2, y + h / 2), (x + w / 2, y + h / 2), (x, y)], fill=st.shade(roof, 0.15)),
            path(f"M{num(x - w / 2)} {num(y - h / 2)}L{num(x + w / 2)} {num(y + h / 2)}M{num(x + w / 2)} "
                 f"{num(y - h / 2)}L{num(x - w / 2)} {num(y + h / 2)}", stroke=st.outline(roof), stroke_width=3),
            rect(x + 14, y - 30, 14, 14, 2, fill="#B6B9C8", stroke=st.outline("#B6B9C8"), stroke_width=2)]


def hay_bale(svg, x, y):
    colour = "#F2C94C"
    return [circle(x + 5, y + 6, 26, fill=INK, opacity=0.18),
            circle(x, y, 26, fill=st.fill_gradient(svg, colour, 0.3, 0.15), stroke=st.outline(colour), stroke_width=3),
            circle(x, y, 16, fill="none", stroke=st.shade(colour, 0.25), stroke_width=3),
            circle(x, y, 6, fill="none", stroke=st.shade(colour, 0.25), stroke_width=3)]


def fence(x, y, length):
    wood = "#C98B55"
    out = [rect(x - 4, y, 8, length, 3, fill=wood, stroke=st.outline(wood), stroke_width=2)]
    for i in range(int(length // 40) + 1):
        out.append(rect(x - 9, y + i * 40 - 4, 18, 8, 3, fill=lighten(wood, 0.15), stroke=st.outline(wood),
                        stroke_width=2))
    return out


def pond(svg, x, y, rx, ry):
    water = "#5CC8F2"
    return [ellipse(x, y, rx + 8, ry + 8, fill="#E9D9A6"),
            ellipse(x, y, rx, ry, fill=svg.radial([(0, lighten(water, 0.4)), (1, water)]), stroke=st.shade(water, 0.3),
                    stroke_width=3),
            ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.35, ry * 0.12, fill=WHITE, opacity=0.5),
            circle(x + rx * 0.4, y + ry * 0.2, 9, fill="#5CC24A"), circle(x + rx * 0.4 + 4, y + ry * 0.2 - 2, 3,
                                                                          fill=PINK)]


def lamp(x, y):
    return [circle(x, y, 22, fill="#FFF3A0", opacity=0.35), circle(x, y, 10, fill="#FFF6C8", stroke="#8A8FA8",
                                                                   stroke_width=3)]


def cactus(svg, x, y, k):
    colour = "#4CAF6A"
    line = st.shade(colour, 0.4)
    out = [ellipse(x + 10 * k, y + 12 * k, 30 * k, 22 * k, fill=INK, opacity=0.16),
           circle(x, y, 24 * k, fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=line, stroke_width=3)]
    for a in (20, 140, 260):
        ax, ay = x + 24 * k * math.cos(math.radians(a)), y + 24 * k * math.sin(math.radians(a))
        out.append(circle(ax, ay, 12 * k, fill=colour, stroke=line, stroke_width=2.5))
    for a in range(0, 360, 45):
        out.append(path(f"M{num(x)} {num(y)}L{num(x + 16 * k * math.cos(math.radians(a)))} "
                        f"{num(y + 16 * k * math.sin(math.radians(a)))}", stroke=lighten(colour, 0.4),
                        stroke_width=2))
    out.append(circle(x, y - 4 * k, 6 * k, fill=PINK))
    return out


def palm(svg, x, y, rng):
    leaf = "#3FB55A"
    out = [circle(x + 14, y + 16, 40, fill=INK, opacity=0.15)]
    for i in range(7):
        a = i * 360 / 7 + rng.uniform(-10, 10)
        blade = [(0, -6), (38, -11), (54, 0), (38, 11), (0, 6)]
        out.append(group([path(rounded_polygon(blade, 5), fill=lighten(leaf, 0.1 * (i % 2)),
                               stroke=st.shade(leaf, 0.4), stroke_width=3)],
                         f"translate({num(x)} {num(y)}) rotate({num(a)})"))
    out.append(circle(x, y, 10, fill="#A0703C", stroke=st.outline("#A0703C"), stroke_width=2))
    return out


def dune_ripples(x, y, rng):
    return [path(f"M{num(x - 40)} {num(y + i * 14)}q20 -10 40 0t40 0", fill="none", stroke="#D9A85C",
                 stroke_width=3, opacity=0.6) for i in range(3)]


def skull_sign(svg, x, y):
    wood = "#B5794A"
    return [rect(x - 30, y - 18, 60, 36, 6, fill=wood, stroke=st.outline(wood), stroke_width=3),
            rect(x - 22, y - 10, 44, 6, 3, fill=lighten(wood, 0.3)), rect(x - 22, y + 4, 30, 6, 3,
                                                                           fill=lighten(wood, 0.3))]


def scenery_country(svg, kind, rng):
    out = []
    for side, x, y in _verge_slots(rng, 40, 150):
        roll = rng.random()
        if kind == "meadow":
            if roll < 0.5:
                r = rng.uniform(38, 50)
                out += tree(svg, _fit(side, x, r * 0.8), y, r, rng.choice(["#4CB548", "#3FA34A", "#6BC24A"]))
            elif roll < 0.8:
                out += bush(svg, x, y, rng.uniform(22, 30))
            else:
                out += flowers(x, y, rng)
        elif kind == "farm":
            if roll < 0.35:
                out += house(svg, _fit(side, x, 50), y, rng)
            elif roll < 0.6:
                out += hay_bale(svg, x, y)
            elif roll < 0.8:
                out += tree(svg, x, y, rng.uniform(34, 44), "#6BC24A")
            else:
                out += flowers(x, y, rng)
        else:  # park
            if roll < 0.25:
                out += pond(svg, _fit(side, x, 50), y, rng.uniform(32, 40), rng.uniform(50, 64))
            elif roll < 0.5:
                out += tree(svg, x, y, rng.uniform(34, 46), rng.choice(["#4CB548", "#E07BB5", "#F2A93B"]))
            elif roll < 0.75:
                out += flowers(x, y, rng) + flowers(x, y + 30, rng)
            else:
                out += lamp(x, y)
    if kind == "farm":
        for side_x in (ROAD_LEFT - 44, ROAD_RIGHT + 44):
            for start in range(MARGIN + 200, H - MARGIN - 600, 1400):
                out += fence(side_x, start + rng.uniform(0, 200), 360)
    return out


def scenery_desert(svg, kind, rng):
    out = []
    for side, x, y in _verge_slots(rng, 40, 150):
        roll = rng.random()
        if kind == "cactus":
            if roll < 0.4:
                out += cactus(svg, x, y, rng.uniform(0.8, 1.2))
            elif roll < 0.7:
                out += rock(svg, x, y, rng.uniform(18, 34), rng.choice(["#C9A27A", "#B98E64", "#D8B58A"]))
            else:
                out += dune_ripples(x, y, rng)
        else:  # oasis
            if roll < 0.4:
                out += palm(svg, _fit(side, x, 40), y, rng)
            elif roll < 0.55:
                out += pond(svg, _fit(side, x, 46), y, rng.uniform(30, 38), rng.uniform(46, 60))
            elif roll < 0.8:
                out += rock(svg, x, y, rng.uniform(18, 30), "#C9A27A")
            else:
                out += skull_sign(svg, x, y) if rng.random() < 0.3 else dune_ripples(x, y, rng)
    return out


def road_tile(theme, scenery, kind, seed):
    rng = random.Random(seed)
    svg = Svg(W, H)
    svg.add(_base(svg, theme, rng))
    svg.add(scenery(svg, kind, rng))
    return svg


def finish_line():
    """Checkered band across the road with a post on each verge."""
    svg = Svg(W, 160)
    squares = 20
    size = (ROAD_RIGHT - ROAD_LEFT) / squares
    for row in range(2):
        for col in range(squares):
            colour = WHITE if (row + col) % 2 == 0 else "#2B2D45"
            svg.add(rect(ROAD_LEFT + col * size, 40 + row * size, size, size, 0, fill=colour))
    svg.add(rect(ROAD_LEFT, 40, ROAD_RIGHT - ROAD_LEFT, 2 * size, 0, fill="none", stroke="#2B2D45", stroke_width=4))
    for x in (ROAD_LEFT - 70, ROAD_RIGHT + 70):
        svg.add(circle(x + 6, 86, 36, fill=INK, opacity=0.2))
        svg.add(circle(x, 80, 36, fill=st.fill_gradient(svg, RED, 0.35, 0.15), stroke=WHITE, stroke_width=6))
        svg.add(circle(x, 80, 14, fill=YELLOW, stroke=st.outline(YELLOW), stroke_width=3))
    return svg


def lane_mark(colour=WHITE):
    svg = Svg(16, 160)
    svg.add(rect(1, 0, 14, 160, 7, fill=colour, opacity=0.9))
    return svg


def build(reg):
    sec = "Fight: road"
    r = "UIAssets/Sprites/Fight/Road/"
    reg.note(sec, "Road tiles are 1080x5120 px: one tile is the full 10.8-unit width and the road's 51.2-unit "
                  "tile height at 100 px per unit; they repeat seamlessly top to bottom and mix freely within "
                  "their mode. The asphalt runs from x 140 to 940 (8 units, 4 lanes of 2 units, lane centres at "
                  "x 240, 440, 640, 840); the verges are 1.4 units wide. Being vector, a tile may be rasterised "
                  "at half size and drawn at scale 2 to save memory.")
    for i, kind in enumerate(("meadow", "farm", "park"), start=1):
        reg.add(r + f"road_level_{i:02d}", road_tile(COUNTRY, scenery_country, kind, 100 + i),
                f"level-fight road tile {i}: countryside, {kind}", sec)
    for i, kind in enumerate(("cactus", "oasis"), start=1):
        reg.add(r + f"road_distance_{i:02d}", road_tile(DESERT, scenery_desert, kind, 200 + i),
                f"distance-mode road tile {i}: desert highway, {kind}", sec)
    reg.add(r + "finish_line", finish_line(), "finish line across the road (10.8 x 1.6 units)", sec)
    reg.add(r + "lane_mark", lane_mark(), "white lane dash", sec)
    reg.add(r + "lane_mark_yellow", lane_mark(YELLOW), "yellow lane dash (distance mode)", sec)
