"""Draws the starting pieces of a fixed board (a lesson's or a collect level's) and keeps the
first draw the game's own board takes as written (`autoplay --check-boards`): no line ready,
a move its search finds, and for a lesson every taught step doing what it teaches.

The draw itself only proposes: it keeps three of a kind from standing side by side along a row
or a column of the grid, which is a drawing aid, not the game's rule (links and holes are the
board's business); the check on the real board decides.
"""

import os
import random
import tempfile

import game
import scene
import tutorials
import xmlout
from board import W, H, PIECE_KINDS
from levels import LEVELS

PIECE_CHAR = {8: 'a', 9: 'b', 10: 'c', 11: 'm'}


def side_by_side(grid, x, y):
    """Three of the kind at (x, y) in a straight row or column of the grid through it."""
    k = grid.get((x, y))
    if k is None:
        return False
    for dx, dy in ((1, 0), (0, 1)):
        n = 1
        for s in (1, -1):
            cx, cy = x + s * dx, y + s * dy
            while grid.get((cx, cy)) == k:
                n += 1
                cx, cy = cx + s * dx, cy + s * dy
        if n >= 3:
            return True
    return False


def pins_of(lv, rng, board):
    """The pieces the level fixes before the draw: a lesson's pins, or the first treasures of a
    collect level waiting in the upper rows."""
    if lv['shape'] == 'TUTORIAL':
        return {p: PIECE_KINDS.get(k, k) if isinstance(k, str) else k
                for p, k in tutorials.LESSONS[lv['num']]['pins'].items()}
    high = sorted((c.x, c.y) for c in board.playable() if c.y >= 4)
    rng.shuffle(high)
    pins = {}
    for kind, n in lv['collect']:
        for _ in range(min(2, n)):
            pins[high.pop()] = kind
    return pins


def draw_pieces(lv, rng):
    """One proposal: the pieces as 7 rows of 9 characters (board.py), or None."""
    probe = scene.board_of(lv, pieces=["?" * W] * H)
    kinds = scene.build_level(lv, pieces=["?" * W] * H)['lists'][0]
    pins = pins_of(lv, rng, probe)
    grid = dict(pins)
    for x in range(W):
        for y in range(H):
            c = probe.cells[(x, y)]
            if (x, y) in grid or c.hole or c.stone:
                continue
            choices = kinds[:]
            rng.shuffle(choices)
            for k in choices:
                grid[(x, y)] = k
                if not side_by_side(grid, x, y):
                    break
            else:
                return None
    rows = []
    for y in range(H - 1, -1, -1):
        row = ""
        for x in range(W):
            c = probe.cells[(x, y)]
            if c.hole:
                row += "#"
            elif c.stone:
                row += "1"
            else:
                k = grid[(x, y)]
                row += "*" if k == 0 else PIECE_CHAR.get(k, str(k))
        rows.append(row)
    return rows


def level_file(records, path):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(xmlout.scene_xml(records))


def thin(lv, rows, rng, most, autoplay, rounds=40):
    """Redraws single lattices until the board offers at most `most` different swaps: each
    round proposes a few dozen one-lattice changes, the game's board counts their swaps, the
    fewest (at least one, no line ready) is kept."""
    lesson_pins = set(tutorials.LESSONS[lv['num']]['pins']) if lv['shape'] == 'TUTORIAL' else set()
    kinds = scene.build_level(lv, pieces=rows)['lists'][0]
    free = [(x, y) for x in range(W) for y in range(H)
            if (x, y) not in lesson_pins and rows[H - 1 - y][x].isdigit()
            and not scene.board_of(lv, pieces=rows).cells[(x, y)].stone]
    with tempfile.TemporaryDirectory(prefix="levelgen-") as tmp:
        path = os.path.join(tmp, "Scene.xml")
        best, best_n = rows, None
        for _ in range(rounds):
            candidates = []
            for i in range(50):
                x, y = rng.choice(free)
                new = [list(r) for r in best]
                new[H - 1 - y][x] = str(rng.choice(kinds))
                candidates.append(["".join(r) for r in new])
            # Numbered 10 to 59 so that no lesson is checked on them: only their openings count.
            recs = []
            for i, c in enumerate(candidates):
                r = scene.build_level(lv, pieces=c)
                r['num'] = 10 + i
                recs.append(r)
            level_file(recs, path)
            problems, swaps = game.check_boards(path, autoplay, first=10, last=59, games=0)
            bad = {int(p.split()[1].rstrip(':')) for p in problems}
            for i, c in enumerate(candidates):
                n = swaps.get(10 + i)
                if 10 + i in bad or n is None or n < 1:
                    continue
                if best_n is None or n < best_n:
                    best, best_n = c, n
            if best_n is not None and best_n <= most:
                return best
    return None


def draw_board(num, autoplay=None, tries=200, games=40):
    """The first drawn board of level `num` that the game takes as written (and, for a lesson,
    teaches as it should in `games` games); its rows."""
    lv = LEVELS[num - 1]
    if not scene.fixed(lv):
        raise ValueError(f"level {num} has no fixed board")
    rng = random.Random(3000 + num)
    most = tutorials.LESSONS[num].get('most_swaps') if lv['shape'] == 'TUTORIAL' else None
    with tempfile.TemporaryDirectory(prefix="levelgen-") as tmp:
        path = os.path.join(tmp, "Scene.xml")
        last = None
        for attempt in range(tries):
            rows = draw_pieces(lv, rng)
            if rows is None:
                continue
            if most:
                rows = thin(lv, rows, rng, most, autoplay)
                if rows is None:
                    last = f"no board with at most {most} swaps"
                    continue
            level_file([scene.build_level(lv, pieces=rows)], path)
            problems, _ = game.check_boards(path, autoplay, first=num, last=num, games=games)
            if not problems:
                return rows, attempt
            last = problems[0]
    raise RuntimeError(f"level {num}: no board found in {tries} draws (last: {last})")


def write_pieces(pieces, path):
    """Rewrites fixed_boards.py with `pieces` (level -> rows)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    head = text[:text.index("PIECES = {")]
    lines = ["PIECES = {"]
    for n in sorted(pieces):
        lines.append(f"    {n}: [")
        lines += [f'        "{r}",' for r in pieces[n]]
        lines.append("    ],")
    lines.append("}")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n".join(lines) + "\n")
