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
  stars    the three score thresholds (one, two, three stars); on boss levels the first is
           also the boss's life; on the other goal levels it is the pass mark
The budgets and thresholds are tuned against the game's own board by `levelgen.py
--calibrate`, which plays the levels with the real autoplay bot (docs/levels-design.md).
Levels 1 to 9 are the tutorials; their fixed boards, and those of the collect levels, are in
fixed_boards.py.
"""

MOSHI = {'score': 1, 'time': 2, 'count': 3, 'merge': 4, 'unlock': 5, 'collect': 6, 'boss': 7}


def L(num, mode, budget, shape, **kw):
    kw.update(num=num, mode=mode, budget=budget, shape=shape)
    return kw


LEVELS = [
    # chapter 1: the meadow -- every mode is met on an easy level
    L(1, 'score', 20, 'TUTORIAL', kinds=5, stars=(4500, 6000, 8000)),
    L(2, 'score', 20, 'TUTORIAL', kinds=5, stars=(5500, 7500, 10000)),
    L(3, 'score', 20, 'TUTORIAL', kinds=5, stars=(6000, 8000, 11000)),
    L(4, 'time', 90, 'TUTORIAL', kinds=5, timed=True, stars=(5500, 7500, 10000)),
    L(5, 'unlock', 29, 'TUTORIAL', kinds=5, ice=[(1, 7, 2, 3, 1)], stars=(13000, 17000, 33000)),
    L(6, 'count', 15, 'TUTORIAL', kinds=5, count=[(2, 12), (4, 12)], stars=(400, 4500, 11500)),
    L(7, 'collect', 38, 'TUTORIAL', kinds=5, collect=[(8, 2)], stars=(4000, 12000, 24500)),
    L(8, 'score', 22, 'TUTORIAL', kinds=6, stars=(2000, 2500, 3500)),
    L(9, 'count', 18, 'TUTORIAL', kinds=5, count=[(1, 20)], stars=(400, 4000, 9000)),
    L(10, 'merge', 30, 'FULL', kinds=5, merge=(0.20, 1), stars=(3000, 8000, 19500)),
    L(11, 'time', 90, 'CORNERS', kinds=5, timed=True, stars=(9000, 12000, 16000)),
    L(12, 'count', 21, 'PILLARS', kinds=5, count=[(3, 18), (5, 18)], stars=(700, 4500, 9500)),
    L(13, 'unlock', 15, 'FULL', kinds=5, ice=[(1, 7, 2, 3, 1), (4, 4, 3, 3, 2)], stars=(13000, 19500, 30500)),
    L(14, 'collect', 45, 'FUNNEL', kinds=5, collect=[(9, 1)], stars=(2000, 7000, 23500)),
    L(15, 'boss', 25, 'BOSS_LOW', kinds=5, stars=(5500, 7500, 10500)),
    # chapter 2: the beach -- holes, entry lattices, bent feeders, first stones
    L(16, 'score', 25, 'STONES', kinds=6, stars=(8500, 11500, 15500)),
    L(17, 'count', 29, 'DIAMOND', kinds=6, count=[(1, 20), (6, 20)], stars=(800, 4500, 8500)),
    L(18, 'unlock', 30, 'STONES', kinds=6, ice=[(1, 7, 2, 4, 1)], stars=(20000, 24500, 41000)),
    L(19, 'time', 90, 'STAIRS', kinds=6, timed=True, stars=(4000, 5500, 7000)),
    L(20, 'merge', 38, 'CORNERS', kinds=5, merge=(0.20, 2), stars=(6000, 12000, 22500)),
    L(21, 'collect', 45, 'BRIDGE', kinds=6, collect=[(8, 1), (10, 1)], stars=(4000, 8000, 14500)),
    L(22, 'unlock', 24, 'FUNNEL', kinds=6, ice=[(1, 7, 2, 4, 1), (3, 5, 3, 3, 2)], stars=(20000, 24000, 32500)),
    L(23, 'count', 35, 'WALL', kinds=6, count=[(2, 24), (4, 24)], stars=(900, 12000, 20000)),
    L(24, 'score', 26, 'STACKS', kinds=6, fusion=True, ice=[(0, 8, 0, 0, 1)], stars=(13500, 18000, 24500)),
    L(25, 'collect', 45, 'FORK', kinds=6, collect=[(9, 1)], stars=(2000, 5000, 22000)),
    L(26, 'count', 125, 'CROSS', kinds=6, timed=True, fusion=True, count=[(3, 22), (5, 22)], stars=(800, 5500, 10000)),
    L(27, 'merge', 31, 'PILLARS', kinds=5, merge=(0.20, 2), stars=(6000, 12500, 20000)),
    L(28, 'unlock', 24, 'STACKS', kinds=6, ice=[(0, 8, 2, 2, 1), (2, 2, 3, 4, 1), (6, 6, 3, 4, 1)], stars=(12000, 18500, 28500)),
    L(29, 'collect', 45, 'STAIRS', kinds=6, collect=[(8, 1), (9, 1)], stars=(4000, 8000, 13500)),
    L(30, 'boss', 28, 'BOSS_HIGH', kinds=6, ice=[(0, 8, 0, 0, 1)], stars=(8000, 11000, 15000)),
    # chapter 3: the forest -- several feeders, stone feeders, tighter budgets
    L(31, 'unlock', 19, 'WALL', kinds=6, fusion=True, ice=[(2, 6, 2, 4, 1), (3, 5, 3, 3, 2)], stars=(14000, 23000, 35500)),
    L(32, 'count', 26, 'TWIN_FORK', kinds=6, count=[(1, 18), (3, 18), (5, 18)], stars=(1000, 4000, 8000)),
    L(33, 'time', 80, 'FORK', kinds=6, timed=True, stars=(5000, 7000, 9000)),
    L(34, 'collect', 45, 'TWIN_FORK', kinds=6, collect=[(8, 1), (10, 1)], stars=(4000, 7500, 14500)),
    L(35, 'merge', 40, 'FUNNEL', kinds=6, merge=(0.18, 2), stars=(6000, 12500, 21000)),
    L(36, 'score', 70, 'STONES', kinds=6, timed=True, fusion=True, ice=[(1, 7, 0, 0, 2)], stars=(10500, 14000, 19000)),
    L(37, 'unlock', 26, 'DIAMOND', kinds=6, ice=[(2, 6, 1, 5, 1), (3, 5, 2, 4, 2)], stars=(24000, 28500, 41000)),
    L(38, 'boss', 26, 'BOSS_STONES', kinds=6, stars=(7500, 10500, 14000)),
    L(39, 'count', 38, 'TWIN_FORK', kinds=6, count=[(2, 26), (6, 26)], stars=(1000, 6000, 11000)),
    L(40, 'collect', 160, 'FORK', kinds=6, timed=True, fusion=True, collect=[(8, 1), (10, 2)], stars=(6000, 11500, 18500)),
    L(41, 'score', 22, 'CROSS', kinds=6, stars=(4000, 5500, 7000)),
    L(42, 'unlock', 105, 'STACKS', kinds=6, timed=True, fusion=True, ice=[(0, 8, 2, 2, 1), (1, 7, 5, 5, 1)], stars=(15000, 24500, 39000)),
    L(43, 'count', 105, 'STAIRS', kinds=6, timed=True, count=[(4, 24), (5, 24)], stars=(900, 5000, 9500)),
    L(44, 'merge', 45, 'TWIN_FORK', kinds=6, merge=(0.22, 3), stars=(9000, 16000, 26000)),
    L(45, 'boss', 26, 'BOSS_LOW', kinds=6, ice=[(0, 8, 0, 1, 1)], stars=(16000, 22500, 30500)),
    # chapter 4: the volcano -- everything together, real challenges
    L(46, 'unlock', 33, 'STONES', kinds=6, ice=[(1, 7, 2, 4, 2)], stars=(20000, 40500, 60500)),
    L(47, 'time', 70, 'DIAMOND', kinds=6, timed=True, stars=(3500, 4500, 6500)),
    L(48, 'collect', 45, 'FUNNEL', kinds=6, collect=[(8, 1), (9, 1), (10, 1)], stars=(6000, 9000, 15000)),
    L(49, 'count', 135, 'WALL', kinds=6, timed=True, fusion=True, count=[(1, 25), (2, 25), (3, 25)], stars=(1500, 14000, 22000)),
    L(50, 'merge', 40, 'CROSS', kinds=6, merge=(0.22, 3), stars=(9000, 16500, 26000)),
    L(51, 'unlock', 120, 'TWIN_FORK', kinds=6, timed=True, fusion=True, ice=[(1, 7, 1, 5, 1), (3, 5, 2, 4, 2)], stars=(32000, 38000, 52000)),
    L(52, 'boss', 26, 'BOSS_HIGH', kinds=6, stars=(5000, 7000, 9500)),
    L(53, 'time', 60, 'STAIRS', kinds=7, timed=True, stars=(2500, 3500, 4500)),
    L(54, 'count', 33, 'PILLARS', kinds=7, count=[(4, 18), (6, 18), (7, 18)], stars=(1000, 4000, 8000)),
    L(55, 'collect', 160, 'BRIDGE', kinds=6, timed=True, fusion=True, collect=[(9, 2), (10, 2)], stars=(8000, 10000, 15000)),
    L(56, 'unlock', 43, 'WALL', kinds=7, ice=[(0, 8, 2, 4, 1), (3, 5, 4, 5, 2)], stars=(29000, 37000, 55500)),
    L(57, 'merge', 34, 'FORK', kinds=6, merge=(0.22, 3), stars=(9000, 14000, 22500)),
    L(58, 'score', 22, 'STACKS', kinds=7, fusion=True, ice=[(0, 8, 0, 1, 1)], stars=(16500, 22500, 29500)),
    L(59, 'count', 130, 'DIAMOND', kinds=7, timed=True, count=[(1, 20), (5, 20), (7, 20)], stars=(1200, 5000, 9000)),
    L(60, 'boss', 90, 'BOSS_STONES', kinds=6, timed=True, ice=[(0, 8, 0, 1, 2)], stars=(28000, 39000, 53000)),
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
