#!/usr/bin/env python3
"""Authors the upgrade prices of the drone levels (Coins and Diamond of
assets/Datas/DroneLevelData.json) against the board's economy:

    tools/data/drone_prices.py [ASSETS_DIR] [--check]

A drone's level, counted from 1, stays below the best car's level, so the upgrade from
stored level L waits for a best car of level L + 2. It costs a share of what a new car
of that level costs, so a drone level weighs like a car purchase at every stage of the
game: 20 % for the first drone, 8 % more for each later one (a better weapon).

A drone that arrives late (unlocked at fight level F) would otherwise climb its first
levels for the coins of early cars, almost free, up to the car-level cap. Its prices
start instead from a car three levels below the best car a steady player has when
reaching F (tools/data/steady_player.json, from the pacing run), so catching it up
costs about two top cars.

What a level buys: the fight bot's table (drone damage by tools/data/drone_fight_stats.py)
puts one drone level near the cap at a tenth to a quarter of a car level, and a car
level costs about one top car on the board (the second car to merge with), so an
upgrade at the cap costs a fifth of a top car.

The drones sold for diamonds when locked are premium: every fifth upgrade of theirs is
a diamond upgrade (30 to 130 diamonds, one or two cycle rewards over a drone's life).
The top level has no price. --check only reports whether the file is as authored.
"""
import argparse, json, math, os, re, sys

SHARE_FIRST = 0.2
SHARE_GROWTH = 1.08
CATCH_UP_BELOW = 3
DIAMOND_EVERY = 5


def three_digits(value):
    if value <= 0:
        return 0
    scale = 10 ** max(0, int(math.floor(math.log10(value))) - 2)
    return int(round(value / scale) * scale)


STEADY_PLAYER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'steady_player.json')


def car_level_at_fight(fight_level):
    with open(STEADY_PLAYER, encoding='utf-8') as f:
        schedule = {int(level): car for level, car in json.load(f)['CarLevelByFightLevel'].items()}
    return schedule.get(fight_level, schedule[max(schedule)])


def author(drones, levels, cars):
    price_of_car = {c['Level']: c['DefaultPrice'] for c in cars}
    top_car = max(price_of_car)
    for tier, drone in enumerate(drones):
        rows = levels[drone['Id']]
        share = SHARE_FIRST * SHARE_GROWTH ** tier
        floor = car_level_at_fight(drone['UnlockLevel']) - CATCH_UP_BELOW
        premium = drone.get('Coins', 0) <= 0 and drone.get('Diamond', 0) > 0
        for row in rows:
            level = row['Level']
            row['Coins'], row['Diamond'] = 0, 0
            if level >= len(rows) - 1:
                continue  # the top level
            if premium and (level + 1) % DIAMOND_EVERY == 0:
                row['Diamond'] = 20 * (tier - 3) + 10 * ((level + 1) // DIAMOND_EVERY)
                continue
            car = min(top_car, max(level + 2, floor))
            row['Coins'] = three_digits(share * price_of_car[car])
    return levels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('assets', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    datas = os.path.join(args.assets, 'Datas')

    def read(name):
        with open(os.path.join(datas, name + '.json'), encoding='utf-8') as f:
            return json.load(f)

    path = os.path.join(datas, 'DroneLevelData.json')
    with open(path, encoding='utf-8') as f:
        current = f.read()
    levels = author(read('DroneData'), json.loads(current), read('CarData'))
    # Only the two prices of each row change; the rest of the file keeps its layout.
    prices = {'Coins': iter([r['Coins'] for rows in levels.values() for r in rows]),
              'Diamond': iter([r['Diamond'] for rows in levels.values() for r in rows])}
    authored = re.sub(r'"(Coins|Diamond)": [0-9.eE+-]+',
                      lambda m: '"%s": %d' % (m.group(1), next(prices[m.group(1)])), current)
    if args.check:
        same = authored == current
        print('DroneLevelData prices are as authored' if same else 'DroneLevelData prices differ from the rule')
        return 0 if same else 1
    with open(path, 'w', encoding='utf-8') as f:
        f.write(authored)
    for drone_id, rows in levels.items():
        print(drone_id, [(r['Level'], r['Coins'], r['Diamond']) for r in rows[:3]], '...',
              [(r['Level'], r['Coins'], r['Diamond']) for r in rows[-3:]])
    return 0


if __name__ == '__main__':
    sys.exit(main())
