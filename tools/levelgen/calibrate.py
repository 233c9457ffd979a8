#!/usr/bin/env python3
"""Plays every level many times with a casual player (half the time any swap that
matches, otherwise the swap that helps the goal most, judged by eye) on the board model
of sim.py and records what such a player reaches: points per
move, and in goal modes how many moves the goal took. scene.py sets budgets and star
thresholds from these figures, so the curve is measured rather than guessed.

    python3 tools/levelgen/calibrate.py [--games N] [--levels 10-20]

Writes tools/levelgen/calibration.json (committed; the generator reads it).
"""

import argparse
import json
import os
import random
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scene  # noqa: E402
from levels import LEVELS, MOSHI  # noqa: E402
from rules import DIRS, arms, shape_at  # noqa: E402
from sim import Game  # noqa: E402

OUT = os.path.join(HERE, "calibration.json")
# long enough for any goal to be reached by a casual player, or shown out of reach
MAX_MOVES = 80


def goal_done(g, lv):
    mode = MOSHI[lv['mode']]
    if mode == 3:
        return all(g.cleared.get(k, 0) >= n for k, n in lv['count'])
    if mode == 4:
        return g.merges >= lv['merge'][1]
    if mode == 5:
        return g.obstacles_cleared >= g.obstacle_goal
    if mode == 6:
        return all(left <= 0 for left in g.collect.values())
    if mode == 7:
        return False
    return False


def run_cells(g, a, b):
    """Lattices a swap's matches would clear (plain lines only, enough to judge it)."""
    v = g.view()
    mon = dict(g.mon)
    mon[a], mon[b] = mon[b], mon[a]
    cells = set()
    for p in (a, b):
        if mon.get(p) is None:
            continue
        ar = arms(v, mon, *p)
        for axis in (('up', 'down'), ('left', 'right')):
            if ar[axis[0]] + ar[axis[1]] >= 2:
                cells.add(p)
                for d in axis:
                    dx, dy = DIRS[d]
                    for i in range(1, ar[d] + 1):
                        cells.add((p[0] + dx * i, p[1] + dy * i))
    return cells, mon


def goal_value(g, lv, a, b):
    """How much a swap helps the level's goal, as an attentive player sees it."""
    mode = MOSHI[lv['mode']]
    cells, mon = run_cells(g, a, b)
    if mode == 3:
        want = {k for k, n in lv['count'] if g.cleared.get(k, 0) < n}
        return sum(1 for p in cells if g.mon.get(p) and g.mon[p][0] in want) + \
            sum(1 for p in cells if mon.get(p) and mon[p][0] in want)
    if mode == 4:
        return sum(3 for p in (a, b) if mon.get(p) and mon[p][0] in (11, 12)
                   and shape_at(g.view(), mon, *p) == 'merge')
    if mode == 5:
        return sum(1 for p in cells if g.life.get(p, 0) > 0)
    if mode == 6:
        value = 0
        for (x, y) in cells:
            for yy in range(y + 1, 7):
                m = g.mon.get((x, yy))
                if m and m[0] in (8, 9, 10):
                    value += 2
        for p in (a, b):
            m = mon.get(p)
            if m and m[0] in (8, 9, 10) and p[1] < (b[1] if p == a else a[1]):
                value += 1
        return value
    return len(cells)


def pick(g, lv, ms, rng):
    # half the time any swap at all; otherwise the one that helps the goal most
    if rng.random() < 0.5:
        return rng.choice(ms)
    best = max(goal_value(g, lv, a, b) for a, b in ms)
    return rng.choice([m for m in ms if goal_value(g, lv, *m) == best])


def play(rec, lv, seed, moves):
    mode = rec['mode']
    kinds = rec['lists'][seed % 3]
    g = Game(rec['board'], kinds, mode=mode, seed=seed,
             merge_percent=rec.get('merge_percent', 0.0),
             collect={k: n for k, n in lv.get('collect', [])})
    g.obstacle_goal = rec.get('obstacles', 0)
    g.settle()  # what the starting board clears counts, as in the game
    rng = random.Random(seed * 7919 + rec['num'])
    trace = []
    done_at = None
    for i in range(moves):
        ms = g.moves()
        if not ms:
            g.reshuffle()
            g.settle()
            ms = g.moves()
            if not ms:
                break
        a, b = pick(g, lv, ms, rng)
        if g.swap(a, b) is None:
            continue
        g.settle()
        trace.append(g.score)
        if done_at is None and goal_done(g, lv):
            done_at = i + 1
            break
    return trace, done_at


def measure(rec, lv, games):
    """Points per move, and either the moves each game needed for the goal (goal modes) or
    the score each game had when its budget ran out (score, time and boss levels)."""
    per_move, done, scores = [], [], []
    goal = rec['mode'] in (3, 4, 5, 6)
    budget = rec['budget'] / (scene.SECONDS_PER_MOVE if rec['timed'] else 1)
    moves = MAX_MOVES if goal else int(round(budget))
    for seed in range(games):
        trace, done_at = play(rec, lv, seed, moves)
        if trace:
            per_move.append(trace[-1] / len(trace))
        done.append(done_at if done_at is not None else MAX_MOVES + 1)
        scores.append(trace[-1] if trace else 0)
    out = dict(points_per_move=round(statistics.median(per_move)))
    if goal:
        out['moves_to_goal'] = sorted(done)
    else:
        out['scores_at_budget'] = sorted(scores)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--games", type=int, default=16)
    ap.add_argument("--levels", default="1-60")
    args = ap.parse_args()
    lo, hi = (int(v) for v in args.levels.split("-"))
    data = {}
    if os.path.exists(OUT):
        with open(OUT) as f:
            data = json.load(f)
    for lv in LEVELS:
        if not lo <= lv['num'] <= hi:
            continue
        rec = scene.build_level(lv, calibration={})
        m = measure(rec, lv, args.games)
        data[str(lv['num'])] = m
        print(lv['num'], lv['mode'], m, file=sys.stderr)
    with open(OUT, "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
