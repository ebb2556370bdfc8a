"""Fight sprites: pickups, hazards, bullets, muzzle flashes, hits, explosions and power-up auras.

Direction conventions (the fight's y axis points up):
- player and drone shots are drawn flying UP; enemy shots are drawn flying UP too, and the
  enemy weapon turns them (its muzzle points down);
- guided missiles are drawn pointing DOWN (they come at the player like enemy cars);
- a beam or flame that grows with its scale is drawn from its pivot at the bottom centre upward.
"""

import math
import random

from .svg import (Svg, circle, ellipse, group, lighten, mix, path, polygon, rect, rounded_polygon, smooth_path,
                  star_points, num)
from . import style as st
from .style import BLUE, CYAN, GOLD, GOLD_DEEP, GREEN, INK, ORANGE, PINK, PURPLE, RED, SILVER, WHITE, YELLOW
from . import icons

PROPS = "UIAssets/Sprites/Fight/Props/"
FX = "Effects/"


# ---------------------------------------------------------------------------------------------
# Pickups: a glossy bubble with the power-up's symbol (coins, gems, boxes and bars stand alone).


def bubble(svg, colour, cx=50, cy=50, r=44):
    return [
        circle(cx, cy, r, fill=svg.radial([(0, lighten(colour, 0.55)), (0.75, colour), (1, st.shade(colour, 0.2))],
                                          0.45, 0.4, 0.65),
               stroke=WHITE, stroke_width=5),
        circle(cx, cy, r - 2.5, fill="none", stroke=st.outline(colour), stroke_width=2, opacity=0.6),
        st.gloss(cx - r * 0.3, cy - r * 0.5, r * 0.34, r * 0.16, 0.55, -30),
    ]


def prop_coin():
    svg = Svg(100, 100)
    svg.add(st.coin(svg, 50, 48, 40))
    return svg


def prop_diamond():
    svg = Svg(100, 100)
    svg.add(circle(50, 50, 48, fill=svg.radial([(0, "#C9F6FF", 0.8), (1, "#C9F6FF", 0)])))
    svg.add(st.diamond(svg, 50, 50, 76))
    return svg


def prop_magnet():
    svg = Svg(100, 100)
    svg.add(bubble(svg, BLUE))
    d = "M32 30V54A18 18 0 0 0 68 54V30"
    svg.add(path(d, fill="none", stroke=st.outline(RED), stroke_width=22))
    svg.add(path(d, fill="none", stroke=RED, stroke_width=15))
    svg.add(rect(22, 24, 20, 14, 4, fill=SILVER, stroke=st.outline(SILVER), stroke_width=3))
    svg.add(rect(58, 24, 20, 14, 4, fill=SILVER, stroke=st.outline(SILVER), stroke_width=3))
    svg.add(path("M34 46V54A16 16 0 0 0 44 68", fill="none", stroke=WHITE, stroke_width=4, opacity=0.6))
    return svg


def prop_hp():
    svg = Svg(100, 100)
    svg.add(bubble(svg, GREEN))
    svg.add(st.heart(svg, 50, 52, 56, RED))
    svg.add(rect(42, 46, 16, 5, 2.5, fill=WHITE), rect(47.5, 40.5, 5, 16, 2.5, fill=WHITE))
    return svg


def prop_sprint():
    svg = Svg(100, 100)
    svg.add(bubble(svg, ORANGE))
    flame = [(50, 16), (66, 42), (70, 64), (60, 80), (40, 80), (30, 64), (34, 42)]
    svg.add(path(rounded_polygon(flame, 10), fill=svg.linear([(0, "#FFE45C"), (1, "#FF5A2E")]),
                 stroke=st.outline(RED), stroke_width=3))
    svg.add(path(rounded_polygon([(50, 40), (60, 58), (56, 74), (44, 74), (40, 58)], 6), fill="#FFF6B0"))
    for dx in (-28, 28):
        svg.add(path(f"M{50 + dx} 34L{50 + dx} 62", stroke=WHITE, stroke_width=4, opacity=0.7))
    return svg


def prop_attack_up():
    svg = Svg(100, 100)
    svg.add(bubble(svg, RED))
    for dx in (-14, 0, 14):
        svg.add(rect(50 + dx - 5, 34 - (0 if dx else 8), 10, 30, 5, fill=svg.linear([(0, WHITE), (1, YELLOW)]),
                     stroke=st.outline(YELLOW), stroke_width=2.5))
    svg.add(st.arrow_up(svg, 50, 70, 30, YELLOW))
    return svg


def prop_remove_roadblock():
    svg = Svg(100, 100)
    svg.add(bubble(svg, "#FFB833"))
    svg.add(group(_barrier_piece(svg, 0, 0, 64, 40), "translate(18 34)"))
    svg.add(path("M26 26L74 74M74 26L26 74", stroke=st.outline(RED), stroke_width=14))
    svg.add(path("M26 26L74 74M74 26L26 74", stroke=RED, stroke_width=8))
    return svg


def prop_enemy_disarm():
    svg = Svg(100, 100)
    svg.add(bubble(svg, PURPLE))
    svg.add(group(_missile_body(svg, 0, 0, 1.0), "translate(50 52) rotate(45) scale(0.42) translate(-30 -75)"))
    svg.add(circle(50, 50, 30, fill="none", stroke=st.outline(RED), stroke_width=12))
    svg.add(circle(50, 50, 30, fill="none", stroke=RED, stroke_width=7))
    svg.add(path("M29 29L71 71", stroke=RED, stroke_width=7))
    return svg


def prop_box(golden):
    return icons.gift_box(st.GOLD, RED, golden=True) if golden else icons.gift_box(st.BLUE, YELLOW)


def gold_bar(look):
    """Gold bars from the coin cars, two looks: a single bar and a little stack."""
    svg = Svg(100, 100)
    svg.add(st.shadow(50, 84, 36, 6))

    def bar(x, y, w, h):
        top = [(x + h * 0.35, y), (x + w - h * 0.35, y), (x + w, y + h), (x, y + h)]
        return [path(rounded_polygon(top, 4), fill=svg.linear([(0, "#FFF1A6"), (0.5, GOLD), (1, GOLD_DEEP)]),
                     stroke=st.outline(GOLD_DEEP), stroke_width=3),
                polygon([(x + h * 0.5, y + 3), (x + w * 0.45, y + 3), (x + w * 0.4, y + h * 0.4),
                         (x + h * 0.55, y + h * 0.4)], fill=WHITE, opacity=0.5)]
    if look == 1:
        svg.add(bar(16, 46, 68, 34))
    else:
        svg.add(bar(8, 56, 48, 26), bar(46, 56, 48, 26), bar(26, 32, 48, 26))
    svg.add(st.sparkle(78, 26, 9))
    return svg


