#!/usr/bin/env python3
"""Rough pacing check of the shipped car table: a player who merges at once, buys the
board's next place when affordable, buys the buy button's offer (smart buy) whenever it is
affordable and a place is free, and scraps the lowest car when the board is full. Free
boxes drop every 30 s. No videos, diamonds, upgrades, VIP or fights.

    tools/data/pacing_sim.py [ASSETS_DIR] [--hours 6]

Prints when each car level is first reached and the longest wait for a purchase. A
designer's estimate, not the game: the simulator of the real code replaces it.
"""
import argparse, json, math, os, random

GROW = 1.0700000524520874  # 1.07 as a single-precision float
FREE_BOX_SECONDS = 30
FIRST_PLACES_OWNED = 4


def load(assets):
    def read(name):
        with open(os.path.join(assets, 'Datas', name + '.json'), encoding='utf-8') as f:
            return json.load(f)
    return read('CarData'), read('ParkingPlaceData')


def simulate(cars, places, hours, seed=1):
    rnd = random.Random(seed)
    by_level = {c['Level']: c for c in cars}
    top_level = max(by_level)
    can_buy = {c['Level']: 1 for c in cars}
    for c in cars:
        if can_buy.get(c['CanBoughtByCoinLevel'], 0) < c['Level']:
            can_buy[c['CanBoughtByCoinLevel']] = c['Level']
    owned = [p['Price'] <= 0 and not p['IsVIPExclusive'] for p in places]
    board = [0] * len(places)
    board[0] = 1
    laps = [0.0] * len(places)
    bought = {level: 0 for level in by_level}
    coins, unlocked, t, last_box = 11000.0, 1, 0, 0
    reached, longest, wait_start = {1: 0}, (0, 0, 0), 0

    def price(level):
        return math.floor(by_level[level]['DefaultPrice'] * GROW ** bought[level])

    def offer():
        top = can_buy[unlocked]
        chosen = top
        for level in range(top - 1, 0, -1):
            if top - level > 30:
                continue
            m = 2 ** (top - level) - sum(1 for b in board if b == level) % 2
            cost = price(level) * ((GROW ** (m + 1) - 1) / (GROW - 1) - 1) if m < 5000 else math.inf
            if cost < price(chosen):
                chosen = level
        return chosen

    while t < hours * 3600:
        acted = True
        while acted:
            acted = False
            for level in range(1, top_level):
                spots = [i for i, b in enumerate(board) if b == level]
                if len(spots) >= 2:
                    board[spots[0]], board[spots[1]] = level + 1, 0
                    if level + 1 > unlocked:
                        unlocked = level + 1
                        reached[unlocked] = t
                    acted = True
                    break
            if acted:
                continue
            for i, p in enumerate(places):
                if not owned[i] and not p['IsVIPExclusive']:
                    if coins >= p['Price']:
                        coins -= p['Price']
                        owned[i] = acted = True
                    break
            if acted:
                continue
            empty = [i for i in range(len(board)) if owned[i] and board[i] == 0]
            level = offer()
            if empty and coins >= price(level):
                coins -= price(level)
                bought[level] += 1
                board[empty[0]] = level
                if t - wait_start > longest[0]:
                    longest = (t - wait_start, t, unlocked)
                wait_start = t
                acted = True
            elif not empty:
                wait_start = t
                cars_on_board = [i for i, b in enumerate(board) if b]
                lowest = min(cars_on_board, key=lambda i: board[i])
                if board[lowest] < unlocked - 1 and coins >= price(level):
                    board[lowest] = 0
                    acted = True
        if t - last_box >= FREE_BOX_SECONDS:
            empty = [i for i in range(len(board)) if owned[i] and board[i] == 0]
            if empty:
                last_box = t
                board[rnd.choice(empty)] = by_level[unlocked]['AUTOSpawnLevel']
        for i, b in enumerate(board):
            if b:
                laps[i] += 1
                if laps[i] >= by_level[b]['OneRoundDuration']:
                    laps[i] -= by_level[b]['OneRoundDuration']
                    coins += by_level[b]['DefaultEarnings']
            else:
                laps[i] = 0
        t += 1
    return reached, longest


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('assets', nargs='?', default=os.path.join(here, '..', '..', 'assets'))
    parser.add_argument('--hours', type=float, default=6)
    args = parser.parse_args()
    cars, places = load(args.assets)
    reached, longest = simulate(cars, places, args.hours)
    for level in sorted(reached):
        print('car level %2d after %7.1f min' % (level, reached[level] / 60))
    print('longest wait for a purchase: %.0f s (at %.1f min, car level %d)'
          % (longest[0], longest[1] / 60, longest[2]))


if __name__ == '__main__':
    main()
