"""The sprites the game's code names by a fixed path: places, boxes, currencies, rewards."""

from .svg import Svg, circle, group, path, rect, rounded_polygon, lighten
from . import style as st
from .style import BLUE, CREAM, CYAN, GOLD, GREEN, INDIGO, INK, PINK, PURPLE, RED, WHITE, YELLOW, ORANGE

PLACE = 240


def _place_base(svg, top, bottom, line_colour, line_opacity=0.85):
    """A parking pad seen from above at a slight tilt: a slab with a lip and painted lines."""
    s = PLACE
    lip = 14
    out = [
        rect(8, 14, s - 16, s - 20, 40, fill=st.shade(bottom, 0.45)),
        rect(8, 8, s - 16, s - 8 - lip, 40, fill=svg.linear([(0, top), (1, bottom)]),
             stroke=st.outline(bottom), stroke_width=5),
        rect(22, 20, s - 44, 18, 9, fill=WHITE, opacity=0.14),
    ]
    # The bay lines: two sides and the back, like a painted parking space.
    lines = f"M56 {s - 48}V48H{s - 56}V{s - 48}"
    out.append(path(lines, fill="none", stroke=line_colour, stroke_width=9, opacity=line_opacity))
    return out


def parking_owned():
    svg = Svg(PLACE, PLACE)
    svg.add(_place_base(svg, "#8A96B8", "#66719A", "#F4F7FF"))
    return svg


def parking_locked():
    svg = Svg(PLACE, PLACE)
    svg.add(_place_base(svg, "#6A6E82", "#4B4F63", "#9195A8", 0.6))
    svg.add(circle(120, 112, 52, fill=INK, opacity=0.25))
    svg.add(st.lock(svg, 120, 110, 86))
    return svg


def parking_for_sale():
    svg = Svg(PLACE, PLACE)
    svg.add(_place_base(svg, "#8FD37A", "#4FA85A", "#FFFFFF", 0.75))
    # A plus badge in the top corner; the price and the buy button sit in the middle.
    svg.add(circle(120, 74, 30, fill=st.fill_gradient(svg, YELLOW, 0.35, 0.1), stroke=st.outline(YELLOW),
                   stroke_width=5))
    svg.add(rect(104, 69, 32, 10, 5, fill=st.outline(YELLOW)))
    svg.add(rect(115, 58, 10, 32, 5, fill=st.outline(YELLOW)))
    return svg


def parking_vip():
    svg = Svg(PLACE, PLACE)
    svg.add(_place_base(svg, "#B98AF2", "#7C4FD0", "#FFE27A", 0.9))
    svg.add(rect(14, 14, PLACE - 28, PLACE - 34, 34, fill="none", stroke=GOLD, stroke_width=5, opacity=0.9))
    svg.add(st.crown(svg, 120, 104, 100))
    svg.add(st.sparkle(62, 70, 14), st.sparkle(182, 150, 10))
    return svg


def coin_icon(size=100):
    svg = Svg(size, size)
    svg.add(st.coin(svg, size / 2, size / 2 - size * 0.03, size * 0.42))
    return svg


def diamond_icon(size=100):
    svg = Svg(size, size)
    svg.add(st.shadow(size / 2, size * 0.9, size * 0.3, size * 0.05))
    svg.add(st.diamond(svg, size / 2, size / 2, size * 0.82))
    return svg


def gift_box(colour, ribbon, golden=False):
    svg = Svg(200, 200)
    if golden:
        svg.add(circle(100, 110, 92, fill=svg.radial([(0, "#FFF3B0", 0.8), (1, "#FFF3B0", 0)])))
    svg.add(st.gift_box(svg, 100, 116, 132, 118, colour, ribbon, lid_glow=golden))
    return svg


def gem_pile(svg, cx, base_y, gems):
    """Gems laid on each other: list of (dx, dy, size, colour)."""
    out = [st.shadow(cx, base_y, 70, 10)]
    for dx, dy, size, colour in gems:
        out += st.diamond(svg, cx + dx, base_y - size * 0.5 + dy, size, colour)
    return out