# ---------------------------------------------------------------------------------------------
# Hazards


def _missile_body(svg, x, y, k):
    """A missile pointing down, 60 x 150 at k = 1, top-left at (x, y)."""
    body = "#E9EDF5"
    out = [
        path(rounded_polygon([(x + 8, y + 6), (x + 22, y + 24), (x + 22, y + 34), (x + 8, y + 34)], 3), fill=RED,
             stroke=st.outline(RED), stroke_width=3),
        path(rounded_polygon([(x + 52, y + 6), (x + 38, y + 24), (x + 38, y + 34), (x + 52, y + 34)], 3), fill=RED,
             stroke=st.outline(RED), stroke_width=3),
        path(f"M{x + 18} {y + 10}H{x + 42}V{y + 104}Q{x + 30} {y + 146} {x + 18} {y + 104}Z",
             fill=svg.linear([(0, WHITE), (0.5, body), (1, "#AEB6C8")], 0, 0, 1, 0), stroke=st.outline(SILVER),
             stroke_width=3.5),
        path(f"M{x + 18} {y + 96}H{x + 42}Q{x + 40} {y + 128} {x + 30} {y + 140}Q{x + 20} {y + 128} {x + 18} {y + 96}Z",
             fill=RED, stroke=st.outline(RED), stroke_width=3),
        rect(x + 18, y + 52, 24, 8, 0, fill=YELLOW, opacity=0.9),
        path(rounded_polygon([(x + 4, y + 84), (x + 18, y + 70), (x + 18, y + 92), (x + 6, y + 98)], 3), fill=RED,
             stroke=st.outline(RED), stroke_width=3),
        path(rounded_polygon([(x + 56, y + 84), (x + 42, y + 70), (x + 42, y + 92), (x + 54, y + 98)], 3), fill=RED,
             stroke=st.outline(RED), stroke_width=3),
        rect(x + 22, y + 16, 5, 70, 2.5, fill=WHITE, opacity=0.7),
    ]
    # Exhaust flame at the back (the top, since it flies down).
    out.insert(0, path(f"M{x + 20} {y + 12}Q{x + 30} {y - 30} {x + 40} {y + 12}Z", fill="#FFB833", opacity=0.9))
    out.insert(1, path(f"M{x + 24} {y + 12}Q{x + 30} {y - 12} {x + 36} {y + 12}Z", fill="#FFF3A0"))
    return out


def missile():
    svg = Svg(60, 160)
    svg.add(group(_missile_body(svg, 0, 0, 1), "translate(0 16)"))
    return svg


def missile_warning():
    svg = Svg(140, 140)
    colour = RED
    svg.add(circle(70, 74, 66, fill=svg.radial([(0, "#FFB0B0", 0.7), (1, "#FFB0B0", 0)])))
    tri = [(70, 14), (128, 120), (12, 120)]
    svg.add(path(rounded_polygon(tri, 16), fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=WHITE,
                 stroke_width=7))
    svg.add(path(rounded_polygon(tri, 16), fill="none", stroke=st.outline(colour), stroke_width=3))
    svg.add(rect(62, 46, 16, 44, 8, fill=WHITE), circle(70, 104, 8.5, fill=WHITE))
    return svg


def missile_warning_lane():
    svg = Svg(140, 1920)
    svg.add(rect(0, 0, 140, 1920, 0, fill=svg.linear([(0, RED, 0), (0.5, RED, 0.35), (1, RED, 0)], 0, 0, 1, 0)))
    for y in range(40, 1920, 160):
        svg.add(polygon([(40, y), (70, y + 40), (100, y), (100, y + 26), (70, y + 66), (40, y + 26)], fill=WHITE,
                        opacity=0.35))
    return svg


def _barrier_piece(svg, x, y, w, h):
    """A striped road barrier, top-down with a little front face."""
    red, white = RED, WHITE
    out = [rect(x + 3, y + 6, w, h, 10, fill=INK, opacity=0.22),
           rect(x, y, w, h, 10, fill=white, stroke=st.outline(red), stroke_width=3.5)]
    stripes = max(2, int(w / 22))
    for i in range(stripes):
        sx = x + 8 + i * (w - 16) / stripes
        out.append(polygon([(sx, y + h - 4), (sx + 8, y + 4), (sx + 8 + (w - 16) / stripes * 0.5, y + 4),
                            (sx + (w - 16) / stripes * 0.5, y + h - 4)], fill=red))
    out.append(rect(x, y, w, h, 10, fill="none", stroke=st.outline(red), stroke_width=3.5))
    out.append(rect(x + 8, y + 4, w - 16, 5, 2.5, fill=WHITE, opacity=0.6))
    for lx in (x + 10, x + w - 10):
        out.append(circle(lx, y + h / 2, 6, fill="#FFD23F", stroke=st.outline(YELLOW), stroke_width=2))
    return out


def roadblock_piece():
    svg = Svg(150, 90)
    svg.add(_barrier_piece(svg, 6, 10, 136, 66))
    return svg


def roadblock():
    """A whole barricade across two lanes: three pieces with cones at the ends."""
    svg = Svg(480, 130)
    for i in range(3):
        svg.add(_barrier_piece(svg, 40 + i * 136, 26, 128, 66))
    for x in (20, 460):
        svg.add(_cone(svg, x, 64, 0.9))
    return svg


def _cone(svg, cx, cy, k):
    out = [ellipse(cx + 3, cy + 26 * k, 22 * k, 8 * k, fill=INK, opacity=0.22),
           rect(cx - 22 * k, cy + 14 * k, 44 * k, 12 * k, 4 * k, fill=ORANGE, stroke=st.outline(ORANGE),
                stroke_width=2.5),
           path(f"M{num(cx - 8 * k)} {num(cy - 28 * k)}H{num(cx + 8 * k)}L{num(cx + 16 * k)} {num(cy + 16 * k)}"
                f"H{num(cx - 16 * k)}Z", fill=ORANGE, stroke=st.outline(ORANGE), stroke_width=2.5),
           path(f"M{num(cx - 11 * k)} {num(cy - 6 * k)}H{num(cx + 11 * k)}L{num(cx + 13 * k)} {num(cy + 4 * k)}"
                f"H{num(cx - 13 * k)}Z", fill=WHITE)]
    return out


def cone():
    svg = Svg(70, 90)
    svg.add(_cone(svg, 35, 50, 1.2))
    return svg


