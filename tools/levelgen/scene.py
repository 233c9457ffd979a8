"""Turns the level table into level records: boards, budgets, thresholds, targets."""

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


def collect_board(spec, lv, kinds, mode):
    """Fixed starting board of a collect level: random kinds without ready lines, with
    the first collectables waiting in the upper rows."""
    rng = random.Random(2000 + lv['num'])
    for attempt in range(500):
        b = Board(spec['shape'], spec.get('feed'), life=life_rows(lv.get('ice')),
                  stone_feeders=spec.get('stone_feeders'), name=f"level {lv['num']}")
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


def build_level(lv):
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
        spec = {}
    else:
        spec = shapes.SHAPES[lv['shape']]
        if mode == 6:
            board = collect_board(spec, lv, lists[0], mode)
        else:
            board = Board(spec['shape'], spec.get('feed'), life=life_rows(lv.get('ice')),
                          stone_feeders=spec.get('stone_feeders'), name=f"level {num}")
    rec = dict(num=num, mode=mode, mode_name=lv['mode'], board=board,
               timed=bool(lv.get('timed')), budget=lv['budget'],
               fusion=bool(lv.get('fusion')), lists=lists, kinds=n,
               props=offer(num), map=f"TMX/Fight_{chapter_of(num)}.tmx",
               tight=lv.get('tight', 0.5))
    tight = rec['tight']
    rate = RATE_PER_MOVE[n]
    casual = lv['budget'] * rate / (SECONDS_PER_MOVE if rec['timed'] else 1)
    if mode in (1, 2):
        t1 = nice(casual * (0.35 + 0.55 * tight), 500)
        t2, t3 = nice(t1 * 1.5, 500), nice(t1 * 2.1, 500)
    elif mode == 7:
        t1 = nice(casual * (0.4 + 0.5 * tight), 500)
        t2, t3 = nice(t1 * 1.3, 500), nice(t1 * 1.7, 500)
        rec['boss_life'] = t1
        rec['boss_at'] = spec['boss']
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
        t1 = max(100, (floor // 100) * 100)
        t2 = nice(t1 + casual * (0.5 + 0.3 * tight), 500)
        t3 = nice(t1 + casual * (0.9 + 0.5 * tight), 500)
    rec['scores'] = (t1, t2, t3)
    if mode == 4:
        rec['merge_percent'] = lv['merge'][0]
    return rec


def build_all():
    return [build_level(lv) for lv in LEVELS]
