"""The user-interface kit: panels, buttons, bars, badges, feature icons, the wheel, the UFO.

Stretchable pieces (panels, buttons, bars, cards) are drawn for 9-slice use: flat centres,
corners inside the stated border, and nothing in the middle that would smear when stretched.
The border to use is written in each one's manifest line.
"""

import math

from .svg import (Svg, arc_stroke, circle, ellipse, group, lighten, path, polygon, rect, rotate, rounded_polygon,
                  star_points, num, wedge)
from . import style as st
from .style import (BLUE, CREAM, CYAN, GOLD, GOLD_DEEP, GREEN, GREY, INDIGO, INK, LIME, ORANGE, PINK, PURPLE, RED,
                    SILVER, TEAL, WHITE, YELLOW)
from . import drones as drone_art

BUTTONS = {"green": GREEN, "yellow": "#FFC22E", "blue": BLUE, "red": RED, "grey": "#9AA3B8", "purple": PURPLE,
           "orange": ORANGE}


# ---------------------------------------------------------------------------------------------
# Stretchable pieces


def panel_bg():
    """The window of every popup: cream body, blue rim, a soft lip below."""
    s = 240
    svg = Svg(s, s)
    rim = "#5B8CFF"
    svg.add(rect(4, 12, s - 8, s - 14, 52, fill=st.shade(rim, 0.5), opacity=0.55))
    svg.add(rect(4, 4, s - 8, s - 12, 52, fill=svg.linear([(0, lighten(rim, 0.25)), (1, rim)]),
                 stroke=st.outline(rim), stroke_width=5))
    svg.add(rect(20, 20, s - 40, s - 44, 38, fill=CREAM, stroke=st.shade(CREAM, 0.18), stroke_width=3))
    svg.add(rect(30, 9, s - 60, 7, 3.5, fill=WHITE, opacity=0.45))
    return svg


def panel_inner():
    s = 120
    svg = Svg(s, s)
    colour = "#F2DFC0"
    svg.add(rect(2, 2, s - 4, s - 4, 28, fill=colour, stroke=st.shade(colour, 0.25), stroke_width=3))
    svg.add(rect(6, 6, s - 12, 10, 5, fill=st.shade(colour, 0.12), opacity=0.6))
    return svg


def title_ribbon():
    """The banner across the top of a panel; the title text sits on its middle band."""
    svg = Svg(640, 150)
    colour = "#FF5C7A"
    tail = st.shade(colour, 0.25)
    for side in (-1, 1):
        x = 320 + side * 250
        pts = [(x, 52), (x + side * 66, 52), (x + side * 44, 88), (x + side * 66, 124), (x, 124)]
        svg.add(path(rounded_polygon(pts, 6), fill=tail, stroke=st.outline(colour), stroke_width=5))
        svg.add(polygon([(x, 124), (x - side * 30, 108), (x - side * 30, 124)], fill=st.shade(colour, 0.5)))
    band = [(50, 24), (590, 24), (590, 108), (50, 108)]
    svg.add(path(rounded_polygon(band, 20), fill=svg.linear([(0, lighten(colour, 0.3)), (1, colour)]),
                 stroke=st.outline(colour), stroke_width=5))
    svg.add(rect(70, 32, 500, 16, 8, fill=WHITE, opacity=0.35))
    svg.add(rect(60, 96, 520, 6, 3, fill=st.shade(colour, 0.3), opacity=0.6))
    return svg


def card_bg(colour=WHITE, width=200, height=200, radius=36):
    svg = Svg(width, height)
    svg.add(rect(3, 9, width - 6, height - 11, radius, fill=INK, opacity=0.16))
    svg.add(rect(3, 3, width - 6, height - 10, radius, fill=colour, stroke=st.shade(colour, 0.2), stroke_width=3))
    return svg


def button(colour, width=260, height=120):
    """A pill button with a pressed-in lip and a gloss band; 9-slice border 50 px."""
    svg = Svg(width, height)
    lip = 10
    svg.add(rect(2, 8, width - 4, height - 10, 48, fill=st.shade(colour, 0.45)))
    svg.add(rect(2, 2, width - 4, height - lip - 4, 46, fill=svg.linear([(0, lighten(colour, 0.3)), (1, colour)]),
                 stroke=st.outline(colour), stroke_width=4))
    svg.add(rect(22, 10, width - 44, (height - lip) * 0.28, (height - lip) * 0.14, fill=WHITE, opacity=0.38))
    return svg


def close_button():
    svg = Svg(110, 110)
    svg.add(circle(55, 59, 48, fill=st.shade(RED, 0.45)))
    svg.add(circle(55, 54, 48, fill=svg.linear([(0, lighten(RED, 0.3)), (1, RED)]), stroke=st.outline(RED),
                   stroke_width=5))
    svg.add(st.gloss(55, 30, 26, 10, 0.35))
    cross = "M37 36L73 72M73 36L37 72"
    svg.add(path(cross, fill="none", stroke=st.outline(RED), stroke_width=22))
    svg.add(path(cross, fill="none", stroke=WHITE, stroke_width=14))
    return svg


def badge_dot():
    svg = Svg(44, 44)
    svg.add(circle(22, 22, 18, fill=svg.linear([(0, lighten(RED, 0.25)), (1, RED)]), stroke=WHITE, stroke_width=4))
    svg.add(st.gloss(17, 14, 7, 3.5, 0.55, -30))
    return svg


def progress_frame(width=420, height=48):
    svg = Svg(width, height)
    svg.add(rect(2, 2, width - 4, height - 4, (height - 4) / 2, fill="#2E2A52", stroke="#1E1A3A", stroke_width=3))
    svg.add(rect(8, height - 14, width - 16, 6, 3, fill=WHITE, opacity=0.08))
    return svg


def progress_fill(colour, width=420, height=48):
    svg = Svg(width, height)
    inset = 6
    h = height - 2 * inset
    svg.add(rect(inset, inset, width - 2 * inset, h, h / 2, fill=svg.linear([(0, lighten(colour, 0.35)),
                                                                             (1, st.shade(colour, 0.1))]),
                 stroke=st.shade(colour, 0.3), stroke_width=2))
    svg.add(rect(inset + h / 2, inset + 4, width - 2 * inset - h, h * 0.26, h * 0.13, fill=WHITE, opacity=0.45))
    return svg


def counter_bg():
    """The pill behind the coin and diamond counters; the icon sits over its left end."""
    svg = Svg(300, 84)
    svg.add(rect(4, 10, 292, 64, 32, fill="#231D45", opacity=0.55, stroke=WHITE, stroke_width=3))
    return svg


