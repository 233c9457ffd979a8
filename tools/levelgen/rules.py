"""The board rules a level file must satisfy: runs, possible moves, feeder chains, clipping.

These follow the game's own rules closely enough to prove a level usable: a run is
counted along linked, existing lattices; the move search is the game's pattern search;
feeder chains are followed the way the refill follows them.
"""

from board import W, H

DIRS = {'up': (0, 1), 'down': (0, -1), 'left': (-1, 0), 'right': (1, 0)}
ORDINARY = range(1, 8)


def run_length(board, mon, x, y, d):
    """Same-kind monsters next to (x, y) in direction d, the monster itself not counted."""
    dx, dy = DIRS[d]
    kind = mon[(x, y)][0]
    n = 0
    cx, cy = x, y
    while board.linked(cx, cy, dx, dy):
        nx, ny = cx + dx, cy + dy
        if not board.exists(nx, ny) or mon.get((nx, ny)) is None:
            break
        if mon[(nx, ny)][0] != kind:
            break
        n += 1
        cx, cy = nx, ny
    return n


def arms(board, mon, x, y):
    return {d: run_length(board, mon, x, y, d) for d in DIRS}


def shape_at(board, mon, x, y, collect_mode=False):
    """The shape the match check would find for the monster on (x, y), or None.

    Returns one of 'merge', 'five', 'L' (also T and cross), 'four-v', 'four-h',
    'three-v', 'three-h'."""
    m = mon.get((x, y))
    if m is None:
        return None
    kind = m[0]
    if kind in (8, 9, 10) and collect_mode:
        return None
    a = arms(board, mon, x, y)
    v = a['up'] + a['down']
    h = a['left'] + a['right']
    if kind in (11, 12, 13):
        return 'merge' if (v >= 2 or h >= 2) else None
    if v >= 4 or h >= 4:
        return 'five'
    up, down, left, right = a['up'], a['down'], a['left'], a['right']
    if (up >= 2 or down >= 2) and (left >= 2 or right >= 2):
        return 'L'
    if (left >= 1 and right >= 1 and (up >= 2 or down >= 2)) or \
       (up >= 1 and down >= 1 and (left >= 2 or right >= 2)):
        return 'L'
    if up >= 1 and down >= 1 and left >= 1 and right >= 1:
        return 'L'
    if v == 2:
        return 'three-v'
    if v == 3:
        return 'four-v'
    if h == 2:
        return 'three-h'
    if h == 3:
        return 'four-h'
    return None


def ready_runs(board, mon):
    """Lattices that stand in a line of three or more of one kind (any kind)."""
    found = []
    for (x, y), m in mon.items():
        if m is None or not board.exists(x, y):
            continue
        a = arms(board, mon, x, y)
        if a['up'] + a['down'] >= 2 or a['left'] + a['right'] >= 2:
            found.append((x, y))
    return found


def search_move(board, mon):
    """The game's possible-move search; returns the first move found or None."""
    pats = [
        (1, [(0, 1), (0, 2)], {'down'}),
        (2, [(0, -1), (0, -2)], {'up'}),
        (3, [(-1, 0), (-2, 0)], {'right'}),
        (4, [(1, 0), (2, 0)], {'left'}),
        (5, [(0, -1), (0, 1)], {'up', 'down'}),
        (6, [(-1, 0), (1, 0)], {'left', 'right'}),
    ]
    for x in range(W):
        for y in range(H):
            m = mon.get((x, y))
            if m is None or not board.exists(x, y) or m[0] in (0, 8, 9, 10):
                continue
            k = m[0]
            for d in ('up', 'down', 'left', 'right'):
                dx, dy = DIRS[d]
                if not board.linked(x, y, dx, dy):
                    continue
                tx, ty = x + dx, y + dy
                for num, offs, skip in pats:
                    if d in skip:
                        continue
                    ok = True
                    for ox, oy in offs:
                        px, py = tx + ox, ty + oy
                        if not (0 <= px < W and 0 <= py < H):
                            ok = False
                            break
                        pm = mon.get((px, py))
                        if not board.exists(px, py) or pm is None or pm[0] != k:
                            ok = False
                            break
                    if ok:
                        return ((x, y), (tx, ty), num)
    return None