def road_coin(squash=1.0):
    """A coin standing on the road; squash < 1 gives the frames of a spin."""
    svg = Svg(90, 90)
    svg.add(ellipse(45, 82, 26 * max(squash, 0.3), 5, fill=INK, opacity=0.2))
    svg.add(group(st.coin(svg, 0, 0, 36), f"translate(45 42) scale({num(max(squash, 0.12))} 1)"))
    return svg


# ---------------------------------------------------------------------------------------------
# Shots


def _capsule(svg, w, h, core, glow_colour, tail=0.0):
    """A glowing capsule flying up: white-hot core in a coloured halo."""
    out = [rect(0, 0, w, h, w / 2, fill=svg.radial([(0, glow_colour, 0.8), (1, glow_colour, 0)]))]
    out.append(rect(w * 0.28, h * 0.08, w * 0.44, h * (0.84 - tail), w * 0.22,
                    fill=svg.linear([(0, WHITE), (0.5, core), (1, glow_colour)]),
                    stroke=st.outline(glow_colour), stroke_width=max(1.0, w * 0.04)))
    out.append(rect(w * 0.38, h * 0.12, w * 0.12, h * 0.3, w * 0.06, fill=WHITE, opacity=0.8))
    return out


def capsule_shot(w, h, core, glow_colour):
    svg = Svg(w, h)
    svg.add(_capsule(svg, w, h, core, glow_colour))
    return svg


def orb_shot(size, core, glow_colour):
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, c, fill=svg.radial([(0, glow_colour, 0.9), (1, glow_colour, 0)])))
    svg.add(circle(c, c, c * 0.5, fill=svg.radial([(0, WHITE), (0.6, core), (1, glow_colour)]),
                   stroke=st.outline(glow_colour), stroke_width=max(1.0, size * 0.03)))
    svg.add(circle(c - c * 0.16, c - c * 0.18, c * 0.14, fill=WHITE, opacity=0.8))
    return svg


def flash(size, colour, points=8, inner=0.35, core=WHITE):
    """A muzzle flash or spark: a star burst with a hot centre."""
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, c, fill=svg.radial([(0, colour, 0.7), (1, colour, 0)])))
    pts = star_points(c, c, c * 0.95, c * inner, points)
    svg.add(path(rounded_polygon(pts, c * 0.04), fill=svg.radial([(0, WHITE), (0.45, lighten(colour, 0.4)),
                                                                  (1, colour)]), opacity=0.95))
    svg.add(circle(c, c, c * 0.22, fill=core))
    return svg


def cone_flash(w, h, colour):
    """A forward muzzle cone (shotgun), opening upward from the bottom centre."""
    svg = Svg(w, h)
    pts = [(w / 2, h), (0, h * 0.2), (w * 0.25, 0), (w / 2, h * 0.12), (w * 0.75, 0), (w, h * 0.2)]
    svg.add(path(rounded_polygon(pts, 8), fill=svg.linear([(0, colour, 0), (0.6, lighten(colour, 0.4), 0.8),
                                                           (1, WHITE, 1)]), opacity=0.95))
    svg.add(ellipse(w / 2, h * 0.86, w * 0.16, h * 0.14, fill=WHITE))
    return svg


def burst(size, colours, seed, smoke=True, rays=10):
    """An explosion: a lumpy fireball with a hot core, smoke puffs and flying sparks."""
    rng = random.Random(seed)
    svg = Svg(size, size)
    c = size / 2
    if smoke:
        for i in range(7):
            a = math.radians(i * 51 + rng.uniform(-10, 10))
            d = c * rng.uniform(0.45, 0.6)
            svg.add(circle(c + d * math.cos(a), c + d * math.sin(a), c * rng.uniform(0.22, 0.3),
                           fill="#8C8AA8", opacity=0.55))
    outer, middle, inner = colours
    for radius, colour in ((0.78, outer), (0.58, middle), (0.36, inner)):
        pts = []
        lobes = 9
        for i in range(lobes * 2):
            a = math.radians(i * 180 / lobes + rng.uniform(-6, 6))
            r = c * radius * (1.0 if i % 2 == 0 else 0.78) * rng.uniform(0.92, 1.06)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        svg.add(path(smooth_path(pts, closed=True), fill=colour))
    svg.add(circle(c, c, c * 0.2, fill=WHITE, opacity=0.9))
    for i in range(rays):
        a = rng.uniform(0, math.tau)
        r0, r1 = c * rng.uniform(0.6, 0.75), c * rng.uniform(0.85, 0.98)
        svg.add(path(f"M{num(c + r0 * math.cos(a))} {num(c + r0 * math.sin(a))}"
                     f"L{num(c + r1 * math.cos(a))} {num(c + r1 * math.sin(a))}", stroke="#FFF3A0",
                     stroke_width=size * 0.025))
    return svg


def _lumpy(cx, cy, radius, lobes, rng, depth=0.8):
    pts = []
    for i in range(lobes * 2):
        a = math.radians(i * 180 / lobes + rng.uniform(-6, 6))
        r = radius * (1.0 if i % 2 == 0 else depth) * rng.uniform(0.92, 1.06)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return smooth_path(pts, closed=True)


def explosion_frame(index, count=6, size=200):
    """Frame i of the explosion: a fireball that swells, cools to smoke and thins out."""
    t = index / (count - 1)
    svg = Svg(size, size)
    c = size / 2
    rng = random.Random(40 + index)
    grow = 0.4 + 0.6 * math.sqrt(t)
    fade = 1 - 0.75 * t
    smoke = "#8C8AA8"
    if t > 0.15:
        for i in range(7):
            a = math.radians(i * 51 + rng.uniform(-10, 10))
            d = c * grow * 0.55
            svg.add(circle(c + d * math.cos(a), c + d * math.sin(a), c * grow * rng.uniform(0.26, 0.34), fill=smoke,
                           opacity=0.6 * fade))
    layers = ((0.8, mix("#FF5A2E", smoke, t)), (0.6, mix("#FFB833", smoke, t * 0.95)),
              (0.38, mix("#FFF3A0", "#B9B6CC", t)))
    for radius, colour in layers:
        if t > 0.8 and radius < 0.5:
            continue
        svg.add(path(_lumpy(c, c, c * grow * radius, 9, rng), fill=colour, opacity=min(1.0, fade + 0.2)))
    if t < 0.5:
        svg.add(circle(c, c, c * grow * 0.18 * (1 - t * 1.6), fill=WHITE))
        for i in range(10):
            a = rng.uniform(0, math.tau)
            r0, r1 = c * grow * 0.82, c * min(0.98, grow * 1.05)
            svg.add(path(f"M{num(c + r0 * math.cos(a))} {num(c + r0 * math.sin(a))}"
                         f"L{num(c + r1 * math.cos(a))} {num(c + r1 * math.sin(a))}", stroke="#FFF3A0",
                         stroke_width=size * 0.022))
    return svg