def plus_button():
    svg = Svg(64, 64)
    svg.add(circle(32, 34, 27, fill=st.shade(GREEN, 0.45)))
    svg.add(circle(32, 31, 27, fill=svg.linear([(0, lighten(GREEN, 0.3)), (1, GREEN)]), stroke=st.outline(GREEN),
                   stroke_width=3.5))
    svg.add(rect(18, 27, 28, 9, 4.5, fill=WHITE), rect(27.5, 17, 9, 28, 4.5, fill=WHITE))
    return svg


def tip_bg():
    svg = Svg(600, 100)
    svg.add(rect(2, 2, 596, 96, 48, fill="#1F1A3D", opacity=0.78))
    return svg


def tab(active):
    colour = "#FFB833" if active else "#C9C2D9"
    svg = Svg(300, 100)
    svg.add(path(rounded_polygon([(4, 98), (4, 20), (24, 4), (276, 4), (296, 20), (296, 98)], [2, 18, 18, 18, 18, 2]),
                 fill=svg.linear([(0, lighten(colour, 0.3)), (1, colour)]), stroke=st.outline(colour), stroke_width=4))
    svg.add(rect(30, 12, 240, 12, 6, fill=WHITE, opacity=0.35))
    return svg


def slot_bg():
    svg = Svg(160, 160)
    colour = "#E9F1FF"
    svg.add(rect(4, 4, 152, 152, 32, fill=colour, stroke="#9DB6E8", stroke_width=4))
    svg.add(rect(14, 14, 132, 132, 24, fill=WHITE, opacity=0.5))
    return svg


def quest_item_bg():
    svg = Svg(900, 180)
    svg.add(rect(4, 12, 892, 164, 40, fill=INK, opacity=0.14))
    svg.add(rect(4, 4, 892, 164, 40, fill=WHITE, stroke="#D9CDB6", stroke_width=4))
    svg.add(rect(20, 20, 140, 132, 28, fill="#FFF1D6", stroke="#EBD3A8", stroke_width=3))
    return svg


def white_square():
    svg = Svg(8, 8)
    svg.add(rect(0, 0, 8, 8, 0, fill=WHITE))
    return svg


def soft_shadow():
    svg = Svg(200, 80)
    svg.add(ellipse(100, 40, 96, 36, fill=svg.radial([(0, INK, 0.45), (0.7, INK, 0.15), (1, INK, 0)])))
    return svg


# ---------------------------------------------------------------------------------------------
# Small symbols


def check_icon():
    svg = Svg(80, 80)
    svg.add(circle(40, 42, 34, fill=st.shade(GREEN, 0.45)))
    svg.add(circle(40, 39, 34, fill=svg.linear([(0, lighten(GREEN, 0.3)), (1, GREEN)]), stroke=st.outline(GREEN),
                   stroke_width=4))
    d = "M23 40L35 52L58 28"
    svg.add(path(d, fill="none", stroke=st.outline(GREEN), stroke_width=14), path(d, fill="none", stroke=WHITE,
                                                                                  stroke_width=8))
    return svg


def lock_icon():
    svg = Svg(80, 80)
    svg.add(st.lock(svg, 40, 44, 66))
    return svg


def hand_pointer():
    """The tutorial's pointing hand, fingertip at the top left (about 26, 6)."""
    svg = Svg(120, 140)
    skin, cuff = "#FFE0C2", BLUE
    line = st.shade(skin, 0.55)
    finger = rounded_polygon([(18, 14), (34, 10), (46, 60), (30, 64)], 10)
    palm = rounded_polygon([(30, 56), (66, 44), (96, 54), (104, 88), (86, 118), (52, 122), (32, 92)], 16)
    svg.add(group([path(palm, fill=INK, opacity=0.18), path(finger, fill=INK, opacity=0.18)], "translate(5 6)"))
    svg.add(path(palm, fill=st.fill_gradient(svg, skin, 0.3, 0.05), stroke=line, stroke_width=4))
    for x, y in ((56, 48), (72, 48), (88, 56)):
        svg.add(path(rounded_polygon([(x - 9, y + 8), (x - 6, y - 10), (x + 8, y - 10), (x + 9, y + 8)], 7),
                     fill=skin, stroke=line, stroke_width=3.5))
    svg.add(path(finger, fill=st.fill_gradient(svg, skin, 0.3, 0.05), stroke=line, stroke_width=4))
    svg.add(ellipse(27, 20, 5, 4, fill=WHITE, opacity=0.7))
    svg.add(path(rounded_polygon([(48, 118), (90, 112), (98, 134), (54, 140)], 6), fill=cuff, stroke=st.outline(cuff),
                 stroke_width=4))
    return svg


def arrow_icon(direction):
    svg = Svg(100, 100)
    pts = [(50, 92), (90, 48), (66, 48), (66, 8), (34, 8), (34, 48), (10, 48)]
    angle = {"down": 0, "right": -90, "up": 180, "left": 90}[direction]
    colour = "#FFC22E"
    body = [path(rounded_polygon(pts, 8), fill=st.fill_gradient(svg, colour, 0.4, 0.1), stroke=st.outline(colour),
                 stroke_width=5),
            rect(40, 14, 10, 30, 5, fill=WHITE, opacity=0.45)]
    svg.add(group(body, rotate(angle, 50, 50)) if angle else group(body))
    return svg


def star_icon(filled):
    svg = Svg(80, 80)
    if filled:
        svg.add(st.star(svg, 40, 42, 34))
    else:
        pts = star_points(40, 42, 34, 16.3)
        svg.add(path(rounded_polygon(pts, 4), fill="#BFB8D6", stroke="#8A82A8", stroke_width=4))
    return svg


def glow():
    svg = Svg(256, 256)
    svg.add(circle(128, 128, 126, fill=svg.radial([(0, "#FFFFFF", 1), (0.25, "#FFF6C8", 0.8), (0.6, "#FFE27A", 0.3),
                                                   (1, "#FFE27A", 0)])))
    return svg


def guide_hole():
    """The tutorial's spotlight: white everywhere but a round hole with a soft rim; tinted
    dark and scaled over the control a tutorial step points at (four plain rects cover
    the rest of the screen)."""
    svg = Svg(256, 256)
    svg.add(rect(0, 0, 256, 256, fill=svg.radial([(0, WHITE, 0), (0.86, WHITE, 0), (0.93, WHITE, 0.55),
                                                  (1, WHITE, 1)])))
    return svg


def shine():
    """A diagonal light band to sweep across buttons and cards."""
    svg = Svg(128, 256)
    grad = svg.linear([(0, WHITE, 0), (0.45, WHITE, 0.75), (0.55, WHITE, 0.75), (1, WHITE, 0)], 0, 0, 1, 0)
    svg.add(polygon([(40, 0), (96, 0), (88, 256), (32, 256)], fill=grad))
    svg.add(polygon([(8, 0), (24, 0), (16, 256), (0, 256)], fill=WHITE, opacity=0.3))
    return svg


