"""A small model of the board's play, good enough to prove a tutorial's lesson and to
estimate how many points a level's budget is worth.

It swaps, checks matches with the game's shape rules, removes, fires specials (a little
simplified: a mini bomb blasts twice at once), wears obstacles, breaks stones, collects,
merges, and refills along the feeder chains from the entry lattices.
"""

import random

from board import W, H
from rules import DIRS, arms, shape_at, real_moves, search_move


class Game:
    def __init__(self, board, kinds, mode=1, seed=0, merge_percent=0.0, collect=None):
        self.b = board
        self.kinds = list(kinds)
        self.mode = mode
        self.rng = random.Random(seed)
        self.merge_percent = merge_percent
        self.collect = dict(collect or {})  # collectable kind -> still to bring down
        self.mon = {}
        self.life = {(c.x, c.y): c.life for c in board.present()}
        self.broken = set()
        self.score = 0
        self.cleared = {}        # kind -> removed count
        self.obstacles_cleared = 0
        self.merges = 0
        self.collected = 0
        self.father_index = {}
        self.colour_target = 0
        self.combo = 0
        self.step_score = 0
        self.feeder_override = {}
        for c in board.playable():
            if board.fixed:
                self.mon[(c.x, c.y)] = [c.kind, c.skill] if c.kind is not None else None
            else:
                self.mon[(c.x, c.y)] = [self.spawn_kind(initial=True, y=c.y), 1]

    # -- lattices ---------------------------------------------------------------
    def exists(self, x, y):
        c = self.b.cell(x, y)
        if c is None or c.hole:
            return False
        return not c.stone or (x, y) in self.broken

    def is_stone(self, p):
        c = self.b.cell(*p)
        return c is not None and c.stone and p not in self.broken

    def view(self):
        """A board-shaped object whose exists() knows about broken stones."""
        g = self

        class V:
            def exists(self, x, y):
                return g.exists(x, y)

            def linked(self, x, y, dx, dy):
                return g.b.linked(x, y, dx, dy)

            def cell(self, x, y):
                return g.b.cell(x, y)
        return V()

    def bottom_row(self):
        for y in range(H):
            for x in range(W):
                c = self.b.cell(x, y)
                if not c.hole:
                    return y
        return 0

    # -- spawning ---------------------------------------------------------------
    def spawn_kind(self, initial=False, y=0, full=True):
        if self.mode == 4 and self.rng.randrange(100) < int(self.merge_percent * 100):
            return 11
        if self.mode == 6 and full and not initial:
            for kind, left in self.collect.items():
                on_board = sum(1 for m in self.mon.values() if m and m[0] == kind)
                if left > 0 and on_board == 0:
                    return kind
                if left > on_board and self.rng.randrange(100) <= 2:
                    return kind
        return self.rng.choice(self.kinds)

    # -- removal ----------------------------------------------------------------
    def add_points(self, p):
        self.score += p

    def remove(self, p, by_skill=False):
        """The single-monster removal."""
        m = self.mon.get(p)
        if m is None:
            return
        kind, skill = m
        if self.life.get(p, 0) > 0:
            self.life[p] -= 1
            self.add_points(1000)
            if self.life[p] == 0:
                self.obstacles_cleared += 1
        if by_skill:
            self.add_points(80)
        self.mon[p] = None
        self.cleared[kind] = self.cleared.get(kind, 0) + 1
        if skill != 1:
            self.fire(skill, p, kind)
        self.break_stones(p)

    def break_stones(self, p):
        x, y = p
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            q = (x + dx, y + dy)
            if self.is_stone(q):
                self.broken.add(q)
                self.add_points(2000)
                self.mon[q] = None
                c = self.b.cell(*q)
                if c.stone_feeder and self.exists(*c.stone_feeder):
                    self.feeder_override[q] = [c.stone_feeder]
                below = (q[0], q[1] - 1)
                if self.exists(*below):
                    self.feeder_override[below] = [q]

    def fire(self, skill, p, kind):
        self.combo += 1
        x, y = p
        targets = []
        if skill == 2:
            targets = [(x, r) for r in range(H)]
        elif skill == 3:
            targets = [(c, y) for c in range(W)]
        elif skill == 4:
            targets = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            targets = targets + targets  # two blasts
        elif skill == 5:
            tk = self.colour_target
            targets = [q for q, m in self.mon.items() if m and m[0] == tk]
        for q in targets:
            m = self.mon.get(q)
            if m and m[0] in range(1, 8) and q != p:
                self.remove(q, by_skill=True)

    def match_at(self, p, collect_ok):
        """The match check of one monster; returns the shape found or None."""
        m = self.mon.get(p)
        if m is None:
            return None
        kind, skill = m
        v = self.view()
        if kind in (8, 9, 10) and self.mode == 6:
            if collect_ok and p[1] == self.bottom_row():
                self.add_points(2000)
                self.collected += 1
                if kind in self.collect:
                    self.collect[kind] -= 1
                self.mon[p] = None
                return 'collected'
            return None
        shape = shape_at(v, self.mon, p[0], p[1], collect_mode=(self.mode == 6))
        if shape is None:
            return None
        a = arms(v, self.mon, p[0], p[1])
        x, y = p

        def arm_cells(dirs):
            out = []
            for d in dirs:
                dx, dy = DIRS[d]
                for i in range(1, a[d] + 1):
                    out.append((x + dx * i, y + dy * i))
            return out

        if shape == 'merge':
            dirs = ['up', 'down'] if a['up'] + a['down'] >= 2 else ['left', 'right']
            for q in arm_cells(dirs):
                self.mon[q] = None
            if kind == 11:
                self.mon[p] = [12, 1]
                self.add_points(1000)
            elif kind == 12:
                self.mon[p] = None
                self.merges += 1
                self.add_points(2000)
            else:
                self.mon[p] = None
            return shape
        self.combo += 1
        special = skill in (2, 3, 4, 5, 6)
        if shape == 'five':
            dirs = ['left', 'right'] if a['left'] + a['right'] >= 4 else ['up', 'down']
            base, code = 280, 5
        elif shape == 'L':
            dirs = ['up', 'down', 'left', 'right']
            base, code = 180, 4
        elif shape in ('four-v', 'three-v'):
            dirs = ['up', 'down']
            base, code = (120, 3) if shape == 'four-v' else (80, 1)
        else:
            dirs = ['left', 'right']
            base, code = (120, 2) if shape == 'four-h' else (80, 1)
        for q in arm_cells(dirs):
            mq = self.mon.get(q)
            if mq and mq[0] not in (0, 8, 9, 10):
                self.remove(q)
        if special or code == 1:
            if self.mon.get(p):
                self.remove(p)
        else:
            if code == 5:
                self.mon[p] = [0, 5]
            else:
                self.mon[p] = [kind, code]
        bonus = self.step_score * (self.combo - 1) if self.combo >= 2 else 0
        self.step_score = base
        self.add_points(base + bonus)
        return shape

    # -- gravity ----------------------------------------------------------------
    def feeders(self, p):
        if p in self.feeder_override:
            return self.feeder_override[p], False
        c = self.b.cell(*p)
        return c.feeder_list(), c.more

    def find_father(self, p, depth=0):
        c = self.b.cell(*p)
        if depth > 40:
            raise RuntimeError(f"feeder chain from {p} does not end")
        has = self.mon.get(p) is not None
        if not c.hole and c.top and not has and not self.is_stone(p):
            self.mon[p] = [self.spawn_kind(y=p[1]), 1]
            return p
        if has:
            return p
        fl, more = self.feeders(p)
        if c.hole:
            fl, more = ([c.default_feeder()] if c.default_feeder() else []), False
        if not fl:
            raise RuntimeError(f"lattice {p} has no feeder")
        if more:
            i = self.father_index.get(p, -1)
            for _ in range(len(fl) + 1):
                i = (i + 1) % len(fl)
                if self.exists(*fl[i]):
                    break
            self.father_index[p] = i
            f = fl[i]
        else:
            f = fl[0]
        return self.find_father(f, depth + 1)

    def gravity(self):
        for p in list(self.broken):
            if p not in self.mon:
                self.mon[p] = None
        empty = sorted((p for p, m in self.mon.items() if m is None and self.exists(*p)),
                       key=lambda q: (q[1], q[0]))
        queue = list(empty)
        while queue:
            p = queue.pop(0)
            if self.mon.get(p) is not None:
                continue
            c = self.b.cell(*p)
            if c.top:
                self.mon[p] = [self.spawn_kind(y=p[1], full=False), 1]
                continue
            s = self.find_father(p)
            self.mon[p] = self.mon[s]
            self.mon[s] = None
            if s != p and self.exists(*s):
                queue.append(s)

    # -- play -------------------------------------------------------------------
    def settle(self, limit=60):
        """Cascades until the board is quiet; returns the number of waves."""
        waves = 0
        while waves < limit:
            self.gravity()
            matched = False
            for x in range(W):
                for y in range(H):
                    p = (x, y)
                    m = self.mon.get(p)
                    if m is None or m[1] == 5:
                        continue
                    if self.match_at(p, collect_ok=True):
                        matched = True
            if not matched:
                return waves
            waves += 1
        return waves

    def swap(self, pressed, target):
        """A player's swap; returns the list of (lattice, shape) the two checks found,
        or None when the swap is refused (and undone)."""
        self.combo = 0
        self.step_score = 0
        a = self.mon.get(target)   # moves to the pressed lattice, checked first
        b = self.mon.get(pressed)
        if a is None or b is None:
            return None
        self.mon[pressed], self.mon[target] = a, b
        found = []
        if a[1] != 1 and b[1] != 1:
            self.colour_target = a[0] if b[1] == 5 else b[0]
            self.remove(pressed)
            self.remove(target)
            found.append((pressed, 'two specials'))
            return found
        bomb = None
        if a[1] == 5 and b[0] not in range(8, 14):
            bomb, other = pressed, b
        elif b[1] == 5 and a[0] not in range(8, 14):
            bomb, other = target, a
        if bomb is not None:
            self.colour_target = other[0]
            self.mon[bomb] = [0, 1]
            self.fire(5, bomb, 0)
            self.mon[bomb] = None
            self.break_stones(bomb)
            found.append((bomb, 'colour bomb'))
            return found
        for p in (pressed, target):
            s = self.match_at(p, collect_ok=False)
            if s:
                found.append((p, s))
        if not found:
            self.mon[pressed], self.mon[target] = b, a
            return None
        return found

    def hammer(self, p):
        m = self.mon.get(p)
        if m is None or m[0] not in range(0, 8):
            return False
        if m[1] == 5:
            kinds = [q[0] for q in self.mon.values() if q and q[0] in range(1, 8)]
            self.colour_target = self.rng.choice(kinds)
        self.remove(p)
        return True

    def moves(self):
        return real_moves(self.view(), self.mon, collect_mode=(self.mode == 6))

    def has_search_move(self):
        return search_move(self.view(), self.mon) is not None

    def reshuffle(self):
        cells = [p for p, m in self.mon.items() if m is not None and self.exists(*p)]
        pieces = [self.mon[p] for p in cells]
        for _ in range(200):
            self.rng.shuffle(pieces)
            for p, m in zip(cells, pieces):
                self.mon[p] = m
            if self.has_search_move():
                return True
        return False