def smoke_puff():
    svg = Svg(120, 120)
    for dx, dy, r in ((-18, 8, 26), (16, 10, 24), (0, -10, 30), (22, -14, 18), (-24, -10, 18)):
        svg.add(circle(60 + dx, 60 + dy, r, fill="#C9C6DA", opacity=0.7))
    svg.add(circle(52, 44, 10, fill=WHITE, opacity=0.5))
    return svg


def lightning_bolt(w, h, colour, seed=7):
    """A jagged bolt from the bottom centre up (the Thunder drone's piercing shot)."""
    rng = random.Random(seed)
    svg = Svg(w, h)
    pts = [(w / 2, h)]
    steps = 7
    for i in range(1, steps):
        pts.append((w / 2 + rng.uniform(-w * 0.28, w * 0.28), h - h * i / steps))
    pts.append((w / 2, 0))
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts)
    svg.add(rect(0, 0, w, h, w / 2, fill=svg.radial([(0, colour, 0.6), (1, colour, 0)])))
    svg.add(path(d, fill="none", stroke=colour, stroke_width=w * 0.32, opacity=0.5))
    svg.add(path(d, fill="none", stroke=lighten(colour, 0.5), stroke_width=w * 0.16))
    svg.add(path(d, fill="none", stroke=WHITE, stroke_width=w * 0.06))
    return svg


def flame_jet(w, h):
    """The flamethrower's jet, 1 unit tall at scale 1, from the nozzle (bottom) up."""
    svg = Svg(w, h)
    outer = [(w / 2, h), (w * 0.3, h * 0.82), (w * 0.08, h * 0.5), (w * 0.16, h * 0.22), (w * 0.3, h * 0.04),
             (w * 0.5, h * 0.14), (w * 0.7, h * 0.02), (w * 0.86, h * 0.24), (w * 0.92, h * 0.5), (w * 0.7, h * 0.82)]
    svg.add(path(smooth_path(outer, closed=True), fill=svg.linear([(0, "#FF4F3A", 0.85), (0.6, "#FF9A3D", 0.95),
                                                                  (1, "#FFE27A", 1)])))
    inner = [(w / 2, h * 0.98), (w * 0.36, h * 0.7), (w * 0.3, h * 0.42), (w * 0.46, h * 0.24), (w * 0.6, h * 0.36),
             (w * 0.66, h * 0.64)]
    svg.add(path(smooth_path(inner, closed=True), fill=svg.linear([(0, "#FFE27A", 0.8), (1, WHITE, 1)])))
    return svg


def pilot_flame():
    svg = Svg(40, 48)
    pts = [(20, 46), (8, 32), (12, 14), (20, 2), (28, 14), (32, 32)]
    svg.add(path(smooth_path(pts, closed=True), fill=svg.linear([(0, "#FF6B3D"), (1, "#FFE27A")])))
    svg.add(ellipse(20, 34, 5, 9, fill=WHITE, opacity=0.8))
    return svg


def emp_field():
    """The EMP shot: a wide crackling arc band (scaled sideways by the drone's EMP width)."""
    svg = Svg(240, 120)
    for r, o, wdt in ((110, 0.35, 26), (100, 0.6, 14), (92, 1.0, 5)):
        svg.add(path(f"M{120 - r} 110Q120 {110 - r * 1.1} {120 + r} 110", fill="none", stroke=lighten(CYAN, 0.2 * (o > 0.9)),
                     stroke_width=wdt, opacity=o))
    rng = random.Random(5)
    for i in range(9):
        x = 30 + i * 22
        y = 110 - 92 * 1.1 * (1 - ((x - 120) / 92) ** 2) * 0.5 - 4
        svg.add(path(f"M{num(x)} {num(y)}l{num(rng.uniform(-6, 6))} -12l6 4l{num(rng.uniform(-6, 6))} -12",
                     fill="none", stroke=WHITE, stroke_width=3, opacity=0.9))
    return svg


def ice_shard():
    svg = Svg(28, 64)
    pts = [(14, 0), (26, 20), (20, 62), (8, 62), (2, 20)]
    svg.add(path(rounded_polygon(pts, 3), fill=svg.linear([(0, WHITE), (1, "#6FD8FF")]), stroke=st.outline(CYAN),
                 stroke_width=2))
    svg.add(polygon([(14, 4), (19, 20), (14, 56), (10, 20)], fill=WHITE, opacity=0.6))
    return svg


def ice_block():
    """The ice over a frozen enemy car (120 x 220 like the car, with a margin)."""
    svg = Svg(150, 250)
    pts = [(20, 18), (70, 6), (128, 20), (142, 90), (134, 200), (96, 244), (30, 236), (8, 160), (10, 70)]
    svg.add(path(rounded_polygon(pts, 10), fill=svg.linear([(0, "#E6FAFF", 0.75), (1, "#7FDFFF", 0.55)]),
                 stroke=WHITE, stroke_width=5))
    for a, b in (((30, 40), (60, 90)), ((100, 30), (120, 80)), ((40, 170), (80, 220)), ((110, 150), (128, 190))):
        svg.add(path(f"M{a[0]} {a[1]}L{b[0]} {b[1]}", stroke=WHITE, stroke_width=5, opacity=0.8))
    svg.add(st.sparkle(112, 46, 12), st.sparkle(40, 200, 9))
    return svg


def rocket_shot():
    svg = Svg(30, 78)
    svg.add(path("M9 60Q15 86 21 60Z", fill="#FFB833", opacity=0.95))
    svg.add(path("M12 60Q15 74 18 60Z", fill="#FFF3A0"))
    svg.add(path("M8 18Q15 -2 22 18V58H8Z", fill=svg.linear([(0, WHITE), (1, "#B7BFD2")], 0, 0, 1, 0),
                 stroke=st.outline(SILVER), stroke_width=2))
    svg.add(path("M8 18Q15 -2 22 18Z", fill=RED, stroke=st.outline(RED), stroke_width=2))
    svg.add(path("M8 44L1 58H8Z", fill=RED, stroke=st.outline(RED), stroke_width=1.5))
    svg.add(path("M22 44L29 58H22Z", fill=RED, stroke=st.outline(RED), stroke_width=1.5))
    return svg