def light_rays():
    svg = Svg(512, 512)
    svg.add(circle(256, 256, 250, fill=svg.radial([(0, "#FFF6C8", 0.9), (1, "#FFF6C8", 0)])))
    for i in range(12):
        svg.add(path(wedge(256, 256, 250, i * 30 - 6, i * 30 + 6), fill=svg.radial(
            [(0, "#FFFFFF", 0.75), (1, "#FFE27A", 0)], 256, 256, 250, user_space=True)))
    return svg


def ticket_icon():
    svg = Svg(110, 80)
    colour = ORANGE
    d = ("M12 10H98Q104 10 104 16V30A10 10 0 0 0 104 50V64Q104 70 98 70H12Q6 70 6 64V50A10 10 0 0 0 6 30V16Q6 10 12 10Z")
    svg.add(path(d, fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=st.outline(colour), stroke_width=4))
    svg.add(path("M76 16V64", stroke=lighten(colour, 0.5), stroke_width=3, stroke_dasharray=None))
    for y in (20, 32, 44, 56):
        svg.add(circle(76, y + 2, 2.5, fill=lighten(colour, 0.6)))
    svg.add(path(rounded_polygon(star_points(42, 40, 18, 8), 2), fill=YELLOW, stroke=st.outline(YELLOW),
                 stroke_width=2.5))
    svg.add(rect(14, 16, 52, 6, 3, fill=WHITE, opacity=0.4))
    return svg


def video_icon():
    """The 'watch a video' mark on reward buttons."""
    svg = Svg(90, 70)
    colour = "#FF5A7A"
    svg.add(rect(4, 8, 82, 56, 16, fill=st.shade(colour, 0.45)))
    svg.add(rect(4, 4, 82, 56, 16, fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=st.outline(colour),
                 stroke_width=4))
    svg.add(path(rounded_polygon([(36, 18), (60, 32), (36, 46)], 4), fill=WHITE))
    svg.add(rect(14, 10, 40, 6, 3, fill=WHITE, opacity=0.4))
    return svg


def sound_icon(kind, on):
    svg = Svg(100, 100)
    colour = BLUE if on else GREY
    svg.add(st.badge_disc(svg, 50, 50, 44, colour))
    if kind == "music":
        svg.add(path("M40 66V32L68 26V58", fill="none", stroke=WHITE, stroke_width=7))
        svg.add(ellipse(34, 66, 9, 7, fill=WHITE), ellipse(62, 60, 9, 7, fill=WHITE))
    else:
        svg.add(path(rounded_polygon([(26, 42), (38, 42), (52, 30), (52, 70), (38, 58), (26, 58)], 3), fill=WHITE))
        svg.add(path(arc_stroke(52, 50, 12, -45, 45), fill="none", stroke=WHITE, stroke_width=5))
        svg.add(path(arc_stroke(52, 50, 22, -45, 45), fill="none", stroke=WHITE, stroke_width=5))
    if not on:
        svg.add(path("M24 24L76 76", stroke=st.outline(RED), stroke_width=12), path("M24 24L76 76", stroke=RED,
                                                                                    stroke_width=7))
    return svg


def toggle(on):
    svg = Svg(140, 72)
    colour = GREEN if on else "#B8B2CC"
    svg.add(rect(4, 6, 132, 60, 30, fill=svg.linear([(0, st.shade(colour, 0.15)), (1, lighten(colour, 0.2))]),
                 stroke=st.outline(colour), stroke_width=4))
    knob_x = 104 if on else 36
    svg.add(circle(knob_x, 38, 26, fill=st.shade(INK, 0.1), opacity=0.2))
    svg.add(circle(knob_x, 35, 25, fill=svg.linear([(0, WHITE), (1, "#E3E0EE")]), stroke=st.outline(GREY),
                   stroke_width=3))
    return svg


def spinner():
    svg = Svg(120, 120)
    for i in range(10):
        a = math.radians(i * 36 - 90)
        svg.add(circle(60 + 44 * math.cos(a), 60 + 44 * math.sin(a), 6 + i * 0.7, fill=WHITE, opacity=0.25 + i * 0.075))
    return svg


def letters_vip(x, y, h, colour):
    """'VIP' drawn as shapes (the game's sprites carry no text elements)."""
    w = h * 0.62
    t = h * 0.24
    v = [(x, y), (x + t, y), (x + w / 2, y + h * 0.68), (x + w - t, y), (x + w, y), (x + w / 2 + t * 0.5, y + h),
         (x + w / 2 - t * 0.5, y + h)]
    ix = x + w + h * 0.12
    px = ix + t + h * 0.12
    p = (f"M{num(px)} {num(y)}H{num(px + h * 0.34)}A{num(h * 0.28)} {num(h * 0.28)} 0 0 1 {num(px + h * 0.34)} "
         f"{num(y + h * 0.56)}H{num(px + t)}V{num(y + h)}H{num(px)}Z"
         f"M{num(px + t)} {num(y + t * 0.8)}V{num(y + h * 0.56 - t * 0.8)}H{num(px + h * 0.32)}A{num(h * 0.12)} "
         f"{num(h * 0.12)} 0 0 0 {num(px + h * 0.32)} {num(y + t * 0.8)}Z")
    line = st.outline(colour)
    return [path(rounded_polygon(v, 2), fill=colour, stroke=line, stroke_width=h * 0.07),
            rect(ix, y, t, h, 2, fill=colour, stroke=line, stroke_width=h * 0.07),
            path(p, fill=colour, fill_rule="evenodd", stroke=line, stroke_width=h * 0.07)]


def vip_badge():
    svg = Svg(160, 90)
    colour = PURPLE
    svg.add(rect(4, 10, 152, 74, 26, fill=st.shade(colour, 0.45)))
    svg.add(rect(4, 4, 152, 74, 26, fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=GOLD, stroke_width=5))
    svg.add(letters_vip(38, 20, 42, GOLD))
    svg.add(rect(18, 12, 90, 8, 4, fill=WHITE, opacity=0.35))
    return svg


def vip_crown():
    svg = Svg(120, 100)
    svg.add(st.crown(svg, 60, 56, 104))
    svg.add(st.sparkle(100, 20, 10))
    return svg


# ---------------------------------------------------------------------------------------------
# Main panel pieces