def jewel(count_style):
    svg = Svg(200, 200)
    cx, base = 100, 176
    layouts = {
        "one": [(0, 0, 120, CYAN)],
        "two": [(-30, 0, 92, CYAN), (30, -8, 100, CYAN)],
        "three": [(-42, 0, 80, CYAN), (42, 0, 80, CYAN), (0, -24, 100, CYAN)],
        "pile": [(-50, 0, 66, CYAN), (50, 0, 66, CYAN), (0, 0, 74, CYAN), (-26, -40, 74, CYAN), (26, -40, 74, CYAN),
                 (0, -74, 66, CYAN)],
    }
    svg.add(gem_pile(svg, cx, base, layouts[count_style]))
    return svg


def diamond_bag():
    """A pouch overflowing with gems: the VIP reward and a big diamond pack."""
    svg = Svg(200, 200)
    bag = PURPLE
    svg.add(st.shadow(100, 182, 70, 10))
    pts = [(58, 80), (142, 80), (170, 140), (160, 178), (40, 178), (30, 140)]
    svg.add(path(rounded_polygon(pts, 28), fill=st.fill_gradient(svg, bag, 0.3, 0.15), stroke=st.outline(bag),
                 stroke_width=6))
    svg.add(st.diamond(svg, 74, 66, 62), st.diamond(svg, 126, 64, 62), st.diamond(svg, 100, 50, 72))
    svg.add(rect(54, 82, 92, 20, 10, fill=st.fill_gradient(svg, GOLD, 0.3, 0.1), stroke=st.outline(GOLD),
                 stroke_width=4))
    svg.add(st.gloss(60, 124, 12, 26, 0.3, 20))
    svg.add(st.diamond(svg, 100, 140, 44, PINK))
    return svg


def diamond_chest():
    """An open chest of gems: the biggest diamond pack."""
    svg = Svg(200, 200)
    wood = ORANGE
    svg.add(st.shadow(100, 184, 80, 10))
    # Lid, thrown back.
    svg.add(rect(30, 46, 140, 44, 18, fill=st.fill_gradient(svg, st.shade(wood, 0.1), 0.2, 0.2),
                 stroke=st.outline(wood), stroke_width=6))
    for dx, dy, size in ((-44, 0, 58), (44, 0, 58), (0, -10, 70), (-20, -30, 56), (24, -28, 56)):
        svg.add(st.diamond(svg, 100 + dx, 96 + dy, size))
    svg.add(rect(24, 100, 152, 78, 18, fill=st.fill_gradient(svg, wood, 0.3, 0.15), stroke=st.outline(wood),
                 stroke_width=6))
    for x in (52, 148):
        svg.add(rect(x - 9, 100, 18, 78, 4, fill=st.fill_gradient(svg, GOLD, 0.3, 0.1), stroke=st.outline(GOLD),
                     stroke_width=3))
    svg.add(rect(84, 112, 32, 30, 8, fill=st.fill_gradient(svg, GOLD, 0.35, 0.1), stroke=st.outline(GOLD),
                 stroke_width=4))
    svg.add(circle(100, 124, 5, fill=st.outline(GOLD)))
    svg.add(st.sparkle(40, 60, 14), st.sparkle(162, 40, 11))
    return svg


def gem_burst():
    """Diamonds with rays: the UFO's diamond bonus."""
    svg = Svg(200, 200)
    svg.add(circle(100, 100, 94, fill=svg.radial([(0, "#BFF4FF", 0.9), (1, "#BFF4FF", 0)])))
    for i in range(8):
        svg.add(group([path("M100 100L92 14L108 14Z", fill=WHITE, opacity=0.35)], f"rotate({i * 45} 100 100)"))
    svg.add(gem_pile(svg, 100, 170, [(-40, 0, 70, CYAN), (40, 0, 70, CYAN), (0, -20, 96, CYAN)]))
    svg.add(st.sparkle(38, 52, 14), st.sparkle(164, 64, 10))
    return svg


def earning_boost():
    """Coins with a rising arrow: the many-times earnings bonus."""
    svg = Svg(200, 200)
    svg.add(st.shadow(92, 182, 66, 10))
    svg.add(st.coin_stack(svg, 62, 170, 34, 4))
    svg.add(st.coin_stack(svg, 118, 172, 34, 6))
    svg.add(st.coin(svg, 72, 92, 30))
    svg.add(st.arrow_up(svg, 150, 78, 92, GREEN))
    svg.add(st.sparkle(40, 46, 12))
    return svg


