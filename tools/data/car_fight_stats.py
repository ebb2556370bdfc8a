#!/usr/bin/env python3
"""Authors the fight columns of the cars (DefaultHp, DefaultAttack and FireRate of
assets/Datas/CarData.json) by one rule, against the steady player's schedule
(tools/data/steady_player.json) and the fight bot's difficulty table:

    tools/data/car_fight_stats.py [ASSETS_DIR] [--check]

Hit points grow 8 % a car level (450 at car level 3 on that curve). Enemy damage does not grow
with the fight level (but for missiles and roadblocks from level 20, by 20 per level),
so a car that outgrew its level soaks its hits easily; steeper growth would make
every later level a walk-over for the car a steady player has then.

Firepower (damage a second, all barrels) grows 14 % a car level (14 at car level 3 on
that curve): the first boss's 400 hit points take the tutorial's car half a minute of
hits, and a
steady player, who gains a car level every two fight levels from level 7, keeps pace
with the enemies' 5 % more hit points a level with a little to spare. Hit points and
firepower together give about 23 % a car level, which is what a few car levels below
the schedule must miss.

The bullet patterns stay as drawn (one barrel up to car 4, two from 5, three from 13,
four from 21, five from 31). The damage of one bullet grows steadily (9 % a level, from
2 at car level 3), so the car panels' attack bars never drop, and the time between
shots carries the rest: a car with one more barrel fires a little slower, then faster
again with each level, so its firepower stays on the curve. --check only reports
whether the file is as authored.
"""
import argparse, json, math, os, re, sys

HP_AT_3, HP_GROWTH = 450, 1.08
FIREPOWER_AT_3, FIREPOWER_GROWTH = 14.0, 1.14
BULLET_AT_3, BULLET_GROWTH = 2.0, 1.09
# Below car level 8 (the first half hour) both grow slower, so the tutorial's car and
# the next few are sturdier than the curve would make them; car level 8 is on the curve.
STARTER_UP_TO, STARTER_HP_GROWTH, STARTER_FIREPOWER_GROWTH = 8, 1.04, 1.08
# From car level 14 hit points grow 13 % a level: from fight level 20 every missile and
# roadblock hits 20 harder a level, and the cars of that time must soak it.
LATE_FROM, LATE_HP_GROWTH = 14, 1.13


def significant(value, digits):
    if value <= 0:
        return 0
    scale = 10 ** (int(math.floor(math.log10(value))) - digits + 1)
    return round(value / scale) * scale


def on_curve(level, at_3, growth, starter_growth, late_growth=None):
    if level < STARTER_UP_TO:
        return at_3 * growth ** (STARTER_UP_TO - 3) / starter_growth ** (STARTER_UP_TO - level)
    if late_growth and level > LATE_FROM:
        return at_3 * growth ** (LATE_FROM - 3) * late_growth ** (level - LATE_FROM)
    return at_3 * growth ** (level - 3)


def author(cars):
    for car in cars:
        steps = car['Level'] - 3
        barrels = max(len(pattern) for pattern in car['BulletSpawnInfos'])
        hp = on_curve(car['Level'], HP_AT_3, HP_GROWTH, STARTER_HP_GROWTH, LATE_HP_GROWTH)
        firepower = on_curve(car['Level'], FIREPOWER_AT_3, FIREPOWER_GROWTH, STARTER_FIREPOWER_GROWTH)
        hp = significant(hp, 3)
        bullet = round(significant(BULLET_AT_3 * BULLET_GROWTH ** steps, 3), 3)
        car['DefaultHp'] = int(hp)
        car['DefaultAttack'] = bullet
        car['FireRate'] = round(bullet * barrels / firepower, 3)
    return cars


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('assets', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    path = os.path.join(args.assets, 'Datas', 'CarData.json')
    with open(path, encoding='utf-8') as f:
        current = f.read()
    cars = author(json.loads(current))
    # Only the three fight columns change; the rest of the file keeps its layout.
    values = {name: iter([car[name] for car in cars]) for name in ('DefaultHp', 'DefaultAttack', 'FireRate')}
    authored = re.sub(r'"(DefaultHp|DefaultAttack|FireRate)": [0-9.eE+-]+',
                      lambda m: '"%s": %s' % (m.group(1), number(next(values[m.group(1)]))), current)
    if args.check:
        same = authored == current
        print('CarData fight columns are as authored' if same else 'CarData fight columns differ from the rule')
        return 0 if same else 1
    with open(path, 'w', encoding='utf-8') as f:
        f.write(authored)
    for car in cars[:5] + cars[-2:]:
        print(car['Level'], car['DefaultHp'], car['DefaultAttack'], car['FireRate'])
    return 0


if __name__ == '__main__':
    sys.exit(main())