def board_background():
    """The main scene behind the parking grid: sky and hills on top, a tidy lot below."""
    w, h = 1080, 1920
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, 0, fill=svg.linear([(0, "#8FD8FF"), (0.18, "#C9EEFF"), (0.2, "#9BDB6A"), (1, "#6BBF4A")])))
    # Clouds.
    for cx, cy, s in ((180, 120, 1.0), (760, 80, 0.8), (980, 200, 0.6), (480, 220, 0.55)):
        for dx, dy, r in ((-50, 10, 40), (0, -10, 55), (55, 8, 42), (100, 18, 30)):
            svg.add(circle(cx + dx * s, cy + dy * s, r * s, fill=WHITE, opacity=0.85))
    # Rolling hills at the horizon.
    svg.add(path("M0 360Q180 280 380 340T760 330T1080 320V420H0Z", fill="#7CCB55"))
    svg.add(path("M0 400Q240 340 520 390T1080 380V460H0Z", fill="#68B847"))
    # The lot: a big rounded concrete apron with kerbs.
    lot = "#C9D3E3"
    svg.add(rect(40, 430, 1000, 1330, 70, fill=st.shade(lot, 0.35)))
    svg.add(rect(40, 420, 1000, 1320, 70, fill=svg.linear([(0, lighten(lot, 0.2)), (1, lot)]),
                 stroke="#FFFFFF", stroke_width=10))
    for i in range(1, 10):
        svg.add(rect(60, 420 + i * 132, 960, 4, 2, fill=WHITE, opacity=0.25))
    for i in range(1, 8):
        svg.add(rect(40 + i * 125, 440, 4, 1280, 2, fill=WHITE, opacity=0.18))
    # Hedges and little trees along the sides and the bottom.
    for x, y, r in ((20, 520, 40), (1060, 600, 44), (26, 900, 36), (1056, 1040, 40), (22, 1300, 42),
                    (1060, 1420, 36), (30, 1640, 40), (1050, 1700, 44)):
        svg.add(circle(x, y + 8, r, fill="#3F9A3A"))
        svg.add(circle(x, y, r, fill=svg.linear([(0, "#8EE067"), (1, "#4CAF44")]), stroke="#2F7F36", stroke_width=5))
        svg.add(st.gloss(x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.18, 0.35, -30))
    svg.add(rect(0, 1780, w, 140, 0, fill=svg.linear([(0, "#5DB043"), (1, "#4A9A38")])))
    for x in range(40, w, 120):
        svg.add(ellipse(x, 1800, 30, 9, fill="#8EE067", opacity=0.5))
    return svg


def top_bar():
    svg = Svg(1080, 180)
    svg.add(rect(0, 0, 1080, 180, 0, fill=svg.linear([(0, "#3B5BDB", 0.85), (1, "#3B5BDB", 0)])))
    return svg


def bottom_dock():
    svg = Svg(1080, 320)
    colour = "#4E6BE8"
    svg.add(rect(0, 40, 1080, 280, 0, fill=svg.linear([(0, colour, 0), (0.35, colour, 0.55), (1, colour, 0.9)])))
    svg.add(rect(30, 70, 1020, 230, 60, fill=WHITE, opacity=0.12))
    return svg


def buy_button():
    """The big buy button: the offered car stands on its top half, the price sits below."""
    svg = Svg(360, 180)
    colour = GREEN
    svg.add(rect(4, 14, 352, 162, 56, fill=st.shade(colour, 0.45)))
    svg.add(rect(4, 4, 352, 162, 56, fill=svg.linear([(0, lighten(colour, 0.35)), (1, colour)]),
                 stroke=st.outline(colour), stroke_width=5))
    svg.add(rect(30, 14, 300, 40, 20, fill=WHITE, opacity=0.3))
    svg.add(rect(60, 112, 240, 42, 21, fill=st.shade(colour, 0.35), opacity=0.6))
    svg.add(st.coin(svg, 84, 133, 17))
    return svg


def smart_buy(on):
    svg = Svg(100, 100)
    colour = TEAL if on else GREY
    svg.add(st.badge_disc(svg, 50, 50, 44, colour))
    # A little robot head: automatic buying.
    head = "#FFFFFF" if on else "#E4E4EC"
    svg.add(rect(26, 34, 48, 38, 12, fill=head, stroke=st.outline(colour), stroke_width=4))
    svg.add(circle(40, 52, 6, fill=st.outline(colour)), circle(60, 52, 6, fill=st.outline(colour)))
    svg.add(path("M50 34V24", stroke=st.outline(colour), stroke_width=4))
    svg.add(circle(50, 22, 6, fill=YELLOW if on else "#C9C9D6", stroke=st.outline(colour), stroke_width=3))
    svg.add(rect(40, 62, 20, 4, 2, fill=st.outline(colour)))
    return svg


def recycle_bin():
    svg = Svg(160, 160)
    colour = "#4FB3E8"
    svg.add(st.shadow(80, 148, 54, 9))
    svg.add(path(rounded_polygon([(36, 46), (124, 46), (114, 146), (46, 146)], 14),
                 fill=st.fill_gradient(svg, colour, 0.3, 0.15), stroke=st.outline(colour), stroke_width=5))
    for x in (62, 80, 98):
        svg.add(rect(x - 4, 62, 8, 68, 4, fill=st.shade(colour, 0.25), opacity=0.7))
    svg.add(rect(26, 30, 108, 20, 10, fill=st.fill_gradient(svg, colour, 0.45, 0.1), stroke=st.outline(colour),
                 stroke_width=5))
    svg.add(rect(64, 16, 32, 18, 8, fill="none", stroke=st.outline(colour), stroke_width=5))
    svg.add(rect(40, 34, 50, 6, 3, fill=WHITE, opacity=0.45))
    # Recycling arrows on the front.
    for i in range(3):
        a = i * 120
        svg.add(group([path(arc_stroke(80, 98, 22, -60, 20), fill="none", stroke=WHITE, stroke_width=6),
                       polygon([(101, 106), (109, 88), (92, 92)], fill=WHITE)], rotate(a, 80, 98)))
    return svg


def show_stand():
    """The turntable the best car is shown on."""
    svg = Svg(320, 140)
    colour = "#8E7CF0"
    svg.add(ellipse(160, 100, 150, 34, fill=st.shade(colour, 0.5)))
    svg.add(rect(10, 64, 300, 36, 0, fill=svg.linear([(0, st.shade(colour, 0.1)), (1, st.shade(colour, 0.35))],
                                                      0, 0, 1, 0)))
    svg.add(ellipse(160, 100, 150, 34, fill="none", stroke=st.outline(colour), stroke_width=4))
    svg.add(rect(10, 64, 4, 36, 0, fill=st.outline(colour)), rect(306, 64, 4, 36, 0, fill=st.outline(colour)))
    svg.add(ellipse(160, 64, 150, 34, fill=svg.linear([(0, lighten(colour, 0.45)), (1, colour)]),
                    stroke=st.outline(colour), stroke_width=4))
    svg.add(ellipse(160, 64, 118, 24, fill="none", stroke=GOLD, stroke_width=5))
    svg.add(ellipse(160, 64, 118, 24, fill=svg.radial([(0, WHITE, 0.5), (1, WHITE, 0)])))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        svg.add(circle(160 + 134 * math.cos(a), 82 + 30 * math.sin(a), 4.5, fill="#FFF3A0"))
    return svg