def coin_pile():
    """A heap of coins: coin rewards in the shops and quests."""
    svg = Svg(200, 200)
    svg.add(st.shadow(100, 180, 80, 12))
    svg.add(st.coin_stack(svg, 48, 170, 30, 3))
    svg.add(st.coin_stack(svg, 152, 170, 30, 4))
    svg.add(st.coin_stack(svg, 100, 174, 34, 6))
    for cx, cy, r in ((70, 118, 30), (132, 112, 30), (100, 84, 34)):
        svg.add(st.coin(svg, cx, cy, r))
    svg.add(st.sparkle(156, 54, 12))
    return svg


def time_reward(tier):
    """Boost-shop icons: hours or days of earnings at once (a clock over growing coin heaps)."""
    svg = Svg(200, 200)
    svg.add(st.shadow(100, 182, 82, 11))
    stacks = {0: [(70, 3), (122, 4)], 1: [(44, 3), (96, 6), (148, 4)], 2: [(34, 5), (78, 7), (124, 8), (166, 5)]}[tier]
    for x, n in stacks:
        svg.add(st.coin_stack(svg, x, 172, 28, n))
    if tier == 2:
        svg.add(st.coin(svg, 60, 104, 26), st.coin(svg, 146, 100, 26))
    clock_colour = {0: BLUE, 1: INDIGO, 2: PURPLE}[tier]
    svg.add(st.clock(svg, 100, 70, 46 + tier * 4, clock_colour, ((4, 0), (10, 2), (2, 8))[tier]))
    svg.add(st.sparkle(164, 40, 12))
    return svg


def _upgrade_frame(svg, level):
    """The plate under an upgrade icon: blue for steps 1-5, gold for 6-10, with one star per step."""
    golden = level > 5
    colour = "#FFB833" if golden else "#5B8CFF"
    svg.add(rect(6, 12, 148, 144, 34, fill=st.shade(colour, 0.45)))
    svg.add(rect(6, 6, 148, 142, 34, fill=svg.linear([(0, lighten(colour, 0.35)), (1, colour)]),
                 stroke=st.outline(colour), stroke_width=5))
    svg.add(rect(18, 16, 124, 96, 24, fill=lighten(colour, 0.55), opacity=0.55))
    stars = (level - 1) % 5 + 1
    spacing = 24
    x0 = 80 - (stars - 1) * spacing / 2
    for i in range(stars):
        svg.add(st.star(svg, x0 + i * spacing, 130, 11, YELLOW if not golden else "#FF7A45", stroke=2.5))