def cannon_shell():
    svg = Svg(40, 60)
    svg.add(ellipse(20, 34, 19, 25, fill=svg.radial([(0, "#FFB833", 0.6), (1, "#FFB833", 0)])))
    svg.add(path("M10 22Q20 -2 30 22V50H10Z", fill=svg.linear([(0, "#8C94B0"), (1, "#3E4462")], 0, 0, 1, 0),
                 stroke=st.outline("#5E6A8F"), stroke_width=2.5))
    svg.add(rect(8, 44, 24, 9, 3, fill=GOLD, stroke=st.outline(GOLD), stroke_width=2))
    svg.add(rect(14, 10, 4, 28, 2, fill=WHITE, opacity=0.5))
    return svg


def cluster_bomb():
    svg = Svg(44, 44)
    svg.add(circle(22, 22, 21, fill=svg.radial([(0, "#FF7AA8", 0.7), (1, "#FF7AA8", 0)])))
    for i in range(8):
        a = math.radians(i * 45)
        svg.add(circle(22 + 14 * math.cos(a), 22 + 14 * math.sin(a), 4, fill="#5A5F7E"))
    svg.add(circle(22, 22, 13, fill=svg.radial([(0, "#8C92B4"), (1, "#3A3E56")], 0.4, 0.35, 0.7),
                   stroke=st.outline("#3A3E56"), stroke_width=2))
    svg.add(circle(22, 22, 4, fill="#FF5A7A"))
    return svg


def pulse_beam():
    """An enemy's beam, drawn from its muzzle (bottom centre) up; the weapon turns it downward."""
    svg = Svg(120, 800)
    svg.add(rect(0, 0, 120, 800, 60, fill=svg.linear([(0, "#C77DFF", 0), (0.5, "#C77DFF", 0.55),
                                                      (1, "#C77DFF", 0)], 0, 0, 1, 0)))
    svg.add(rect(36, 0, 48, 800, 24, fill=svg.linear([(0, "#E2B8FF", 0.3), (0.5, WHITE, 0.95),
                                                      (1, "#E2B8FF", 0.3)], 0, 0, 1, 0)))
    rng = random.Random(11)
    for i in range(12):
        y = 40 + i * 64
        svg.add(path(f"M{num(60 + rng.uniform(-30, 30))} {y}l{num(rng.uniform(-14, 14))} 22l{num(rng.uniform(-14, 14))} 22",
                     fill="none", stroke=WHITE, stroke_width=3, opacity=0.8))
    return svg


def turret(kind):
    """An enemy weapon mount, barrel pointing up in its own frame."""
    svg = Svg(70, 90)
    base = "#5C6178"
    svg.add(circle(35, 58, 26, fill=st.fill_gradient(svg, base, 0.35, 0.15), stroke=st.outline(base), stroke_width=3))
    if kind == "gun":
        svg.add(rect(28, 4, 14, 50, 5, fill=st.fill_gradient(svg, "#3A3E56", 0.3, 0.1, horizontal=True),
                     stroke=st.outline(base), stroke_width=2.5))
        svg.add(rect(25, 2, 20, 10, 4, fill=base))
    elif kind == "launcher":
        for x in (20, 40):
            svg.add(rect(x - 1, 16, 12, 40, 4, fill="#3A3E56", stroke=st.outline(base), stroke_width=2))
            svg.add(circle(x + 5, 18, 5, fill=RED))
    else:
        svg.add(rect(27, 14, 16, 40, 6, fill="#3A3E56", stroke=st.outline(base), stroke_width=2.5))
        svg.add(circle(35, 14, 11, fill=svg.radial([(0, WHITE), (1, "#C77DFF")]), stroke=st.outline(PURPLE),
                       stroke_width=2.5))
    svg.add(circle(35, 58, 9, fill=RED, stroke=st.outline(RED), stroke_width=2))
    return svg


# ---------------------------------------------------------------------------------------------
# Power-up and sprint effects


def magnet_aura():
    svg = Svg(320, 320)
    c = 160
    svg.add(circle(c, c, 156, fill=svg.radial([(0, "#7FB8FF", 0), (0.7, "#7FB8FF", 0.15), (1, "#7FB8FF", 0.4)])))
    for r, o in ((150, 0.8), (118, 0.55), (86, 0.35)):
        for i in range(6):
            a0 = i * 60 + 8
            svg.add(path(f"M{num(c + r * math.cos(math.radians(a0)))} {num(c + r * math.sin(math.radians(a0)))}"
                         f"A{r} {r} 0 0 1 {num(c + r * math.cos(math.radians(a0 + 40)))} "
                         f"{num(c + r * math.sin(math.radians(a0 + 40)))}",
                         fill="none", stroke=RED if i % 2 else BLUE, stroke_width=6, opacity=o))
    return svg


def _attack_aura_shapes(svg, w, h):
    cx, cy = w / 2, h / 2
    rng = random.Random(w * 7 + h)
    pts = []
    lobes = 14
    for i in range(lobes * 2):
        a = math.radians(i * 180 / lobes - 90)
        r = 1.0 if i % 2 == 0 else 0.82
        r *= rng.uniform(0.94, 1.0) * (1.08 if math.sin(a) < -0.3 else 1.0)
        pts.append((cx + (w / 2 - 4) * r * math.cos(a), cy + (h / 2 - 4) * r * math.sin(a)))
    out = [path(smooth_path(pts, closed=True), fill=svg.radial([(0, "#FF9A3D", 0), (0.7, "#FF9A3D", 0),
                                                                (0.88, "#FFB833", 0.6), (1, "#FFF3A0", 0.9)]))]
    for i in range(6):
        a = math.radians(-90 + (i - 2.5) * 22)
        x, y = cx + w * 0.42 * math.cos(a), cy + h * 0.44 * math.sin(a)
        out.append(group([polygon([(0, 0), (6, 14), (0, 28), (-6, 14)], fill="#FFF3A0", opacity=0.85)],
                         f"translate({num(x)} {num(y)}) rotate({num(math.degrees(a) + 90)})"))
    return out


def attack_aura(w, h):
    """A red-orange flame aura around the car."""
    svg = Svg(w, h)
    svg.add(_attack_aura_shapes(svg, w, h))
    return svg