def feature_icon(kind):
    """Round feature buttons of the main panel, 120 x 120, one colour each."""
    svg = Svg(120, 120)
    colours = {"shop": ORANGE, "upgrade": GREEN, "boosts": BLUE, "vip": PURPLE, "quests": TEAL, "wheel": PINK,
               "drone": INDIGO, "car_library": "#E86A3A", "settings": "#8A94B0", "diamond_shop": CYAN,
               "speedup": "#FF6B3D", "fight": RED, "infinity": PURPLE}
    colour = colours[kind]
    svg.add(st.badge_disc(svg, 60, 60, 52, colour))
    svg.add(ICON_DRAWERS[kind](svg))
    return svg


def _icon_shop(svg):
    awning = [RED, WHITE, RED, WHITE, RED]
    out = [rect(30, 54, 60, 40, 6, fill=CREAM, stroke=st.outline(ORANGE), stroke_width=4),
           rect(50, 68, 20, 26, 4, fill="#7ABFFF", stroke=st.outline(ORANGE), stroke_width=3)]
    for i, c in enumerate(awning):
        out.append(path(f"M{26 + i * 14} 38H{40 + i * 14}V56Q{33 + i * 14} 64 {26 + i * 14} 56Z", fill=c,
                        stroke=st.outline(RED), stroke_width=2.5))
    out.append(rect(24, 32, 72, 10, 5, fill=st.shade(RED, 0.15), stroke=st.outline(RED), stroke_width=3))
    return out


def _icon_upgrade(svg):
    """Upgrades: a coin stack with a rising arrow (the upgrade shop raises earnings)."""
    out = st.coin_stack(svg, 48, 86, 20, 4)
    out += st.coin(svg, 48, 50, 18)
    out += st.arrow_up(svg, 80, 58, 50, YELLOW)
    return out


def _icon_boosts(svg):
    return st.clock(svg, 56, 62, 30, "#FFB833") + st.lightning(svg, 82, 42, 34, YELLOW)


def _icon_vip(svg):
    return st.crown(svg, 60, 58, 70)


def _icon_quests(svg):
    out = [rect(34, 26, 52, 68, 10, fill=CREAM, stroke=st.outline(TEAL), stroke_width=4),
           rect(46, 20, 28, 14, 6, fill=SILVER, stroke=st.outline(SILVER), stroke_width=3)]
    for i, y in enumerate((46, 62, 78)):
        out.append(rect(56, y - 3, 22, 6, 3, fill=st.shade(TEAL, 0.2)))
        out.append(path(f"M40 {y}L45 {y + 5}L52 {y - 5}", fill="none", stroke=GREEN if i < 2 else "#C9C9D6",
                        stroke_width=4))
    return out


def _icon_wheel(svg):
    out = []
    colours = [RED, YELLOW, BLUE, GREEN, PURPLE, ORANGE, CYAN, PINK]
    for i, c in enumerate(colours):
        out.append(path(wedge(60, 62, 34, i * 45 - 112.5, i * 45 - 67.5), fill=c))
    out.append(circle(60, 62, 34, fill="none", stroke=GOLD, stroke_width=6))
    out.append(circle(60, 62, 8, fill=GOLD, stroke=st.outline(GOLD), stroke_width=2.5))
    out.append(polygon([(52, 20), (68, 20), (60, 36)], fill=RED, stroke=st.outline(RED), stroke_width=2.5))
    return out


def _icon_drone(svg):
    inner = drone_art._body(svg, YELLOW) + drone_art._gatling(svg, YELLOW)
    return [group(inner, "translate(26 24) scale(0.42)")]


def _icon_car_library(svg):
    out = [rect(26, 30, 68, 60, 8, fill="#E86A3A", stroke=st.outline("#E86A3A"), stroke_width=4),
           rect(32, 34, 58, 52, 6, fill=CREAM),
           rect(58, 30, 4, 60, 2, fill=st.outline("#E86A3A"))]
    car = [rect(34, 60, 52, 16, 7, fill=BLUE, stroke=st.outline(BLUE), stroke_width=2.5),
           path("M44 60L50 50H70L76 60Z", fill=BLUE, stroke=st.outline(BLUE), stroke_width=2.5),
           circle(44, 77, 6, fill=INK), circle(76, 77, 6, fill=INK)]
    out.append(group(car))
    return out


def _icon_settings(svg):
    pts = []
    for i in range(16):
        r = 34 if i % 2 == 0 else 26
        a = math.radians(i * 22.5 - 11.25)
        pts.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
    return [path(rounded_polygon(pts, 3), fill=svg.linear([(0, WHITE), (1, "#D5DAE8")]), stroke=st.outline(SILVER),
                 stroke_width=4),
            circle(60, 60, 12, fill="#8A94B0", stroke=st.outline(SILVER), stroke_width=3)]


def _icon_diamond_shop(svg):
    out = st.diamond(svg, 56, 60, 56)
    out += [circle(86, 84, 14, fill=GREEN, stroke=WHITE, stroke_width=3), rect(78, 81, 16, 6, 3, fill=WHITE),
            rect(83, 76, 6, 16, 3, fill=WHITE)]
    return out


def _icon_speedup(svg):
    out = []
    for dx in (-16, 8):
        pts = [(40 + dx, 34), (68 + dx, 60), (40 + dx, 86)]
        out.append(path(rounded_polygon(pts, 6), fill="none", stroke=st.outline("#FF6B3D"), stroke_width=18))
        out.append(path(rounded_polygon(pts, 6), fill="none", stroke=YELLOW, stroke_width=10))
    return out


def _icon_fight(svg):
    """A checkered flag on a pole."""
    out = [rect(32, 22, 7, 78, 3.5, fill=SILVER, stroke=st.outline(SILVER), stroke_width=2.5)]
    flag = "M39 26Q60 18 86 28V66Q62 58 39 66Z"
    out.append(path(flag, fill=WHITE, stroke=st.outline(RED), stroke_width=3.5))
    for row in range(4):
        for col in range(4):
            if (row + col) % 2 == 0:
                x, y = 39 + col * 11.75, 27 + row * 9.5
                out.append(rect(x, y, 11.75, 9.5, 0, fill=INK, opacity=0.85))
    out.append(path(flag, fill="none", stroke=st.outline(RED), stroke_width=3.5))
    return out


def _icon_infinity(svg):
    d = "M60 60C48 44 26 44 26 60C26 76 48 76 60 60C72 44 94 44 94 60C94 76 72 76 60 60Z"
    return [path(d, fill="none", stroke=st.outline(PURPLE), stroke_width=18),
            path(d, fill="none", stroke=svg.linear([(0, YELLOW), (1, ORANGE)], 0, 0, 1, 0), stroke_width=10)]


