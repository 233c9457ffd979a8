"""The 60 levels, as a table a designer can read.

Each row: level number, mode, budget (moves, or seconds on timed levels), board shape,
and keyword settings:
  kinds    how many monster kinds fall (5 is gentle, 6 normal, 7 hard)
  timed    the budget is seconds (the hourglass is offered on these levels)
  fusion   the level opens with the fusion banner: it mixes another mode's pieces in
  ice      obstacle layers, as rectangles (x0, x1, y0, y1, layers), later ones on top
  count    count mode: (kind, number) pairs
  collect  collect mode: (collectable kind 8..10, number) pairs
  merge    merge mode: (fraction of fills that are merge pieces, merges to make)
  tight    0 (gentle) .. 1 (hard): how far the star thresholds sit above a casual game
Levels 1 to 9 are the tutorials; their fixed boards come from tutorials.py.
"""

MOSHI = {'score': 1, 'time': 2, 'count': 3, 'merge': 4, 'unlock': 5, 'collect': 6, 'boss': 7}


def L(num, mode, budget, shape, **kw):
    kw.update(num=num, mode=mode, budget=budget, shape=shape)
    return kw


LEVELS = [
    # chapter 1: the meadow -- every mode is met on an easy level
    L(1, 'score', 20, 'TUTORIAL', kinds=5, tight=0.0),
    L(2, 'score', 20, 'TUTORIAL', kinds=5, tight=0.0),
    L(3, 'score', 20, 'TUTORIAL', kinds=5, tight=0.0),
    L(4, 'time', 90, 'TUTORIAL', kinds=5, timed=True, tight=0.05),
    L(5, 'unlock', 22, 'TUTORIAL', kinds=5, ice=[(1, 7, 2, 3, 1)], tight=0.0),
    L(6, 'count', 22, 'TUTORIAL', kinds=5, count=[(2, 12), (4, 12)], tight=0.05),
    L(7, 'collect', 25, 'TUTORIAL', kinds=5, collect=[(8, 2)], tight=0.0),
    L(8, 'score', 22, 'TUTORIAL', kinds=6, tight=0.15),
    L(9, 'count', 22, 'TUTORIAL', kinds=5, count=[(1, 20)], tight=0.1),
    L(10, 'merge', 30, 'FULL', kinds=5, merge=(0.20, 1), tight=0.0),
    L(11, 'time', 90, 'CORNERS', kinds=5, timed=True, tight=0.2),
    L(12, 'count', 24, 'PILLARS', kinds=5, count=[(3, 18), (5, 18)], tight=0.15),
    L(13, 'unlock', 25, 'FULL', kinds=5, ice=[(1, 7, 2, 3, 1), (4, 4, 3, 3, 2)], tight=0.1),
    L(14, 'collect', 25, 'FUNNEL', kinds=5, collect=[(9, 1)], tight=0.1),
    L(15, 'boss', 25, 'BOSS_LOW', kinds=5, tight=0.15),
    # chapter 2: the beach -- holes, entry lattices, bent feeders, first stones
    L(16, 'score', 25, 'STONES', kinds=6, tight=0.2),
    L(17, 'count', 25, 'DIAMOND', kinds=6, count=[(1, 20), (6, 20)], tight=0.25),
    L(18, 'unlock', 26, 'STONES', kinds=6, ice=[(1, 7, 2, 4, 1)], tight=0.2),
    L(19, 'time', 90, 'STAIRS', kinds=6, timed=True, tight=0.3),
    L(20, 'merge', 30, 'CORNERS', kinds=5, merge=(0.20, 2), tight=0.2),
    L(21, 'collect', 26, 'BRIDGE', kinds=6, collect=[(8, 1), (10, 1)], tight=0.25),
    L(22, 'unlock', 28, 'FUNNEL', kinds=6, ice=[(1, 7, 2, 4, 1), (3, 5, 3, 3, 2)], tight=0.25),
    L(23, 'count', 26, 'WALL', kinds=6, count=[(2, 24), (4, 24)], tight=0.3),
    L(24, 'score', 26, 'STACKS', kinds=6, fusion=True, ice=[(0, 8, 0, 0, 1)], tight=0.3),
    L(25, 'collect', 28, 'FORK', kinds=6, collect=[(9, 1)], tight=0.3),
    L(26, 'count', 75, 'CROSS', kinds=6, timed=True, fusion=True, count=[(3, 22), (5, 22)], tight=0.3),
    L(27, 'merge', 32, 'PILLARS', kinds=5, merge=(0.20, 2), tight=0.3),
    L(28, 'unlock', 28, 'STACKS', kinds=6, ice=[(0, 8, 2, 2, 1), (2, 2, 3, 4, 1), (6, 6, 3, 4, 1)], tight=0.3),
    L(29, 'collect', 28, 'STAIRS', kinds=6, collect=[(8, 1), (9, 1)], tight=0.35),
    L(30, 'boss', 28, 'BOSS_HIGH', kinds=6, ice=[(0, 8, 0, 0, 1)], tight=0.35),
    # chapter 3: the forest -- several feeders, stone feeders, tighter budgets
    L(31, 'unlock', 28, 'WALL', kinds=6, fusion=True, ice=[(2, 6, 2, 4, 1), (3, 5, 3, 3, 2)], tight=0.35),
    L(32, 'count', 26, 'TWIN_FORK', kinds=6, count=[(1, 18), (3, 18), (5, 18)], tight=0.4),
    L(33, 'time', 80, 'FORK', kinds=6, timed=True, tight=0.4),
    L(34, 'collect', 28, 'TWIN_FORK', kinds=6, collect=[(8, 1), (10, 1)], tight=0.4),
    L(35, 'merge', 32, 'FUNNEL', kinds=6, merge=(0.18, 2), tight=0.4),
    L(36, 'score', 70, 'STONES', kinds=6, timed=True, fusion=True, ice=[(1, 7, 0, 0, 2)], tight=0.45),
    L(37, 'unlock', 28, 'DIAMOND', kinds=6, ice=[(2, 6, 1, 5, 1), (3, 5, 2, 4, 2)], tight=0.45),
    L(38, 'boss', 26, 'BOSS_STONES', kinds=6, tight=0.45),
    L(39, 'count', 26, 'TWIN_FORK', kinds=6, count=[(2, 26), (6, 26)], tight=0.5),
    L(40, 'collect', 90, 'FORK', kinds=6, timed=True, fusion=True, collect=[(8, 1), (10, 2)], tight=0.45),
    L(41, 'score', 22, 'CROSS', kinds=6, tight=0.55),
    L(42, 'unlock', 80, 'STACKS', kinds=6, timed=True, fusion=True, ice=[(0, 8, 2, 2, 1), (1, 7, 5, 5, 1)], tight=0.5),
    L(43, 'count', 70, 'STAIRS', kinds=6, timed=True, count=[(4, 24), (5, 24)], tight=0.5),
    L(44, 'merge', 32, 'TWIN_FORK', kinds=6, merge=(0.22, 3), tight=0.5),
    L(45, 'boss', 26, 'BOSS_LOW', kinds=6, ice=[(0, 8, 0, 1, 1)], tight=0.55),
    # chapter 4: the volcano -- everything together, real challenges
    L(46, 'unlock', 28, 'STONES', kinds=6, ice=[(1, 7, 2, 4, 2)], tight=0.55),
    L(47, 'time', 70, 'DIAMOND', kinds=6, timed=True, tight=0.6),
    L(48, 'collect', 26, 'FUNNEL', kinds=6, collect=[(8, 1), (9, 1), (10, 1)], tight=0.6),
    L(49, 'count', 65, 'WALL', kinds=6, timed=True, fusion=True, count=[(1, 25), (2, 25), (3, 25)], tight=0.6),
    L(50, 'merge', 30, 'CROSS', kinds=6, merge=(0.22, 3), tight=0.6),
    L(51, 'unlock', 75, 'TWIN_FORK', kinds=6, timed=True, fusion=True, ice=[(1, 7, 1, 5, 1), (3, 5, 2, 4, 2)], tight=0.6),
    L(52, 'boss', 26, 'BOSS_HIGH', kinds=6, tight=0.65),
    L(53, 'time', 60, 'STAIRS', kinds=7, timed=True, tight=0.65),
    L(54, 'count', 26, 'PILLARS', kinds=7, count=[(4, 18), (6, 18), (7, 18)], tight=0.7),
    L(55, 'collect', 80, 'BRIDGE', kinds=6, timed=True, fusion=True, collect=[(9, 2), (10, 2)], tight=0.7),
    L(56, 'unlock', 26, 'WALL', kinds=7, ice=[(0, 8, 2, 4, 1), (3, 5, 4, 5, 2)], tight=0.7),
    L(57, 'merge', 30, 'FORK', kinds=6, merge=(0.22, 3), tight=0.7),
    L(58, 'score', 22, 'STACKS', kinds=7, fusion=True, ice=[(0, 8, 0, 1, 1)], tight=0.75),
    L(59, 'count', 60, 'DIAMOND', kinds=7, timed=True, count=[(1, 20), (5, 20), (7, 20)], tight=0.75),
    L(60, 'boss', 90, 'BOSS_STONES', kinds=6, timed=True, ice=[(0, 8, 0, 1, 2)], tight=0.8),
]

# what the level start panel offers before each level, in slot order; a level offers the
# same four props in its prop bar (levels 1 and 2 offer none)
OFFER_DEFAULT = (3, 1, 2, 5)
OFFERS = {}
for _lv in (4, 11, 19, 26, 33, 43, 47, 49, 53, 55):
    OFFERS[_lv] = (6, 1, 2, 5)
for _lv in (5, 13, 18, 25, 30, 37):
    OFFERS[_lv] = (4, 1, 2, 5)
for _lv in (6, 12, 16, 23, 31, 46, 58):
    OFFERS[_lv] = (3, 1, 2, 7)
for _lv in (8, 15, 22, 29, 35, 54):
    OFFERS[_lv] = (4, 3, 2, 5)
for _lv in (36, 59, 60):
    OFFERS[_lv] = (3, 1, 2, 6)
OFFERS[40] = (4, 3, 6, 5)
OFFERS[42] = (6, 1, 2, 7)
OFFERS[51] = (4, 1, 6, 5)
OFFERS[1] = OFFERS[2] = (0, 0, 0, 0)


def offer(num):
    return OFFERS.get(num, OFFER_DEFAULT)