def recover_sparkle():
    svg = Svg(260, 300)
    svg.add(ellipse(130, 170, 124, 124, fill=svg.radial([(0, "#9BFFB0", 0.1), (0.8, "#9BFFB0", 0.35),
                                                         (1, "#9BFFB0", 0)])))
    rng = random.Random(3)
    for i in range(9):
        x, y = rng.uniform(30, 230), rng.uniform(30, 270)
        s = rng.uniform(10, 18)
        svg.add(rect(x - s, y - s * 0.32, 2 * s, s * 0.64, s * 0.3, fill=GREEN, stroke=WHITE, stroke_width=2.5))
        svg.add(rect(x - s * 0.32, y - s, s * 0.64, 2 * s, s * 0.3, fill=GREEN, stroke=WHITE, stroke_width=2.5))
        svg.add(rect(x - s + 2, y - s * 0.32 + 2, 2 * s - 4, s * 0.64 - 4, s * 0.2, fill=GREEN))
    for i in range(6):
        svg.add(st.sparkle(rng.uniform(30, 230), rng.uniform(30, 270), rng.uniform(6, 11)))
    return svg


def speed_lines():
    """Screen-wide sprint streaks (1080 x 1920), mostly along the sides."""
    svg = Svg(1080, 1920)
    rng = random.Random(21)
    for i in range(46):
        side = rng.random()
        x = rng.uniform(10, 300) if side < 0.5 else rng.uniform(780, 1070)
        if rng.random() < 0.15:
            x = rng.uniform(320, 760)
        y = rng.uniform(-100, 1900)
        length = rng.uniform(180, 520)
        width = rng.uniform(4, 12)
        svg.add(rect(x - width / 2, y, width, length, width / 2, fill=svg.linear(
            [(0, WHITE, 0), (0.5, WHITE, rng.uniform(0.35, 0.7)), (1, WHITE, 0)])))
    return svg


FIRE = ("#FF5A2E", "#FFB833", "#FFF3A0")


def _exhaust(svg, x, y, w, h, colours=FIRE):
    """A booster flame in the box (x, y, w, h), trailing DOWN from the box's top centre."""
    outer = [(x + w * 0.2, y), (x + w * 0.8, y), (x + w * 0.95, y + h * 0.3), (x + w * 0.6, y + h * 0.72),
             (x + w * 0.5, y + h), (x + w * 0.4, y + h * 0.72), (x + w * 0.05, y + h * 0.3)]
    inner = [(x + w * 0.32, y), (x + w * 0.68, y), (x + w * 0.7, y + h * 0.25), (x + w * 0.5, y + h * 0.6),
             (x + w * 0.3, y + h * 0.25)]
    return [path(smooth_path(outer, closed=True), fill=svg.linear([(0, colours[1], 1), (0.6, colours[0], 0.8),
                                                                  (1, colours[0], 0)])),
            path(smooth_path(inner, closed=True), fill=svg.linear([(0, WHITE, 1), (1, colours[2], 0.3)]))]


def exhaust_flame(w, h):
    """A booster flame trailing DOWN from its top centre (behind a car that drives up)."""
    svg = Svg(w, h)
    svg.add(_exhaust(svg, 0, 0, w, h))
    return svg


def side_streaks():
    svg = Svg(200, 300)
    for x, y, l in ((10, 40, 200), (30, 90, 180), (170, 50, 210), (188, 110, 170), (100, 230, 70)):
        svg.add(rect(x - 3, y, 6, l, 3, fill=svg.linear([(0, WHITE, 0.8), (1, WHITE, 0)])))
    return svg


def sprint_shield():
    svg = Svg(260, 340)
    svg.add(ellipse(130, 170, 124, 164, fill=svg.radial([(0, "#9FE8FF", 0), (0.75, "#9FE8FF", 0.18),
                                                         (1, "#E6FAFF", 0.7)])))
    svg.add(ellipse(130, 170, 124, 164, fill="none", stroke=WHITE, stroke_width=4, opacity=0.8))
    svg.add(path("M40 110A110 150 0 0 1 120 26", fill="none", stroke=WHITE, stroke_width=8, opacity=0.7))
    return svg


def charge_glow(size, colour, arcs=4, seed=3):
    """A weapon gathering its charge at the muzzle: a soft glow, a ring and crackling arcs."""
    rng = random.Random(seed)
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, c, fill=svg.radial([(0, WHITE, 0.9), (0.35, lighten(colour, 0.4), 0.7), (1, colour, 0)])))
    svg.add(circle(c, c, c * 0.72, fill="none", stroke=lighten(colour, 0.3), stroke_width=size * 0.05, opacity=0.8))
    for i in range(arcs):
        a = math.radians(i * 360 / arcs + rng.uniform(-20, 20))
        pts = []
        for k in range(4):
            r = c * (0.25 + 0.22 * k)
            d = math.radians(rng.uniform(-14, 14))
            pts.append((c + r * math.cos(a + d), c + r * math.sin(a + d)))
        svg.add(path("M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts), fill="none", stroke=WHITE,
                     stroke_width=size * 0.035, opacity=0.9))
    svg.add(circle(c, c, c * 0.2, fill=WHITE))
    return svg


def drone_attack_auras():
    """The attack-up aura of the drone pair: one aura round each drone, 2.2 units apart."""
    svg = Svg(370, 150)
    for x in (0, 220):
        svg.add(group(_attack_aura_shapes(svg, 150, 150), f"translate({x} 0)"))
    return svg


def drone_boosters():
    """Two small booster flames, one under each drone (drones fly about 1.1 units to each side)."""
    svg = Svg(320, 120)
    for cx in (50, 270):
        svg.add(_exhaust(svg, cx - 25, 6, 50, 110, ("#3C8BFF", "#7FDFFF", WHITE)))
    return svg


# ---------------------------------------------------------------------------------------------
# Board effects


def merge_flash():
    svg = Svg(260, 260)
    svg.add(circle(130, 130, 128, fill=svg.radial([(0, WHITE, 1), (0.3, "#FFF3A0", 0.8), (1, "#FFE27A", 0)])))
    pts = star_points(130, 130, 124, 30, 8)
    svg.add(path(rounded_polygon(pts, 6), fill=WHITE, opacity=0.8))
    for a in (20, 110, 200, 290):
        x, y = 130 + 96 * math.cos(math.radians(a)), 130 + 96 * math.sin(math.radians(a))
        svg.add(st.sparkle(x, y, 14))
    return svg