ICON_DRAWERS = {"shop": _icon_shop, "upgrade": _icon_upgrade, "boosts": _icon_boosts, "vip": _icon_vip,
                "quests": _icon_quests, "wheel": _icon_wheel, "drone": _icon_drone,
                "car_library": _icon_car_library, "settings": _icon_settings, "diamond_shop": _icon_diamond_shop,
                "speedup": _icon_speedup, "fight": _icon_fight, "infinity": _icon_infinity}


def big_button(colour, icon):
    """The fight buttons: a wide button with its icon at the left, room for a label at the right."""
    svg = button(colour, 320, 140)
    svg.add(group(ICON_DRAWERS[icon](svg), "translate(8 4) scale(0.95)"))
    return svg


def ufo():
    svg = Svg(240, 160)
    dome = svg.linear([(0, "#E6FAFF"), (1, "#79D4F5")])
    svg.add(ellipse(120, 148, 70, 9, fill=INK, opacity=0.18))
    svg.add(path("M72 78A48 46 0 0 1 168 78Z", fill=dome, stroke=st.outline(CYAN), stroke_width=5))
    # A friendly pilot.
    svg.add(ellipse(120, 62, 17, 19, fill=LIME, stroke=st.outline(LIME), stroke_width=3))
    svg.add(ellipse(113, 60, 5, 7, fill=INK), ellipse(127, 60, 5, 7, fill=INK))
    svg.add(circle(114, 58, 1.8, fill=WHITE), circle(128, 58, 1.8, fill=WHITE))
    svg.add(path("M108 44L102 32M132 44L138 32", stroke=st.outline(LIME), stroke_width=3))
    svg.add(circle(102, 31, 4, fill=PINK), circle(138, 31, 4, fill=PINK))
    svg.add(path("M82 56A40 34 0 0 1 110 38", fill="none", stroke=WHITE, stroke_width=6, opacity=0.7))
    # Saucer.
    svg.add(ellipse(120, 96, 108, 30, fill=st.shade(SILVER, 0.45)))
    svg.add(ellipse(120, 90, 108, 30, fill=svg.linear([(0, WHITE), (0.5, SILVER), (1, "#8F9BB8")]),
                    stroke=st.outline(SILVER), stroke_width=5))
    svg.add(ellipse(120, 82, 70, 12, fill=PURPLE, stroke=st.outline(PURPLE), stroke_width=3))
    for i, c in enumerate((YELLOW, PINK, CYAN, YELLOW, PINK, CYAN, YELLOW)):
        x = 32 + i * 29.3
        y = 96 + 10 * math.sin(math.pi * (x - 12) / 216) - 4
        svg.add(circle(x, y, 7, fill=c, stroke=st.outline(c), stroke_width=2))
        svg.add(circle(x - 2, y - 2, 2, fill=WHITE, opacity=0.8))
    svg.add(st.gloss(84, 80, 20, 5, 0.6, -8))
    return svg


def ufo_beam():
    svg = Svg(200, 260)
    svg.add(polygon([(70, 0), (130, 0), (196, 260), (4, 260)], fill=svg.linear(
        [(0, "#C8F7FF", 0.8), (1, "#C8F7FF", 0)])))
    for y in (60, 130, 200):
        svg.add(ellipse(100, y, 30 + y * 0.3, 6 + y * 0.02, fill="none", stroke=WHITE, stroke_width=3, opacity=0.5))
    return svg


# ---------------------------------------------------------------------------------------------
# Lucky wheel

WHEEL_COLOURS = ["#FF5C7A", "#FFC93D", "#4E8BFF", "#4CD07D", "#B36BF2", "#FF9A3D", "#3CCBF6", "#FF7FC8"]


def wheel_disc():
    """Eight slices; slice 0 is centred at the top, slice i a further 45 degrees clockwise.

    The game turns slice i to -i x 45 degrees, so the drawn slice stops under the pointer.
    """
    s = 800
    c = s / 2
    svg = Svg(s, s)
    svg.add(circle(c, c + 10, 392, fill=INK, opacity=0.22))
    svg.add(circle(c, c, 392, fill=svg.linear([(0, "#FFE27A"), (1, GOLD_DEEP)]), stroke=st.outline(GOLD_DEEP),
                   stroke_width=8))
    for i, colour in enumerate(WHEEL_COLOURS):
        start = -90 + i * 45 - 22.5
        svg.add(path(wedge(c, c, 340, start, start + 45), fill=svg.radial(
            [(0, lighten(colour, 0.55)), (0.7, colour), (1, st.shade(colour, 0.15))], c, c, 340, user_space=True)))
    for i in range(8):
        a = math.radians(-90 + i * 45 - 22.5)
        svg.add(path(f"M{num(c)} {num(c)}L{num(c + 340 * math.cos(a))} {num(c + 340 * math.sin(a))}", stroke=WHITE,
                     stroke_width=8))
    svg.add(circle(c, c, 340, fill="none", stroke=st.outline(GOLD_DEEP), stroke_width=6))
    # Bulbs around the rim, alternating warm and white.
    for i in range(24):
        a = math.radians(i * 15 - 90)
        x, y = c + 366 * math.cos(a), c + 366 * math.sin(a)
        bulb = "#FFFFFF" if i % 2 else "#FFF3A0"
        svg.add(circle(x, y, 11, fill=bulb, stroke=st.outline(GOLD_DEEP), stroke_width=3))
    svg.add(path(arc_stroke(c, c, 378, 200, 330), fill="none", stroke=WHITE, stroke_width=6, opacity=0.35))
    return svg


def wheel_slice_light():
    """The light over one slice: a 45-degree wedge of radius 340, pivot at the bottom centre."""
    r = 340
    half = r * math.sin(math.radians(22.5))
    w = int(math.ceil(2 * half)) + 4
    svg = Svg(w, r + 2)
    cx, cy = w / 2, r + 1
    svg.add(path(wedge(cx, cy, r, -112.5, -67.5), fill=svg.radial(
        [(0, "#FFFFFF", 0.1), (0.6, "#FFFFFF", 0.45), (1, "#FFF6B0", 0.8)], cx, cy, r, user_space=True)))
    return svg


def wheel_pointer():
    svg = Svg(120, 160)
    colour = RED
    pts = [(20, 40), (100, 40), (60, 152)]
    svg.add(group([path(rounded_polygon(pts, 12), fill=INK, opacity=0.2)], "translate(4 6)"))
    svg.add(path(rounded_polygon(pts, 12), fill=st.fill_gradient(svg, colour, 0.35, 0.1), stroke=st.outline(colour),
                 stroke_width=5))
    svg.add(circle(60, 44, 34, fill=st.fill_gradient(svg, GOLD, 0.35, 0.1), stroke=st.outline(GOLD), stroke_width=5))
    svg.add(circle(60, 44, 14, fill=colour, stroke=st.outline(colour), stroke_width=3))
    svg.add(st.gloss(50, 30, 10, 5, 0.5, -30))
    return svg