def bar_counter_icon(level):
    """Place-earnings upgrade: a parking bay paying out coins, with a rising arrow."""
    svg = Svg(160, 160)
    _upgrade_frame(svg, level)
    svg.add(rect(30, 30, 74, 74, 14, fill="#6E7A99", stroke=st.outline("#6E7A99"), stroke_width=4))
    svg.add(path("M46 94V44H88V94", fill="none", stroke=WHITE, stroke_width=6))
    svg.add(st.coin_stack(svg, 67, 92, 18, 2 + (level - 1) % 5 // 2))
    svg.add(st.coin(svg, 67, 62, 17))
    svg.add(st.arrow_up(svg, 118, 62, 50, GREEN))
    return svg


def discount_icon(level):
    """Car-price discount: a price tag with a per-cent sign."""
    svg = Svg(160, 160)
    _upgrade_frame(svg, level)
    tag = RED if level <= 5 else PURPLE
    pts = [(44, 26), (118, 26), (126, 34), (126, 104), (118, 112), (44, 112), (24, 69)]
    svg.add(path(rounded_polygon(pts, 10), fill=st.fill_gradient(svg, tag, 0.35, 0.1), stroke=st.outline(tag),
                 stroke_width=5))
    svg.add(circle(44, 69, 7, fill=CREAM, stroke=st.outline(tag), stroke_width=3))
    svg.add(circle(74, 52, 10, fill="none", stroke=WHITE, stroke_width=7))
    svg.add(circle(104, 86, 10, fill="none", stroke=WHITE, stroke_width=7))
    svg.add(path("M106 44L72 94", stroke=WHITE, stroke_width=8))
    svg.add(rect(52, 32, 54, 7, 3.5, fill=WHITE, opacity=0.4))
    return svg


def neutral(colour):
    svg = Svg(16, 16)
    svg.add(rect(0, 0, 16, 16, 0, fill=colour))
    return svg


def build(reg):
    sec = "Fixed paths"
    reg.note(sec, "Sprites the code loads by a fixed path. Sizes are pixels at 1080x1920 (100 px = 1 world unit).")
    reg.add("UIAssets/Sprites/MainPanel/home_icon07", parking_owned(), "parking place, owned (a car can stand on it)", sec)
    reg.add("UIAssets/Sprites/MainPanel/home_icon22", parking_locked(), "parking place, locked", sec)
    reg.add("UIAssets/Sprites/MainPanel/home_icon20", parking_for_sale(),
            "parking place, for sale (price and buy button are drawn over its middle)", sec)
    reg.add("UIAssets/Sprites/MainPanel/home_icon21", parking_vip(), "parking place reserved for VIP, not yet granted",
            sec)
    reg.add("UIAssets/Sprites/MainPanel/home_icon13", coin_icon(), "coin icon", sec)
    reg.add("UIAssets/Sprites/MainPanel/home_icon15", diamond_icon(), "diamond icon", sec)
    reg.add("UIAssets/Sprites/GiftBox/lucky_1", gift_box(BLUE, YELLOW), "box of an automatically dropped car", sec)
    reg.add("UIAssets/Sprites/GiftBox/lucky_2", gift_box(PINK, GOLD), "box of a bought car", sec)
    reg.add("UIAssets/Sprites/GiftBox/lucky_3", gift_box(GOLD, RED, golden=True), "golden box (higher level car)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon02", earning_boost(), "many-times earnings bonus (UFO)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon04", jewel("one"), "diamond pack 1 (20) / quest diamonds", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon05", jewel("two"), "diamond pack 2 (45)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon06", jewel("three"), "diamond pack 3 (75)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon10", jewel("pile"), "diamond pack 4 (105)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon08", diamond_bag(), "diamond pack 5 (140) / VIP reward", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon09", diamond_chest(), "diamond pack 6 (180)", sec)
    reg.add("UIAssets/Sprites/DiamondShopPanel/jewel_icon07", gem_burst(), "UFO diamond bonus", sec)
    reg.add("UIAssets/Sprites/OfflinePanel/offline_icon01", coin_pile(), "heap of coins (coin rewards)", sec)
    reg.add("UIAssets/Sprites/TimePropPanel/time_icon02", time_reward(0), "boost: 4 hours of earnings", sec)
    reg.add("UIAssets/Sprites/TimePropPanel/time_icon03", time_reward(1), "boost: 1 day of earnings", sec)
    reg.add("UIAssets/Sprites/TimePropPanel/time_icon04", time_reward(2), "boost: 2 days of earnings", sec)
    usec = "Upgrade shop"
    reg.note(usec, "`UIAssets/Sprites/ShopOthers/` + record id, shown at native size. Steps 1-5 stand on a blue "
                   "plate, 6-10 on a gold one, with one star per step within the five.")
    for level in range(1, 11):
        reg.add(f"UIAssets/Sprites/ShopOthers/BarCounter_{level:02d}", bar_counter_icon(level),
                f"place-earnings upgrade, step {level}", usec)
    for level in range(1, 11):
        reg.add(f"UIAssets/Sprites/ShopOthers/Discount_{level:02d}", discount_icon(level),
                f"car-price discount upgrade, step {level}", usec)
    reg.add("UIAssets/Sprites/Drones/DroneMat", neutral("#FFFFFF"),
            "material stand-in for drone images (neutral white; the hue tint is applied in code)", sec)
    reg.add("UIAssets/UIPrefabs/UIGray", neutral("#8A8F9E"), "material stand-in for the grey look of locked drones",
            sec)
