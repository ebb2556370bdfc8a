"""The eight drones, seen from above with their gun pointing up, one per weapon type.

Every drone shares one quad-rotor body so they read as one family; the body colour and the
weapon on its nose tell them apart. The game tints drone images by level with a hue shift,
so the body colours are saturated and the metal parts neutral.
"""

import math

from .svg import Svg, circle, ellipse, group, lighten, path, polygon, rect, rotate, rounded_polygon, num
from . import style as st
from .style import BLUE, CYAN, GOLD, GREEN, INK, ORANGE, PURPLE, RED, SILVER, WHITE, YELLOW

STEEL = "#7C849E"
DARK_STEEL = "#4A4F6E"

# (id, weapon type, body colour)
DRONES = [
    ("Drone_01", "Gatling", YELLOW),
    ("Drone_02", "Shotgun", GREEN),
    ("Drone_03", "Rocket", RED),
    ("Drone_04", "EMP", BLUE),
    ("Drone_05", "Flamethrower", ORANGE),
    ("Drone_06", "Frozen", CYAN),
    ("Drone_07", "Thunder", PURPLE),
    ("Drone_08", "Cannon", "#5E6A8F"),
]


def metal(svg, x, y, w, h, r, colour=STEEL, stroke=3):
    return rect(x, y, w, h, r, fill=st.fill_gradient(svg, colour, 0.45, 0.15, horizontal=True),
                stroke=st.outline(colour), stroke_width=stroke)


def _rotor(svg, cx, cy, r):
    out = [circle(cx, cy, r, fill=svg.radial([(0, WHITE, 0.55), (1, "#CFE9FF", 0.25)]), stroke=st.outline(SILVER),
                  stroke_width=2.5, opacity=0.95)]
    for angle in (20, 110):
        out.append(group([rect(cx - r * 0.9, cy - 3.5, r * 1.8, 7, 3.5, fill=DARK_STEEL, opacity=0.75)],
                         rotate(angle, cx, cy)))
    out.append(circle(cx, cy, 6, fill=STEEL, stroke=st.outline(STEEL), stroke_width=2))
    return out


def _body(svg, colour):
    out = [st.shadow(84, 90, 58, 52, 0.18)]
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        x, y = 80 + dx * 44, 86 + dy * 40
        out.append(path(f"M80 86L{num(x)} {num(y)}", stroke=st.outline(STEEL), stroke_width=14))
        out.append(path(f"M80 86L{num(x)} {num(y)}", stroke=STEEL, stroke_width=8))
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        out += _rotor(svg, 80 + dx * 48, 86 + dy * 44, 26)
    hull = [(58, 56), (102, 56), (116, 86), (104, 120), (56, 120), (44, 86)]
    out.append(path(rounded_polygon(hull, 14), fill=st.fill_gradient(svg, colour, 0.35, 0.15),
                    stroke=st.outline(colour), stroke_width=4))
    out.append(path(rounded_polygon([(64, 66), (96, 66), (104, 86), (96, 106), (64, 106), (56, 86)], 10),
                    fill=lighten(colour, 0.25), opacity=0.5))
    out.append(circle(80, 92, 10, fill=svg.radial([(0, WHITE), (0.5, "#9FE8FF"), (1, "#3C8BE0")]),
                      stroke=st.outline(BLUE), stroke_width=2.5))
    out.append(st.gloss(68, 66, 10, 5, 0.5, -20))
    return out


def _gatling(svg, colour):
    out = [metal(svg, 66, 26, 28, 40, 8)]
    for x in (70, 80, 90):
        out.append(metal(svg, x - 4, 6, 8, 34, 4, SILVER, 2))
    out.append(rect(64, 30, 32, 8, 4, fill=DARK_STEEL))
    return out


def _shotgun(svg, colour):
    return [metal(svg, 58, 34, 44, 30, 10),
            metal(svg, 60, 8, 16, 40, 6, SILVER, 2.5), metal(svg, 84, 8, 16, 40, 6, SILVER, 2.5),
            circle(68, 12, 4, fill=INK), circle(92, 12, 4, fill=INK),
            rect(56, 40, 48, 8, 4, fill=st.shade(colour, 0.3))]


def _rocket(svg, colour):
    out = []
    for x in (64, 96):
        out.append(metal(svg, x - 12, 24, 24, 48, 8))
        out.append(path(f"M{x - 7} 26V12Q{x} 0 {x + 7} 12V26Z", fill=RED, stroke=st.outline(RED), stroke_width=2.5))
        out.append(rect(x - 7, 22, 14, 6, 2, fill=WHITE))
    return out