def real_moves(board, mon, collect_mode=False):
    """Every swap of two neighbours a player can make that leaves a match (or fires a
    colour bomb), as pairs of lattices."""
    moves = []
    for (x, y) in sorted(mon):
        for d in ('up', 'right'):
            dx, dy = DIRS[d]
            if not board.linked(x, y, dx, dy):
                continue
            a, b = (x, y), (x + dx, y + dy)
            if not board.exists(*a) or not board.exists(*b):
                continue
            ma, mb = mon.get(a), mon.get(b)
            if ma is None or mb is None:
                continue
            if (ma[1] == 5 and mb[0] not in range(8, 14)) or \
               (mb[1] == 5 and ma[0] not in range(8, 14)) or \
               (ma[1] != 1 and mb[1] != 1):
                moves.append((a, b))
                continue
            m2 = dict(mon)
            m2[a], m2[b] = mb, ma
            if shape_at(board, m2, *a, collect_mode) or shape_at(board, m2, *b, collect_mode):
                moves.append((a, b))
    return moves


# -- feeder chains --------------------------------------------------------------

def feeders_now(board, c, broken):
    """Feeders of lattice c when the stones in `broken` have broken."""
    below_broken = (c.x, c.y + 1) in broken
    if below_broken:
        # a broken stone becomes the feeder of the lattice under it
        return [(c.x, c.y + 1)], False
    if (c.x, c.y) in broken and c.stone_feeder is not None:
        sf = board.cell(*c.stone_feeder)
        if sf is not None and not sf.hole and (not sf.stone or c.stone_feeder in broken):
            return [c.stone_feeder], False
    return c.feeder_list(), c.more


def chain_problems(board, broken=frozenset()):
    """Every lattice must be refillable: its feeder chain ends at an entry lattice,
    never loops, never leaves the board and never passes through a standing stone."""
    problems = []

    def is_stone(p):
        c = board.cell(*p)
        return c.stone and p not in broken

    for c in board.present():
        if is_stone((c.x, c.y)) or c.top:
            continue
        fl, more = feeders_now(board, c, broken)
        if more:
            usable = [f for f in fl if board.cell(*f) is not None
                      and not board.cell(*f).hole and not is_stone(f)]
            if any(board.cell(*f) is None for f in fl):
                problems.append(f"({c.x},{c.y}) names a feeder outside the board")
            if not usable:
                problems.append(f"({c.x},{c.y}) has several feeders but none is a lattice")
            starts = usable
        else:
            starts = fl[:1]
            if not starts:
                problems.append(f"({c.x},{c.y}) has no feeder and is no entry lattice")
                continue
        if len(fl) > 9:
            problems.append(f"({c.x},{c.y}) has more than nine feeders")
        for s in starts:
            seen = {(c.x, c.y)}
            p = s
            steps = 0
            while True:
                cc = board.cell(*p) if p else None
                if cc is None:
                    problems.append(f"({c.x},{c.y}): chain leaves the board at {p}")
                    break
                if p in seen:
                    problems.append(f"({c.x},{c.y}): chain loops at {p}")
                    break
                seen.add(p)
                if is_stone(p):
                    problems.append(f"({c.x},{c.y}): chain passes through the stone {p}")
                    break
                if not cc.hole and cc.top:
                    break
                steps += 1
                if cc.hole:
                    nxt = cc.default_feeder()
                else:
                    nfl, nmore = feeders_now(board, cc, broken)
                    if nmore:
                        # each of its feeders is checked from that lattice itself
                        break
                    nxt = nfl[0] if nfl else None
                if nxt is None:
                    problems.append(f"({c.x},{c.y}): chain ends at {p}, which has no feeder")
                    break
                p = nxt
    return problems


def clip_problems(board):
    """The board is drawn clipped to a rectangle mirrored about the board's centre: the
    top row and the bottom row and the left column must hold a lattice or a stone, or the
    clip would cut lattices off (or show new monsters before they enter)."""
    present = {(c.x, c.y) for c in board.present()}
    if not present:
        return ["no lattice at all"]
    t = max(y for _, y in present)
    b = min(y for _, y in present)
    left = min(x for x, _ in present)
    right = max(x for x, _ in present)
    clip_x = 60 * left + 190
    clip_w = 540 - 120 * left
    clip_y = 60 * b + 30
    clip_h = 120 * t - 300
    probs = []
    for (x, y) in present:
        x0, y0 = 190 + 60 * x, 30 + 60 * y
        if x0 < clip_x or x0 + 60 > clip_x + clip_w or y0 < clip_y or y0 + 60 > clip_y + clip_h:
            probs.append(f"({x},{y}) falls outside the clip rectangle")
    if clip_y + clip_h > 450:
        probs.append("clip rectangle reaches above the board: new monsters show early")
    if right > 8 - left:
        probs.append("right columns are clipped")
    return probs
