"""Board shapes: ASCII maps of holes, entry lattices, feeders, obstacle layers and stones.

Every map is 7 strings of 9 characters, the top row (row 6) first, column 0 on the left,
the way the board looks on screen.

shape   '.' lattice   '#' hole   'T' entry lattice (new monsters appear here)
        'S' stone     (every lattice of the top row is an entry lattice unless it is
        written 'n': a top-row lattice fed by a feeder of its own)
feed    '.' the lattice above (the default)
        '\\' the lattice up and to the left     '/' the lattice up and to the right
        'L' the lattice to the left             'R' the lattice to the right
        'V' two feeders used in turn: up-left, then up-right
        'W' three feeders used in turn: up-left, above, up-right
life    '.' no obstacle, '1' or '2' obstacle layers (may sit under a stone)
pieces  fixed boards only: '1'..'7' ordinary kinds, 'a' 'b' 'c' collectables (8, 9, 10),
        'm' merge piece of level 1 (11), '*' colour bomb, '?' drawn by the generator
"""

W, H = 9, 7

FEED_OFFSETS = {
    '\\': [(-1, 1)],
    '/': [(1, 1)],
    'L': [(-1, 0)],
    'R': [(1, 0)],
    'V': [(-1, 1), (1, 1)],
    'W': [(-1, 1), (0, 1), (1, 1)],
}

PIECE_KINDS = {'a': 8, 'b': 9, 'c': 10, 'm': 11, '*': 0}


def cells_of(rows, name):
    """Yield (x, y, char) of a 7 x 9 map, checking its size."""
    if len(rows) != H:
        raise ValueError(f"{name}: {len(rows)} rows, want {H}")
    for i, row in enumerate(rows):
        if len(row) != W:
            raise ValueError(f"{name}: row {i} is {row!r}, want {W} characters")
        y = H - 1 - i
        for x, ch in enumerate(row):
            yield x, y, ch


class Cell:
    __slots__ = ("x", "y", "hole", "top", "stone", "life", "feeders", "more",
                 "stone_feeder", "kind", "skill")

    def __init__(self, x, y):
        self.x, self.y = x, y
        self.hole = False
        self.top = False
        self.stone = False
        self.life = 0
        self.feeders = None      # None: the default feeder (the lattice above)
        self.more = False        # several feeders used in turn
        self.stone_feeder = None  # feeder a broken stone takes
        self.kind = None         # fixed boards: starting piece
        self.skill = 1

    def default_feeder(self):
        return (self.x, self.y + 1) if self.y < H - 1 else None

    def feeder_list(self):
        """Feeders in order of preference, as the board will link them."""
        if self.feeders is None:
            f = self.default_feeder()
            return [f] if f else []
        return list(self.feeders)


class Board:
    """One level's 63 lattices."""

    def __init__(self, shape, feed=None, life=None, pieces=None, stone_feeders=None,
                 feeders=None, name="board"):
        self.name = name
        self.cells = {(x, y): Cell(x, y) for x in range(W) for y in range(H)}
        for x, y, ch in cells_of(shape, name + " shape"):
            c = self.cells[(x, y)]
            if ch == '#':
                c.hole = True
            elif ch == 'T':
                c.top = True
            elif ch == 'S':
                c.stone = True
            elif ch == 'n':
                pass
            elif ch == '.':
                if y == H - 1:
                    c.top = True
            else:
                raise ValueError(f"{name}: unknown shape character {ch!r}")
        if feed:
            for x, y, ch in cells_of(feed, name + " feed"):
                if ch == '.':
                    continue
                if ch not in FEED_OFFSETS:
                    raise ValueError(f"{name}: unknown feed character {ch!r}")
                c = self.cells[(x, y)]
                offs = FEED_OFFSETS[ch]
                c.feeders = [(x + dx, y + dy) for dx, dy in offs]
                c.more = len(offs) > 1
        for (x, y), fl in (feeders or {}).items():
            c = self.cells[(x, y)]
            c.feeders = list(fl)
            c.more = len(fl) > 1
        if life:
            for x, y, ch in cells_of(life, name + " life"):
                if ch in '12':
                    self.cells[(x, y)].life = int(ch)
                elif ch not in '.0':
                    raise ValueError(f"{name}: unknown life character {ch!r}")
        for (x, y), f in (stone_feeders or {}).items():
            self.cells[(x, y)].stone_feeder = f
        self.fixed = pieces is not None
        if pieces:
            for x, y, ch in cells_of(pieces, name + " pieces"):
                c = self.cells[(x, y)]
                if ch.isdigit():
                    c.kind = int(ch)
                elif ch in PIECE_KINDS:
                    c.kind = PIECE_KINDS[ch]
                    if ch == '*':
                        c.skill = 5
                elif ch == '?':
                    c.kind = None
                elif ch in '#.':
                    c.kind = None
                else:
                    raise ValueError(f"{name}: unknown piece character {ch!r}")

    # -- queries ---------------------------------------------------------------
    def cell(self, x, y):
        return self.cells.get((x, y))

    def exists(self, x, y):
        """A lattice a monster can stand on now (not a hole, not a stone)."""
        c = self.cells.get((x, y))
        return c is not None and not c.hole and not c.stone

    def present(self):
        return [c for c in self.cells.values() if not c.hole]

    def playable(self):
        return [c for c in self.cells.values() if not c.hole and not c.stone]

    def linked(self, x, y, dx, dy):
        """Neighbour links are cut only towards holes (stones keep their links)."""
        nx, ny = x + dx, y + dy
        if not (0 <= nx < W and 0 <= ny < H):
            return False
        return not self.cells[(nx, ny)].hole

    def obstacles(self):
        return [c for c in self.present() if c.life > 0]

    def stones(self):
        return [c for c in self.present() if c.stone]

    def features(self):
        """Short words naming what this board uses, for the design table."""
        f = []
        if any(c.hole for c in self.cells.values()):
            f.append("holes")
        if any(c.top and c.y < H - 1 for c in self.present()):
            f.append("entries")
        if any(c.feeders is not None and not c.more for c in self.present()):
            f.append("bent feeders")
        if any(c.more for c in self.present()):
            f.append("several feeders")
        lives = {c.life for c in self.present()}
        if 1 in lives:
            f.append("ice 1")
        if 2 in lives:
            f.append("ice 2")
        if self.stones():
            f.append("stones")
        if any(c.stone_feeder for c in self.present()):
            f.append("stone feeders")
        return f