def wheel_centre():
    svg = Svg(220, 220)
    svg.add(circle(110, 116, 100, fill=INK, opacity=0.25))
    svg.add(circle(110, 110, 100, fill=svg.linear([(0, "#FFE27A"), (1, GOLD_DEEP)]), stroke=st.outline(GOLD_DEEP),
                   stroke_width=6))
    svg.add(circle(110, 110, 80, fill=svg.linear([(0, lighten(RED, 0.35)), (1, RED)]), stroke=st.outline(RED),
                   stroke_width=5))
    svg.add(st.gloss(110, 66, 50, 18, 0.35))
    return svg


def wheel_bulb(on):
    svg = Svg(40, 40)
    if on:
        svg.add(circle(20, 20, 19, fill=svg.radial([(0, "#FFFFFF", 1), (0.5, "#FFF3A0", 0.9), (1, "#FFE27A", 0)])))
    else:
        svg.add(circle(20, 20, 9, fill="#C9A25A", opacity=0.8))
    return svg


# ---------------------------------------------------------------------------------------------
# Fight HUD and level map


def hud_bar_frame(width, height):
    svg = Svg(width, height)
    svg.add(rect(2, 2, width - 4, height - 4, (height - 4) / 2, fill="#221C42", stroke=WHITE, stroke_width=4))
    return svg


def boss_icon():
    """A grumpy car grille with horns: marks the boss bar."""
    svg = Svg(110, 110)
    colour = "#B8334A"
    svg.add(st.badge_disc(svg, 55, 58, 46, colour))
    for side in (-1, 1):
        svg.add(path(rounded_polygon([(55 + side * 26, 30), (55 + side * 44, 8), (55 + side * 38, 36)], 4), fill=CREAM,
                     stroke=st.outline(CREAM), stroke_width=3))
    svg.add(rect(30, 44, 50, 34, 12, fill="#3A3E56", stroke=st.outline("#3A3E56"), stroke_width=3))
    for side in (-1, 1):
        svg.add(path(f"M{55 + side * 6} 52L{55 + side * 20} 46L{55 + side * 20} 56Z", fill=YELLOW))
    for x in (40, 50, 60, 70):
        svg.add(rect(x - 3, 62, 6, 12, 2, fill=SILVER))
    return svg


def timer_ring():
    svg = Svg(110, 110)
    svg.add(circle(55, 55, 50, fill="#221C42", opacity=0.7))
    svg.add(circle(55, 55, 44, fill="none", stroke=WHITE, stroke_width=8, opacity=0.9))
    return svg


def level_item(kind):
    colour = {"pass": GREEN, "current": "#FFB833", "unpass": "#A8A2BF"}[kind]
    svg = Svg(240, 120)
    svg.add(rect(4, 12, 232, 104, 32, fill=st.shade(colour, 0.45)))
    svg.add(rect(4, 4, 232, 104, 32, fill=svg.linear([(0, lighten(colour, 0.3)), (1, colour)]),
                 stroke=st.outline(colour), stroke_width=4))
    svg.add(rect(22, 12, 196, 16, 8, fill=WHITE, opacity=0.3))
    return svg


def level_point(kind):
    svg = Svg(60, 60)
    if kind == "pass":
        svg.add(circle(30, 30, 24, fill=GREEN, stroke=WHITE, stroke_width=5))
        svg.add(path("M19 30L27 38L41 22", fill="none", stroke=WHITE, stroke_width=6))
    elif kind == "current":
        svg.add(circle(30, 30, 28, fill=svg.radial([(0, "#FFF3A0", 0.9), (1, "#FFF3A0", 0)])))
        svg.add(st.star(svg, 30, 31, 22))
    else:
        svg.add(circle(30, 30, 18, fill="#C9C4DA", stroke=WHITE, stroke_width=5))
    return svg


def vignette():
    """The slow-motion overlay: the screen dims, the edges most, while no finger is down."""
    svg = Svg(1080, 1920)
    svg.add(rect(0, 0, 1080, 1920, 0, fill=svg.radial([(0, "#1B1640", 0.22), (0.45, "#1B1640", 0.32),
                                                       (1, "#1B1640", 0.75)], 540, 960, 1100, user_space=True)))
    return svg


