"""Turns the level table into level records: boards, budgets, thresholds, targets."""

import json
import os
import random

import shapes
import tutorials
from board import Board, W, H
from levels import LEVELS, MOSHI, offer
from rules import ready_runs, search_move, real_moves

# points a casual player (one who takes any swap that matches) makes per move, measured
# with sim.py on open boards; fewer kinds mean longer cascades
RATE_PER_MOVE = {5: 400, 6: 240, 7: 150}
SECONDS_PER_MOVE = 3.5
MOST_MOVES = 45   # no level asks for more patience than this
# The model's points against the game's own board: a random player on the real board (12
# levels, 4 games each, tests/levels harness) scored about three quarters of what the
# model's casual player scores, so every measured score is scaled by this.
MODEL_TO_GAME = 0.75
CALIBRATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calibration.json")


def load_calibration():
    if not os.path.exists(CALIBRATION):
        return {}
    with open(CALIBRATION) as f:
        return json.load(f)


def goal_budget(measured, tight, least=12):
    """Moves that let the share of casual players win that the level's tightness asks
    for: nearly all on a gentle level, about half on the hardest."""
    share = 0.95 - 0.6 * tight
    runs = measured['moves_to_goal']
    i = min(len(runs) - 1, max(0, int(round(share * len(runs))) - 1))
    return max(least, min(MOST_MOVES, runs[i]))


def chapter_of(num):
    return (num - 1) // 15 + 1


def life_rows(ice):
    grid = [[0] * W for _ in range(H)]
    for x0, x1, y0, y1, v in ice or []:
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                grid[y][x] = v
    return ["".join(str(grid[y][x]) if grid[y][x] else '.' for x in range(W))
            for y in range(H - 1, -1, -1)]


def nice(v, step=100):
    return max(step, int(round(v / step)) * step)


def set_lists(num, n, required):
    """Three lists of monster kinds for random fills, all holding the level's targets."""
    rng = random.Random(500 + num)
    lists = []
    for i in range(3):
        others = [k for k in range(1, 8) if k not in required]
        rng.shuffle(others)
        kinds = sorted(list(required) + others[:n - len(required)])
        lists.append(kinds)
    return lists


def collect_board(layout, lv, kinds, mode):
    """Fixed starting board of a collect level: random kinds without ready lines, with
    the first collectables waiting in the upper rows."""
    rng = random.Random(2000 + lv['num'])
    for attempt in range(500):
        b = Board(layout['shape'], layout.get('feed'), life=life_rows(lv.get('ice')),
                  stone_feeders=layout.get('stone_feeders'), name=f"level {lv['num']}")
        b.fixed = True
        cells = sorted((c.x, c.y) for c in b.playable())
        high = [p for p in cells if p[1] >= 4]
        rng.shuffle(high)
        pins = {}
        for kind, n in lv['collect']:
            for _ in range(min(2, n)):
                pins[high.pop()] = kind
        mon = {}
        ok = True
        for p in cells:
            if p in pins:
                mon[p] = [pins[p], 1]
                continue
            choices = kinds[:]
            rng.shuffle(choices)
            for k in choices:
                mon[p] = [k, 1]
                if p not in ready_runs(b, mon):
                    break
            else:
                ok = False
                break
        if not ok or ready_runs(b, mon) or search_move(b, mon) is None \
                or not real_moves(b, mon, True):
            continue
        for p, (k, s) in mon.items():
            b.cells[p].kind, b.cells[p].skill = k, s
        for c in b.stones():
            c.kind, c.skill = 1, 1
        return b
    raise RuntimeError(f"level {lv['num']}: no collect board")


