"""Turns the level table into level records: boards, budgets, thresholds, targets."""

import random

import fixed_boards
import shapes
import tutorials
from board import Board, W, H
from levels import LEVELS, MOSHI, offer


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


def layout_of(lv):
    """The board's shape, feeders and stone feeders: a lesson's own, or a named shape."""
    if lv['shape'] == 'TUTORIAL':
        lesson = tutorials.LESSONS[lv['num']]
        return dict(shape=lesson.get('shape', tutorials.FULL), feed=lesson.get('feed'))
    return shapes.SHAPES[lv['shape']]


def fixed(lv):
    """Levels whose starting pieces are given: the lessons and the collect levels."""
    return lv['shape'] == 'TUTORIAL' or MOSHI[lv['mode']] == 6


def board_of(lv, pieces=None):
    """The level's board; a fixed board takes its pieces from fixed_boards.py (or `pieces`)."""
    layout = layout_of(lv)
    if pieces is None and fixed(lv):
        pieces = fixed_boards.PIECES.get(lv['num'])
        if pieces is None:
            raise RuntimeError(f"level {lv['num']}: no fixed board yet: levelgen.py --draw-board {lv['num']}")
    return Board(layout['shape'], layout.get('feed'), life=life_rows(lv.get('ice')),
                 stone_feeders=layout.get('stone_feeders'), pieces=pieces, name=f"level {lv['num']}")


def build_level(lv, pieces=None):
    num = lv['num']
    mode = MOSHI[lv['mode']]
    n = lv.get('kinds', 6)
    required = [k for k, _ in lv.get('count', [])]
    lists = set_lists(num, n, required)
    if lv['shape'] == 'TUTORIAL':
        lists = [tutorials.LESSONS[num]['kinds']] * 3
    board = board_of(lv, pieces)
    rec = dict(num=num, mode=mode, mode_name=lv['mode'], board=board,
               timed=bool(lv.get('timed')), budget=lv['budget'],
               fusion=bool(lv.get('fusion')), lists=lists, kinds=n,
               props=offer(num), map=f"TMX/Fight_{chapter_of(num)}.tmx",
               scores=tuple(lv['stars']))
    if mode == 3:
        rec['count'] = lv['count']
    elif mode == 4:
        rec['merge'] = lv['merge']
        rec['merge_percent'] = lv['merge'][0]
    elif mode == 5:
        rec['obstacles'] = len(board.obstacles())
    elif mode == 6:
        rec['collect'] = lv['collect']
    elif mode == 7:
        rec['boss_life'] = lv['stars'][0]
        rec['boss_at'] = layout_of(lv)['boss']
    return rec


def build_all():
    return [build_level(lv) for lv in LEVELS]
