#!/usr/bin/env python3
"""Authors the damage of the drones (Attack of every level record in
assets/Datas/DroneLevelData.json and the drone's own Attack in DroneData.json, the
level-0 record's) by one rule, against the cars' firepower (CarData.json):

    tools/data/drone_fight_stats.py [ASSETS_DIR] [--check]

A drone at stored level L flies with a best car of level L + 2 at the most (the
hangar never lets it level up to the best car), and the steady player keeps it there:
an upgrade costs a fifth of a top car (tools/data/drone_prices.py), a few minutes of
the board's income. Its firepower is a fixed share of that car's (DefaultAttack x
barrels / FireRate), so the drone adds about the same at every stage of the game and
the fights keep the difficulty tuned for the cars; one drone level adds what the car's
firepower grows by a car level (8-14 %), times that share.

The share is counted on the drone's nominal firepower, both bodies together:
bullets, rockets, bolts and shells: Attack x barrels / FireRate (a cannon's fragments
and a bolt's repeated hits on one car are the bonus of a crowd); the EMP field: its
hits on one car while it holds (one every 0.05 s) / FireRate; the flamethrower: its
burn on one car in reach (one every 0.05 s). The drones' sides cover the lanes the
car's own guns miss, so a nominal share buys the fight bot several times its size; the
shares below are set with the bot's table (tidewell_fight_table --drone ID
--drone-level cap; docs/fight-difficulty-drone.png): with any drone at the cap the
steady player's car wins 75-100 % of its fights and a car three levels lower clearly
fewer, a drone at the cap is worth about two car levels, and one drone level near the
cap 0.1-0.25 of a car level, about what its price buys on the board. Each keeps its
feel: the fire rates and patterns stay as drawn (Gatling fast and light, rockets and
cannon slow and heavy). --check only reports whether the files are as authored.
"""
import argparse, json, math, os, re, sys

BEAT = 0.05  # seconds between two hits of a lasting shot (EMP field, flame)
SHARE = {  # nominal firepower at the cap, as a share of the car's
    'Drone_01': 0.08,  # Gatling
    'Drone_02': 0.08,  # Shotgun: the fan's side shots mostly miss
    'Drone_03': 0.07,  # Rocket: homing, every shot tells
    'Drone_04': 0.1,   # EMP: a wide field, but a car crosses it in a moment
    'Drone_05': 0.16,  # Flamethrower: reaches a car only close ahead
    'Drone_06': 0.08,  # Frozen: slows what it hits
    'Drone_07': 0.08,  # Thunder: bolts pierce
    'Drone_08': 0.07,  # Cannon: fragments for a crowd
}
EMP, FLAMETHROWER = 4, 5


def car_firepower(car):
    barrels = max(len(pattern) for pattern in car['BulletSpawnInfos'])
    return car['DefaultAttack'] * barrels / car['FireRate']


def hits_per_second(drone_type, row):
    """Nominal hits on one car a second, for an Attack of one, both bodies."""
    if drone_type == FLAMETHROWER:
        return 2 / BEAT
    if drone_type == EMP:
        return 2 * round(row['EMPHoldTime'] / BEAT) / row['FireRate']
    barrels = sum(len(p) for p in row['BulletSpawnInfos']) / len(row['BulletSpawnInfos'])
    return 2 * barrels / row['FireRate']


def author(drones, levels, cars):
    firepower = {car['Level']: car_firepower(car) for car in cars}
    top_car = max(firepower)
    for drone in drones:
        rows = levels[drone['Id']]
        for row in rows:
            wanted = SHARE[drone['Id']] * firepower[min(top_car, row['Level'] + 2)]
            row['Attack'] = float('%.3g' % (wanted / hits_per_second(drone['DroneType'], row)))
        drone['Attack'] = rows[0]['Attack']
    return drones, levels


def rewrite(current, values, name):
    """The file with the numbers of `name` replaced in order, its layout kept."""
    it = iter(values)
    return re.sub(r'"%s": [0-9.eE+-]+' % name, lambda m: '"%s": %s' % (name, repr(next(it))), current)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('assets', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    datas = os.path.join(args.assets, 'Datas')
    texts = {}
    for name in ('DroneData', 'DroneLevelData', 'CarData'):
        with open(os.path.join(datas, name + '.json'), encoding='utf-8') as f:
            texts[name] = f.read()
    drones, levels = author(json.loads(texts['DroneData']), json.loads(texts['DroneLevelData']),
                            json.loads(texts['CarData']))
    authored = {
        'DroneData': rewrite(texts['DroneData'], [d['Attack'] for d in drones], 'Attack'),
        'DroneLevelData': rewrite(texts['DroneLevelData'], [r['Attack'] for rows in levels.values() for r in rows],
                                  'Attack'),
    }
    if args.check:
        same = all(authored[name] == texts[name] for name in authored)
        print('drone damage is as authored' if same else 'drone damage differs from the rule')
        return 0 if same else 1
    for name, text in authored.items():
        with open(os.path.join(datas, name + '.json'), 'w', encoding='utf-8') as f:
            f.write(text)
    for drone in drones:
        rows = levels[drone['Id']]
        print(drone['Id'], [(r['Level'], r['Attack']) for r in rows[:3]], '...', [(r['Level'], r['Attack']) for r in rows[-2:]])
    return 0


if __name__ == '__main__':
    sys.exit(main())
