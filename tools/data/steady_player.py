#!/usr/bin/env python3
"""Writes tools/data/steady_player.json, the car level a steady player has when each
fight level comes up, from the output of a pacing run:

    build/release/tools/tidewell_pacing --hours 6 --runs plain > pacing.txt
    tools/data/steady_player.py pacing.txt [--every MINUTES] [--check]

The pacing run gives the minute at which the board's steady player (no videos, no
diamonds spent) first reaches each car level. Fights are played between board sessions:
the first when the tutorial leads to it, with the car level the tutorial ends on (3: the
fight step follows the shop steps, which follow the second new car); then one fight
every MINUTES (10) of board play, each a win, so fight level L comes up at minute
10 (L - 1). The fight's difficulty is tuned against this table (tools/fightbot), and
the drone prices are authored against it (tools/data/drone_prices.py).
"""
import argparse, json, os, re, sys

TUTORIAL_CAR_LEVEL = 3
HERE = os.path.dirname(os.path.abspath(__file__))


def reached_at(pacing_text):
    """Minute at which each car level was first reached, from the first run printed."""
    reached = {}
    for line in pacing_text.splitlines():
        if line.startswith('== ') and reached:
            break
        match = re.match(r'car level\s+(\d+) after\s+([0-9.]+) min', line)
        if match:
            reached[int(match.group(1))] = float(match.group(2))
    return reached


def schedule(reached, every):
    levels = {1: TUTORIAL_CAR_LEVEL}
    last_minute = max(reached.values())
    fight_level = 2
    while every * (fight_level - 1) <= last_minute:
        minute = every * (fight_level - 1)
        levels[fight_level] = max(TUTORIAL_CAR_LEVEL, max(c for c, m in reached.items() if m <= minute))
        fight_level += 1
    return levels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('pacing_output')
    parser.add_argument('--every', type=float, default=10)
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    with open(args.pacing_output, encoding='utf-8') as f:
        reached = reached_at(f.read())
    if not reached:
        print('%s holds no "car level N after M min" lines' % args.pacing_output, file=sys.stderr)
        return 2
    document = {
        'About': 'The car level a steady player has when each fight level comes up: the tutorial fight with car '
                 'level %d, then a won fight every %g minutes of the pacing run\'s board play. Written by '
                 'tools/data/steady_player.py from a pacing run.' % (TUTORIAL_CAR_LEVEL, args.every),
        'MinutesBetweenFights': args.every,
        'CarLevelByFightLevel': {str(level): car for level, car in schedule(reached, args.every).items()},
    }
    text = json.dumps(document, indent=2, ensure_ascii=False) + '\n'
    path = os.path.join(HERE, 'steady_player.json')
    if args.check:
        with open(path, encoding='utf-8') as f:
            same = f.read() == text
        print('steady_player.json is as the pacing run gives it' if same else 'steady_player.json differs')
        return 0 if same else 1
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    print(' '.join('%s:%d' % (level, car) for level, car in document['CarLevelByFightLevel'].items()))
    return 0


if __name__ == '__main__':
    sys.exit(main())
