"""The fixed boards of the tutorial levels 1 to 9.

Each lesson pins the pieces its swaps need; the rest of the board is drawn by the
generator (seeded, so the result never changes) until the board has no line ready-made,
has a move, and the whole lesson plays as taught in every one of many simulated games
(the monsters that drop in from the top are random in the game, so the lesson is tried
against many different drops).
"""

import random

from board import Board, W, H
from rules import ready_runs, search_move, real_moves, shape_at
from sim import Game

FULL = ["........."] * 7

# Steps: ('swap', pressed, target, expected) where expected is a set of (lattice, shape)
# found by the two match checks of the swap (lattice None: anywhere);
# ('card', first, second, expected) the swap card; ('hammer', lattice); ('reshuffle',).
LESSONS = {
    1: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 3): 1, (5, 4): 1, (6, 4): 1, (4, 4): 2},
            steps=[('swap', (4, 3), (4, 4), {((4, 4), 'three-h')})]),
    2: dict(kinds=[1, 2, 3, 4, 5],
            pins={(3, 2): 1, (2, 3): 1, (4, 3): 1, (5, 3): 1, (3, 3): 2,
                  (4, 2): 1, (4, 5): 1},
            steps=[('swap', (3, 2), (3, 3), {((3, 3), 'four-h')}),
                   ('swap', (3, 3), (4, 3), {((4, 3), 'three-v')})]),
    3: dict(kinds=[1, 2, 3, 4, 5],
            pins={(3, 2): 1, (4, 3): 1, (4, 4): 1, (5, 2): 1, (6, 2): 1, (4, 2): 2,
                  (3, 1): 1, (5, 1): 1, (4, 1): 3},
            steps=[('swap', (3, 2), (4, 2), {((4, 2), 'L')}),
                   ('swap', (4, 1), (4, 2), {((4, 1), 'three-h')})]),
    4: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 3): 1, (2, 4): 1, (3, 4): 1, (5, 4): 1, (6, 4): 1, (4, 4): 2},
            steps=[('swap', (4, 3), (4, 4), {((4, 4), 'five')}),
                   ('swap', (4, 4), (5, 4), {(None, 'colour bomb')})],
            press_both=[True, False]),
    5: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 2): 1, (3, 3): 1, (5, 3): 1, (4, 3): 2, (3, 2): 2, (5, 2): 2},
            steps=[('swap', (4, 2), (4, 3), {((4, 2), 'three-h'), ((4, 3), 'three-h')})]),
    6: dict(kinds=[1, 2, 3, 4, 5],
            shape=[".........",
                   ".........",
                   ".........",
                   ".........",
                   ".........",
                   "S........",
                   ".S......."],
            feed=[".........",
                  ".........",
                  ".........",
                  ".........",
                  ".........",
                  ".........",
                  "/........"],
            pins={(6, 2): 2, (6, 3): 3, (7, 3): 2, (8, 3): 2, (0, 0): '*'},
            steps=[('swap', (6, 2), (6, 3), {((6, 3), 'three-h')}),
                   ('locked', (0, 0)),
                   ('hammer', (0, 0))]),
    7: dict(kinds=[1, 2, 3, 4, 5],
            pins={(2, 2): 1, (1, 3): 1, (3, 3): 1, (2, 3): 2,
                  (2, 4): 3, (1, 1): 3, (1, 2): 3, (1, 5): 'a',
                  (5, 3): 4, (6, 3): 5, (6, 2): 4, (6, 1): 4, (6, 4): 'a'},
            steps=[('swap', (2, 2), (2, 3), {((2, 3), 'three-h')}),
                   ('swap', (1, 3), (2, 3), {((1, 3), 'three-v')}),
                   ('swap', (5, 3), (6, 3), {((6, 3), 'three-v')})]),
    8: dict(kinds=[1, 2, 3, 4, 5, 6],
            pins={(2, 1): 1, (3, 1): 1, (4, 1): 2, (5, 1): 1, (6, 1): 1, (3, 4): 1},
            steps=[('few moves', 1, 2), ('reshuffle',)]),
    9: dict(kinds=[1, 2, 3, 4, 5],
            pins={(2, 3): 1, (3, 3): 1, (4, 3): 2, (5, 3): 1, (6, 3): 1, (7, 0): 1},
            steps=[('no ordinary five',),
                   ('card', (4, 3), (7, 0), {((4, 3), 'five')})]),
}

PIECE_CHAR = {8: 'a', 9: 'b', 10: 'c', 11: 'm'}


def pieces_map(shape, pins, fill):
    rows = []
    for i in range(H):
        y = H - 1 - i
        row = ""
        for x in range(W):
            ch = shape[i][x]
            if ch == '#':
                row += '#'
                continue
            k = pins.get((x, y), fill.get((x, y)))
            if k == '*' or k == 'a':
                row += k
            elif k is None:
                row += '1'  # under a stone: never placed
            else:
                row += PIECE_CHAR.get(k, str(k))
        rows.append(row)
    return rows