def _emp(svg, colour):
    out = [metal(svg, 68, 36, 24, 28, 8)]
    for r, o in ((30, 0.9), (22, 0.9), (14, 0.9)):
        out.append(path(f"M{80 - r} {34}A{r} {r * 0.6} 0 0 1 {80 + r} {34}", fill="none", stroke=CYAN, stroke_width=5,
                        opacity=o))
    out.append(circle(80, 30, 9, fill=svg.radial([(0, WHITE), (1, CYAN)]), stroke=st.outline(CYAN), stroke_width=2.5))
    return out


def _flamethrower(svg, colour):
    return [ellipse(80, 46, 18, 22, fill=st.fill_gradient(svg, RED, 0.35, 0.15), stroke=st.outline(RED), stroke_width=3),
            rect(72, 38, 16, 5, 2.5, fill=WHITE, opacity=0.6),
            metal(svg, 73, 10, 14, 32, 5, SILVER, 2.5),
            path("M70 12L90 12L86 4L74 4Z", fill=DARK_STEEL),
            path("M80 0Q88 -2 84 -10Q80 -4 78 -12Q72 -2 80 0Z", fill=YELLOW, opacity=0.9)]


def _frozen(svg, colour):
    out = [metal(svg, 68, 36, 24, 26, 8)]
    crystal = [(80, 2), (92, 22), (88, 40), (72, 40), (68, 22)]
    out.append(path(rounded_polygon(crystal, 3), fill=svg.linear([(0, WHITE), (1, "#7FDFFF")]),
                    stroke=st.outline(CYAN), stroke_width=2.5))
    out.append(polygon([(80, 6), (86, 22), (80, 36), (75, 22)], fill=WHITE, opacity=0.6))
    for dx in (-16, 16):
        out.append(polygon([(80 + dx, 20), (80 + dx * 1.4, 30), (80 + dx, 40), (80 + dx * 0.7, 30)],
                           fill="#BDF1FF", stroke=st.outline(CYAN), stroke_width=1.5))
    return out


def _thunder(svg, colour):
    out = [metal(svg, 70, 40, 20, 24, 6)]
    for y in (22, 30, 38):
        out.append(rect(68, y, 24, 5, 2.5, fill=GOLD, stroke=st.outline(GOLD), stroke_width=1.5))
    out.append(circle(80, 14, 12, fill=svg.radial([(0, WHITE), (0.5, "#E7C8FF"), (1, PURPLE)]),
                      stroke=st.outline(PURPLE), stroke_width=2.5))
    for angle in (-40, 40, 180):
        a = math.radians(angle - 90)
        x, y = 80 + 20 * math.cos(a), 14 + 20 * math.sin(a)
        out.append(path(f"M{num(80 + 12 * math.cos(a))} {num(14 + 12 * math.sin(a))}L{num(x + 3)} {num(y - 2)}"
                        f"L{num(x - 2)} {num(y + 2)}L{num(80 + 24 * math.cos(a))} {num(14 + 24 * math.sin(a))}",
                        fill="none", stroke=YELLOW, stroke_width=2.5))
    return out


def _cannon(svg, colour):
    return [circle(80, 56, 20, fill=st.fill_gradient(svg, STEEL, 0.4, 0.15), stroke=st.outline(STEEL), stroke_width=3),
            metal(svg, 68, 6, 24, 50, 8, DARK_STEEL, 3),
            rect(64, 4, 32, 12, 6, fill=st.fill_gradient(svg, STEEL, 0.4, 0.1), stroke=st.outline(STEEL),
                 stroke_width=2.5),
            circle(80, 10, 5, fill=INK)]


WEAPONS = {"Gatling": _gatling, "Shotgun": _shotgun, "Rocket": _rocket, "EMP": _emp,
           "Flamethrower": _flamethrower, "Frozen": _frozen, "Thunder": _thunder, "Cannon": _cannon}


def drone(kind, colour):
    svg = Svg(160, 160)
    out = _body(svg, colour)
    out += WEAPONS[kind](svg, colour)
    # The drawing spans y -12 (flame tip) to 156 (rotors); fit it inside the 160 box.
    svg.add(group(out, "translate(8 15) scale(0.9)"))
    return svg


def build(reg):
    sec = "Drones"
    reg.note(sec, "Top view, gun pointing up (the muzzle is at the top centre, about 8 px from the edge). "
                  "The hangar and the fight tint these by level with a hue shift.")
    for drone_id, kind, colour in DRONES:
        reg.add(f"UIAssets/Sprites/Drones/{drone_id}", drone(kind, colour), f"drone, {kind}", sec)
