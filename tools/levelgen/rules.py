"""Structural rules a level file must satisfy: feeder chains and clipping.

Feeder chains are followed the way the refill follows them, with every stone standing, all
broken, and each one broken alone; the clip rectangle is the board's. Everything about
matches and moves is the game's own (game.py asks it).
"""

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