def build(reg):
    sec = "UI kit: common pieces"
    c = "UIAssets/Sprites/Common/"
    reg.note(sec, "9-slice pieces state their border; stretch only their flat middles. Buttons carry no text: "
                  "labels are drawn by the text control on top.")
    reg.add(c + "panel_bg", panel_bg(), "popup window (cream with blue rim); 9-slice border 60", sec)
    reg.add(c + "panel_inner", panel_inner(), "recessed area inside a panel; 9-slice border 30", sec)
    reg.add(c + "title_ribbon", title_ribbon(), "title banner across the top of a panel (text on the band)", sec)
    reg.add(c + "card_bg", card_bg(), "white card for shop rows and grids; 9-slice border 40", sec)
    reg.add(c + "quest_item_bg", quest_item_bg(), "quest / achievement row with an icon well at the left; "
                                                    "9-slice border 44 (stretch between x 170 and 850)", sec)
    reg.add(c + "slot_bg", slot_bg(), "reward or item slot; 9-slice border 36", sec)
    reg.add(c + "tab_on", tab(True), "tab, selected; 9-slice border 30", sec)
    reg.add(c + "tab_off", tab(False), "tab, not selected; 9-slice border 30", sec)
    for name, colour in BUTTONS.items():
        reg.add(c + f"btn_{name}", button(colour), f"{name} button; 9-slice border 50 (lip at the bottom)", sec)
    reg.add(c + "btn_close", close_button(), "close button (red round with a cross)", sec)
    reg.add(c + "btn_plus", plus_button(), "small green plus (more coins / diamonds)", sec)
    reg.add(c + "badge_red", badge_dot(), "red notification dot", sec)
    reg.add(c + "progress_frame", progress_frame(), "progress bar track; 9-slice border 24", sec)
    for name, colour in (("green", GREEN), ("yellow", "#FFC22E"), ("blue", BLUE), ("purple", PURPLE)):
        reg.add(c + f"progress_fill_{name}", progress_fill(colour), f"progress bar fill, {name}; 9-slice border 24 "
                                                                    "(or use as a filled image)", sec)
    reg.add(c + "counter_bg", counter_bg(), "pill behind the coin / diamond counters (icon over its left end)", sec)
    reg.add(c + "tip_bg", tip_bg(), "dark pill behind tip messages; 9-slice border 50", sec)
    reg.add(c + "white", white_square(), "plain white (tinted overlays, masks, the loading cover)", sec)
    reg.add(c + "soft_shadow", soft_shadow(), "soft round shadow to put under objects", sec)
    reg.add(c + "check", check_icon(), "check mark (done, owned)", sec)
    reg.add(c + "lock", lock_icon(), "padlock", sec)
    reg.add(c + "hand_pointer", hand_pointer(), "tutorial hand; the fingertip is at (26, 8)", sec)
    for direction in ("down", "right", "left", "up"):
        reg.add(c + f"arrow_{direction}", arrow_icon(direction), f"arrow pointing {direction} (tutorial, paging)", sec)
    reg.add(c + "star", star_icon(True), "star", sec)
    reg.add(c + "star_empty", star_icon(False), "star, not earned", sec)
    reg.add(c + "glow", glow(), "soft round glow (behind rewards, on highlights)", sec)
    reg.add(c + "guide_hole", guide_hole(),
            "tutorial spotlight: white with a clear round hole (soft rim from 86 % of the radius); tint it dark", sec)
    reg.add(c + "shine", shine(), "diagonal shine band to sweep over buttons", sec)
    reg.add(c + "light_rays", light_rays(), "turning light rays behind a reward", sec)
    reg.add(c + "ticket", ticket_icon(), "distance-race ticket", sec)
    reg.add(c + "video", video_icon(), "watch-a-video mark for reward buttons", sec)
    for kind in ("music", "sound"):
        for on in (True, False):
            reg.add(c + f"icon_{kind}_{'on' if on else 'off'}", sound_icon(kind, on), f"{kind} {'on' if on else 'off'}",
                    sec)
    reg.add(c + "toggle_on", toggle(True), "switch, on", sec)
    reg.add(c + "toggle_off", toggle(False), "switch, off", sec)
    reg.add(c + "loading_spinner", spinner(), "loading spinner (turn it)", sec)
    reg.add(c + "vip_badge", vip_badge(), "VIP badge", sec)
    reg.add(c + "vip_crown", vip_crown(), "VIP crown", sec)

    sec = "UI kit: main scene"
    m = "UIAssets/Sprites/MainPanel/"
    reg.add(m + "board_bg", board_background(), "main scene backdrop (sky, hills, the lot the grid stands on)", sec)
    reg.add(m + "top_bar", top_bar(), "fade behind the counters at the top", sec)
    reg.add(m + "bottom_dock", bottom_dock(), "dock behind the buy and fight buttons", sec)
    reg.add(m + "btn_buy", buy_button(), "buy-car button: the car image goes on the top half, the price at "
                                         "the coin (centre y 133)", sec)
    reg.add(m + "smart_buy_on", smart_buy(True), "smart-buy toggle, on (sprite 0)", sec)
    reg.add(m + "smart_buy_off", smart_buy(False), "smart-buy toggle, off (sprite 1)", sec)
    reg.add(m + "recycle_bin", recycle_bin(), "recycle bin (drop a car to sell it)", sec)
    reg.add(m + "show_stand", show_stand(), "turntable for the shown car (car bottom at y 64)", sec)
    reg.add(m + "btn_fight", big_button(RED, "fight"), "fight button; label right of the flag; 9-slice border 50",
            sec)
    reg.add(m + "btn_infinity_fight", big_button(PURPLE, "infinity"),
            "distance-race button; label right of the sign; 9-slice border 50", sec)
    for kind in ("shop", "upgrade", "boosts", "vip", "quests", "wheel", "drone", "car_library", "settings",
                 "diamond_shop", "speedup", "fight", "infinity"):
        reg.add(m + f"icon_{kind}", feature_icon(kind), f"feature button: {kind.replace('_', ' ')}", sec)
    reg.add(m + "ufo", ufo(), "the flying bonus saucer (tap target)", sec)
    reg.add(m + "ufo_beam", ufo_beam(), "light cone under the saucer (top centre at the saucer)", sec)

    sec = "UI kit: lucky wheel"
    w = "UIAssets/Sprites/Wheel/"
    reg.note(sec, "Slice reward pictures come from the icons above: coins `OfflinePanel/offline_icon01`, diamonds "
                  "`DiamondShopPanel/jewel_icon04`, golden boxes `GiftBox/lucky_3`, earnings bonus "
                  "`DiamondShopPanel/jewel_icon02`, speed-up `MainPanel/icon_speedup`.")
    reg.add(w + "wheel_disc", wheel_disc(), "the wheel: 8 slices, slice 0 centred at the top, clockwise; "
                                            "slice radius 340, centre (400, 400)", sec)
    reg.add(w + "wheel_slice_light", wheel_slice_light(), "light over one slice; pivot at the bottom centre "
                                                          "(the wheel centre), pointing up", sec)
    reg.add(w + "wheel_pointer", wheel_pointer(), "pointer above the wheel, tip at the bottom", sec)
    reg.add(w + "wheel_centre", wheel_centre(), "spin button in the middle (label on top)", sec)
    reg.add(w + "bulb_on", wheel_bulb(True), "rim bulb lit", sec)
    reg.add(w + "bulb_off", wheel_bulb(False), "rim bulb dark", sec)

    sec = "UI kit: fight HUD and level map"
    f = "UIAssets/Sprites/Fight/"
    reg.add(f + "hp_bar_frame", hud_bar_frame(400, 44), "player hit-point bar track; 9-slice border 22", sec)
    reg.add(f + "hp_bar_fill", progress_fill(GREEN, 400, 44), "player hit-point bar fill", sec)
    reg.add(f + "boss_bar_frame", hud_bar_frame(760, 60), "boss bar track; 9-slice border 30", sec)
    for i, colour in enumerate((RED, ORANGE, "#FFC22E", GREEN, BLUE), start=1):
        reg.add(f + f"boss_bar_fill_{i}", progress_fill(colour, 760, 60),
                f"boss bar segment colour {i} (the bar cycles through 1-5)", sec)
    reg.add(f + "boss_icon", boss_icon(), "boss mark at the left of the boss bar", sec)
    reg.add(f + "enemy_hp_frame", hud_bar_frame(100, 18), "enemy hit-point bar track", sec)
    reg.add(f + "enemy_hp_fill", progress_fill(RED, 100, 18), "enemy hit-point bar fill", sec)
    reg.add(f + "timer_ring", timer_ring(), "power-up timer backing (the pickup icon sits inside)", sec)
    reg.add(f + "slowmo_vignette", vignette(), "slow-motion overlay (full screen, darker edges)", sec)
    lv = "UIAssets/Sprites/LevelPanel/"
    for kind in ("pass", "current", "unpass"):
        reg.add(lv + f"level_bg_{kind}", level_item(kind), f"level map item, {kind}", sec)
        reg.add(lv + f"level_point_{kind}", level_point(kind), f"level map point, {kind}", sec)