def draw_fill(board_shape, lesson, rng):
    """Random kinds for the unpinned lattices, never three of a kind in a line."""
    probe = Board(board_shape, lesson.get('feed'), name="probe")
    kinds = lesson['kinds']
    mon = {}
    for (x, y), k in lesson['pins'].items():
        mon[(x, y)] = [{'*': 0, 'a': 8}.get(k, k), 5 if k == '*' else 1]
    fill = {}
    for x in range(W):
        for y in range(H):
            if (x, y) in mon or not probe.exists(x, y):
                continue
            choices = kinds[:]
            rng.shuffle(choices)
            for k in choices:
                mon[(x, y)] = [k, 1]
                if (x, y) not in ready_runs_near(probe, mon, x, y):
                    fill[(x, y)] = k
                    break
            else:
                return None
    return fill


def ready_runs_near(board, mon, x, y):
    found = set()
    for p in ready_runs(board, {q: m for q, m in mon.items()}):
        found.add(p)
    return found


def lesson_board(level, lesson, fill, life=None):
    shape = lesson.get('shape', FULL)
    return Board(shape, lesson.get('feed'), life=life,
                 pieces=pieces_map(shape, lesson['pins'], fill), name=f"level {level}")


def play_lesson(level, lesson, board, seed, mode, collect):
    """Plays the lesson once; returns None when it went as taught, else what went wrong."""
    g = Game(board, lesson['kinds'], mode=mode, seed=seed, collect=collect)
    press_both = lesson.get('press_both')
    for i, step in enumerate(lesson['steps']):
        kind = step[0]
        if kind in ('swap', 'card'):
            _, p, t, expected = step
            flip = (press_both[i] if press_both else True) and seed % 2 == 1
            if flip:
                p, t = t, p
            found = g.swap(p, t)
            if found is None:
                return f"step {i}: swap {p}->{t} refused"
            got = set()
            for cell, shp in found:
                got.add((cell, shp))
            want = set(expected)
            ok = len(got) == len(want) and all(
                any((wc is None or wc == gc) and ws == gs for gc, gs in got) for wc, ws in want)
            if not ok:
                return f"step {i}: swap {p}->{t} made {sorted(got, key=str)}, want {sorted(want, key=str)}"
            g.settle()
        elif kind == 'hammer':
            if not g.hammer(step[1]):
                return f"step {i}: nothing to hammer at {step[1]}"
            g.settle()
        elif kind == 'locked':
            p = step[1]
            m = g.mon.get(p)
            if not m or m[1] != 5:
                return f"step {i}: the colour bomb left {p}"
            x, y = p
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if g.exists(*q):
                    return f"step {i}: the colour bomb at {p} can be swapped with {q}"
        elif kind == 'reshuffle':
            if not g.reshuffle():
                return f"step {i}: reshuffle found no move"
            g.settle()
        elif kind == 'few moves':
            n = len(g.moves())
            if not (step[1] <= n <= step[2]):
                return f"step {i}: {n} possible swaps, want {step[1]} to {step[2]}"
        elif kind == 'no ordinary five':
            for a, b in g.moves():
                m2 = dict(g.mon)
                m2[a], m2[b] = m2[b], m2[a]
                if 'five' in (shape_at(board, m2, *a), shape_at(board, m2, *b)):
                    return f"step {i}: the ordinary swap {a}-{b} already makes five"
    return None


def thin_moves(shape, lesson, fill, rng, most, mode, rounds=3000):
    """Redraws single lattices until the board has at most `most` possible swaps
    (a board worth reshuffling), never making a ready line and never losing the last move."""
    probe = Board(shape, lesson.get('feed'), name="probe")
    fill = dict(fill)

    def state(f):
        mon = {p: [k, 1] for p, k in f.items()}
        for p, k in lesson['pins'].items():
            mon[p] = [{'*': 0, 'a': 8}.get(k, k), 5 if k == '*' else 1]
        return mon

    mon = state(fill)
    n = len(real_moves(probe, mon, mode == 6))
    cells = sorted(fill)
    for _ in range(rounds):
        if 1 <= n <= most:
            break
        p = rng.choice(cells)
        old = fill[p]
        fill[p] = rng.choice(lesson['kinds'])
        mon = state(fill)
        if ready_runs(probe, mon):
            fill[p] = old
            continue
        n2 = len(real_moves(probe, mon, mode == 6))
        if n2 >= 1 and n2 <= n:
            n = n2
        else:
            fill[p] = old
    return fill


def build(level, mode, collect=None, life=None, tries=400, games=60):
    """The fixed board of a tutorial level, deterministic for a given level."""
    lesson = LESSONS[level]
    shape = lesson.get('shape', FULL)
    rng = random.Random(1000 + level)
    last = None
    for attempt in range(tries):
        fill = draw_fill(shape, lesson, rng)
        if fill is None:
            continue
        few = [st for st in lesson['steps'] if st[0] == 'few moves']
        if few:
            fill = thin_moves(shape, lesson, fill, rng, few[0][2], mode)
        board = lesson_board(level, lesson, fill, life)
        mon = {(c.x, c.y): [c.kind, c.skill] for c in board.playable()}
        if ready_runs(board, mon):
            last = "a line is ready-made"
            continue
        if search_move(board, mon) is None or not real_moves(board, mon, mode == 6):
            last = "no move"
            continue
        bad = None
        for seed in range(games):
            bad = play_lesson(level, lesson, board, seed, mode, collect)
            if bad:
                break
        if bad:
            last = bad
            continue
        return board, attempt
    raise RuntimeError(f"level {level}: no board found for the lesson ({last})")