def open_box_burst():
    svg = Svg(260, 260)
    rng = random.Random(9)
    colours = [RED, YELLOW, BLUE, GREEN, PINK, PURPLE, CYAN, ORANGE]
    svg.add(circle(130, 130, 100, fill=svg.radial([(0, WHITE, 0.9), (1, WHITE, 0)])))
    for i in range(22):
        a = rng.uniform(0, math.tau)
        d = rng.uniform(50, 118)
        x, y = 130 + d * math.cos(a), 130 + d * math.sin(a)
        c = colours[i % len(colours)]
        svg.add(group([rect(-6, -3.5, 12, 7, 2, fill=c)], f"translate({num(x)} {num(y)}) rotate({rng.randint(0, 180)})"))
    for i in range(5):
        a = rng.uniform(0, math.tau)
        svg.add(st.sparkle(130 + 70 * math.cos(a), 130 + 70 * math.sin(a), 12))
    return svg


def can_merge_highlight():
    """The glow over a parking place where the dragged car can merge (240 x 240 like a place)."""
    svg = Svg(240, 240)
    svg.add(rect(6, 6, 228, 222, 42, fill=svg.radial([(0, "#9BFF7A", 0), (0.7, "#9BFF7A", 0.15),
                                                      (1, "#9BFF7A", 0.45)])))
    svg.add(rect(8, 8, 224, 218, 40, fill="none", stroke="#B8FF8A", stroke_width=8))
    svg.add(rect(8, 8, 224, 218, 40, fill="none", stroke=WHITE, stroke_width=3))
    return svg


def earning_up_glow():
    svg = Svg(400, 400)
    svg.add(circle(200, 200, 198, fill=svg.radial([(0, "#FFE27A", 0.6), (1, "#FFE27A", 0)])))
    rng = random.Random(13)
    for i in range(14):
        a, d = rng.uniform(0, math.tau), rng.uniform(60, 180)
        svg.add(st.coin(svg, 200 + d * math.cos(a), 200 + d * math.sin(a), rng.uniform(9, 15)))
    return svg


def collect_sparkle():
    svg = Svg(140, 140)
    svg.add(circle(70, 70, 66, fill="none", stroke=WHITE, stroke_width=6, opacity=0.7))
    for a in range(0, 360, 45):
        x, y = 70 + 52 * math.cos(math.radians(a)), 70 + 52 * math.sin(math.radians(a))
        svg.add(st.sparkle(x, y, 10 if a % 90 else 14, "#FFF3A0"))
    svg.add(st.sparkle(70, 70, 26))
    return svg


DRONE_FX = {
    "Gatling": dict(bullet=lambda: capsule_shot(18, 52, "#FFF3A0", "#FFB833"), muzzle=lambda: flash(70, "#FFB833"),
                    hit=lambda: flash(70, "#FFD23F", points=6, inner=0.3)),
    "Shotgun": dict(bullet=lambda: orb_shot(26, "#E8FFB0", "#7FD43C"), muzzle=lambda: cone_flash(100, 70, "#FFB833"),
                    hit=lambda: flash(70, "#9BE03C", points=6, inner=0.3)),
    "Rocket": dict(bullet=rocket_shot, muzzle=smoke_puff, hit=lambda: burst(140, ("#FF5A2E", "#FFB833", "#FFF3A0"), 3)),
    "EMP": dict(bullet=emp_field, muzzle=lambda: flash(90, "#3CCBF6", points=10, inner=0.5),
                hit=lambda: flash(90, "#7FDFFF", points=5, inner=0.25)),
    "Flamethrower": dict(bullet=lambda: flame_jet(60, 100), muzzle=pilot_flame,
                         hit=lambda: burst(90, ("#FF5A2E", "#FF9A3D", "#FFE27A"), 8, smoke=False, rays=5)),
    "Frozen": dict(bullet=ice_shard, muzzle=lambda: flash(80, "#9FE8FF", points=6, inner=0.35),
                   hit=lambda: flash(100, "#BDF1FF", points=6, inner=0.22, core="#E6FAFF")),
    "Thunder": dict(bullet=lambda: lightning_bolt(50, 170, "#C77DFF"), muzzle=lambda: flash(80, "#C77DFF", points=8),
                    hit=lambda: flash(100, "#E2B8FF", points=7, inner=0.2)),
    "Cannon": dict(bullet=cannon_shell, muzzle=lambda: flash(100, "#FF9A3D", points=10, inner=0.45),
                   hit=lambda: burst(160, ("#FF5A2E", "#FFB833", "#FFF3A0"), 5)),
}