def build_level(lv, calibration=None):
    if calibration is None:
        calibration = load_calibration()
    measured = calibration.get(str(lv['num']))
    num = lv['num']
    mode = MOSHI[lv['mode']]
    n = lv.get('kinds', 6)
    required = [k for k, _ in lv.get('count', [])]
    lists = set_lists(num, n, required)
    collect = {k: c for k, c in lv.get('collect', [])}
    if lv['shape'] == 'TUTORIAL':
        lesson = tutorials.LESSONS[num]
        board, _ = tutorials.build(num, mode, collect=collect or None,
                                   life=life_rows(lv.get('ice')))
        lists = [lesson['kinds']] * 3
        layout = {}
    else:
        layout = shapes.SHAPES[lv['shape']]
        if mode == 6:
            board = collect_board(layout, lv, lists[0], mode)
        else:
            board = Board(layout['shape'], layout.get('feed'), life=life_rows(lv.get('ice')),
                          stone_feeders=layout.get('stone_feeders'), name=f"level {num}")
    rec = dict(num=num, mode=mode, mode_name=lv['mode'], board=board,
               timed=bool(lv.get('timed')), budget=lv['budget'],
               fusion=bool(lv.get('fusion')), lists=lists, kinds=n,
               props=offer(num), map=f"TMX/Fight_{chapter_of(num)}.tmx",
               tight=lv.get('tight', 0.5))
    tight = rec['tight']
    rate = measured['points_per_move'] * MODEL_TO_GAME if measured else RATE_PER_MOVE[n]
    if measured and mode in (3, 4, 5, 6):
        # the first chapter never asks for fewer than 15 moves: players are still learning
        moves = goal_budget(measured, tight, 15 if num <= 15 else 12)
        rec['budget'] = int(round(moves * SECONDS_PER_MOVE / 5.0)) * 5 if rec['timed'] else int(round(moves))
        rec['casual_win'] = sum(1 for m in measured['moves_to_goal'] if m <= moves) / len(measured['moves_to_goal'])
        if rec['casual_win'] < 0.3:
            rec['note'] = f"only {rec['casual_win']:.0%} of casual games reach the goal: ease it"
    casual = rec['budget'] * rate / (SECONDS_PER_MOVE if rec['timed'] else 1)
    med = None
    if measured and measured.get('moves_to_goal'):
        runs = measured['moves_to_goal']
        med = runs[len(runs) // 2]
    at_budget = measured.get('scores_at_budget') if measured else None
    if at_budget:
        at_budget = [v * MODEL_TO_GAME for v in at_budget]
    if at_budget:
        # the pass mark lets the share of casual players through that the tightness asks for
        share = 0.95 - 0.6 * tight
        i = min(len(at_budget) - 1, max(0, int(round((1 - share) * len(at_budget))) - 1))
        casual_t1 = at_budget[i]
        rec['casual_win'] = sum(1 for v in at_budget if v >= nice(casual_t1, 500)) / len(at_budget)
    if mode in (1, 2):
        t1 = nice(casual_t1 if at_budget else casual * (0.5 + 0.6 * tight), 500)
        t2, t3 = nice(t1 * 1.35, 500), nice(t1 * 1.8, 500)
    elif mode == 7:
        t1 = nice(casual_t1 if at_budget else casual * (0.45 + 0.6 * tight), 500)
        t2, t3 = nice(t1 * 1.4, 500), nice(t1 * 1.9, 500)
        rec['boss_life'] = t1
        rec['boss_at'] = layout['boss']
    else:
        if mode == 3:
            rec['count'] = lv['count']
            floor = 20 * sum(c for _, c in lv['count'])
        elif mode == 4:
            rec['merge'] = lv['merge']
            floor = 3000 * lv['merge'][1]
        elif mode == 5:
            rec['obstacles'] = len(board.obstacles())
            floor = 1000 * (rec['obstacles'] - 1)
        else:
            rec['collect'] = lv['collect']
            floor = 2000 * sum(c for _, c in lv['collect'])
        # the pass mark is what the goal itself is sure to have scored (a level whose goal
        # is met below the pass mark is lost); the stars ask for a quick, lively game
        t1 = max(100, (floor // 100) * 100)
        moves_budget = rec['budget'] / (SECONDS_PER_MOVE if rec['timed'] else 1)
        used = min(med, moves_budget) if med else moves_budget * 0.8
        # a casual game's score when its goal was met, then that plus the frenzy of a
        # quicker game (each move left becomes a bomb, worth about 700)
        t2 = nice(0.9 * rate * used, 500)
        t3 = nice(t2 + 0.4 * rate * used + 700 * max(3, moves_budget - used), 500)
    t2 = max(t2, t1 + 500)
    t3 = max(t3, t2 + 500)
    rec['scores'] = (t1, t2, t3)
    if mode == 4:
        rec['merge_percent'] = lv['merge'][0]
    return rec


def build_all():
    return [build_level(lv) for lv in LEVELS]