def build(reg):
    sec = "Fight: pickups"
    reg.note(sec, "The twelve pickup looks in the order the pickup template lists them: 0 coin, 1 diamond, "
                  "2 magnet, 3 hit points, 4 sprint, 5 attack up, 6 remove roadblock, 7 enemy disarm, "
                  "8 normal box, 9 gold box, 10 and 11 gold bar. Boxes are 200x200 and shown at half size.")
    reg.add(PROPS + "coin", prop_coin(), "pickup 0: coin", sec)
    reg.add(PROPS + "diamond", prop_diamond(), "pickup 1: diamond", sec)
    reg.add(PROPS + "magnet", prop_magnet(), "pickup 2: magnet", sec)
    reg.add(PROPS + "hp", prop_hp(), "pickup 3: full heal", sec)
    reg.add(PROPS + "sprint", prop_sprint(), "pickup 4: sprint", sec)
    reg.add(PROPS + "attack_up", prop_attack_up(), "pickup 5: attack up", sec)
    reg.add(PROPS + "remove_roadblock", prop_remove_roadblock(), "pickup 6: remove roadblocks", sec)
    reg.add(PROPS + "enemy_disarm", prop_enemy_disarm(), "pickup 7: enemy disarm (no missiles)", sec)
    reg.add(PROPS + "normal_box", prop_box(False), "pickup 8: normal box", sec)
    reg.add(PROPS + "gold_box", prop_box(True), "pickup 9: gold box", sec)
    reg.add(PROPS + "gold_bar_1", gold_bar(1), "pickup 10: gold bar", sec)
    reg.add(PROPS + "gold_bar_2", gold_bar(2), "pickup 11: gold bars (second look)", sec)

    sec = "Fight: hazards and road objects"
    f = "UIAssets/Sprites/Fight/"
    reg.add(f + "missile", missile(), "guided missile, pointing DOWN, flame at the top", sec)
    reg.add(f + "missile_warning", missile_warning(), "warning sign shown where a missile will come", sec)
    reg.add(f + "missile_warning_lane", missile_warning_lane(), "red lane strip under the warning (full height)",
            sec)
    reg.add(f + "roadblock", roadblock(), "whole roadblock: three barrier pieces and two cones", sec)
    reg.add(f + "roadblock_piece", roadblock_piece(), "one barrier piece (breaks on contact)", sec)
    reg.add(f + "cone", cone(), "traffic cone", sec)
    reg.add(f + "road_coin", road_coin(), "coin of a coin row on the road", sec)
    for i, squash in enumerate((1.0, 0.7, 0.3, 0.7), start=1):
        reg.add(f + f"road_coin_spin_{i:02d}", road_coin(squash), f"coin spin frame {i} of 4", sec)
    for kind in ("gun", "launcher", "emitter"):
        reg.add(f + f"EnemyWeapons/turret_{kind}", turret(kind), f"enemy weapon mount ({kind}), barrel up in its frame",
                sec)

    sec = "Fight: shots and effects"
    reg.note(sec, "Shots fly UP in their own frame (the game rotates them). The flame jet and the beams grow from "
                  "their bottom centre. Drone effect paths are `Effects/Drone/<Type>_Bullet`, `_Muzzle`, `_Hit` for "
                  "Gatling, Shotgun, Rocket, EMP, Flamethrower, Frozen, Thunder and Cannon.")
    reg.add("Effects/RawArts/effects_001_01", flash(80, "#FFD23F", points=6, inner=0.4), "player car muzzle flash", sec)
    reg.add("Effects/RawArts/effects_001_03", flash(100, "#FFB833", points=8, inner=0.28), "player bullet hit spark",
            sec)
    reg.add(f + "bullet_player", capsule_shot(24, 64, "#FFF6B0", "#FFC22E"), "player bullet", sec)
    reg.add(f + "bullet_player_power", capsule_shot(30, 72, "#FFE0E0", "#FF5A5A"), "player bullet during attack up",
            sec)
    for kind, fx in DRONE_FX.items():
        for part in ("bullet", "muzzle", "hit"):
            reg.add(f"{FX}Drone/{kind}_{part.capitalize()}", fx[part](), f"{kind} drone {part}", sec)
    reg.add(FX + "Drone/Flamethrower_Pilot", pilot_flame(), "flamethrower pilot flame (no target)", sec)
    reg.add(FX + "Drone/Cannon_Fragment", orb_shot(22, "#FFE0A0", "#FF9A3D"), "cannon shell fragment", sec)
    reg.add(FX + "Drone/Cannon_Split", burst(180, ("#FF9A3D", "#FFD23F", "#FFF6C8"), 12, smoke=False, rays=14),
            "cannon shell split burst", sec)
    reg.add(FX + "Drone/EMP_Charge", charge_glow(90, "#3CCBF6", arcs=5), "EMP drone gathering its charge", sec)
    reg.add(FX + "Drone/Thunder_Charge", charge_glow(90, "#C77DFF", arcs=4, seed=8),
            "Thunder drone gathering its charge", sec)
    eb = FX + "EnemyBullets/"
    reg.add(eb + "energy", orb_shot(40, "#FFD0E4", "#FF4F8B"), "enemy energy shot", sec)
    reg.add(eb + "real", capsule_shot(20, 44, "#FFE0A0", "#FF7A2E"), "enemy bullet", sec)
    reg.add(eb + "missile", rocket_shot(), "enemy small missile (flies up in its frame)", sec)
    reg.add(eb + "cluster_bomb", cluster_bomb(), "enemy cluster bomb", sec)
    reg.add(eb + "cluster_fragment", orb_shot(20, "#FFD0E4", "#FF4F8B"), "cluster bomb fragment", sec)
    reg.add(eb + "pulse_beam", pulse_beam(), "enemy beam, 8 units long at scale 1, from the muzzle up", sec)
    for kind, colour in (("energy", "#FF4F8B"), ("real", "#FF9A3D"), ("missile", "#FFB833"),
                         ("cluster", "#FF7AA8"), ("pulse", "#C77DFF")):
        reg.add(eb + f"{kind}_muzzle", flash(60, colour, points=6), f"enemy {kind} muzzle flash", sec)
    reg.add(eb + "bullet_explosion", flash(80, "#FF5A7A", points=7, inner=0.3), "enemy shot bursting", sec)
    ex = FX + "Explosion/"
    reg.add(ex + "burst", burst(200, ("#FF5A2E", "#FFB833", "#FFF3A0"), 1), "explosion (single sprite)", sec)
    for i in range(6):
        reg.add(ex + f"explosion_{i + 1:02d}", explosion_frame(i), f"explosion frame {i + 1} of 6", sec)
    reg.add(ex + "smoke_puff", smoke_puff(), "smoke puff", sec)
    reg.add(FX + "hit_spark", flash(96, "#FFE27A", points=4, inner=0.18), "generic hit spark", sec)
    reg.add(FX + "frozen_ice", ice_block(), "ice over a frozen enemy car", sec)
    reg.add(FX + "collect_sparkle", collect_sparkle(), "pickup collected", sec)

    sec = "Fight: power-up effects"
    reg.add("Effects/RawArts/effects_magnetic", magnet_aura(), "magnet aura around the car", sec)
    reg.add("Effects/RawArts/effects_Attack", attack_aura(260, 340), "attack-up aura around the car", sec)
    reg.add("Effects/RawArts/effects_Attack_Drone", drone_attack_auras(),
            "attack-up auras around the two drones (2.2 units apart)", sec)
    reg.add("Effects/RawArts/effects_recover", recover_sparkle(), "full-heal sparkle (1 s)", sec)
    reg.add("Effects/RawArts/effects_accelerate", speed_lines(), "sprint: screen-wide speed streaks", sec)
    reg.add("Effects/RawArts/effects_accelerate_01", exhaust_flame(90, 180),
            "sprint: main exhaust flame, trailing down from its top centre", sec)
    reg.add("Effects/RawArts/effects_accelerate_02", side_streaks(), "sprint: wind streaks along the car", sec)
    reg.add("Effects/RawArts/effects_accelerate_03", sprint_shield(), "sprint: invulnerability bubble", sec)
    reg.add("Effects/RawArts/effects_accelerate_04", drone_boosters(),
            "sprint: booster flames under the two drones (flames 2.2 units apart)", sec)

    sec = "Board effects"
    b = FX + "Board/"
    reg.add(b + "merge_flash", merge_flash(), "flash when two cars merge", sec)
    reg.add(b + "open_box_burst", open_box_burst(), "confetti when a gift box opens", sec)
    reg.add(b + "unlock_rays", icons_rays(), "rays behind a newly unlocked car", sec)
    reg.add(b + "can_merge_highlight", can_merge_highlight(), "place highlight: the dragged car can merge here",
            sec)
    reg.add(b + "earning_up_glow", earning_up_glow(), "golden coin glow while the earnings bonus runs", sec)


def icons_rays():
    from . import ui
    return ui.light_rays()
