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
  aim      the share of games (%) the casual player should win: the level curve
The budgets, goals and thresholds are tuned towards the aims against the game's own board by
`tune.py`, which plays the levels with the real autoplay bot (docs/levels-design.md).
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
    L(10, 'merge', 33, 'FULL', kinds=5, merge=(0.2, 3), aim=92, stars=(3000, 141000, 459000)),
    L(11, 'time', 90, 'CORNERS', kinds=5, timed=True, aim=68, stars=(47400, 58400, 63500)),
    L(12, 'count', 18, 'PILLARS', kinds=5, count=[(3, 31), (5, 31)], aim=95, stars=(700, 34200, 52900)),
    L(13, 'unlock', 12, 'FULL', kinds=5, ice=[(0, 8, 0, 4, 1), (1, 7, 2, 3, 2)], aim=68, stars=(13000, 90900, 100000)),
    L(14, 'collect', 17, 'FUNNEL', kinds=5, collect=[(9, 3)], aim=95, stars=(2000, 49700, 69000)),
    L(15, 'boss', 20, 'BOSS_LOW', kinds=5, aim=50, stars=(23900, 38900, 65400)),
    # chapter 2: the beach -- holes, entry lattices, bent feeders, first stones
    L(16, 'score', 25, 'STONES', kinds=6, aim=90, stars=(20700, 28400, 33000)),
    L(17, 'count', 22, 'DIAMOND', kinds=6, count=[(1, 31), (6, 31)], aim=60, stars=(800, 24800, 39900)),
    L(18, 'unlock', 23, 'STONES', kinds=6, ice=[(0, 8, 1, 4, 1), (2, 6, 2, 3, 2)], aim=90, stars=(20000, 92200, 111000)),
    L(19, 'time', 90, 'STAIRS', kinds=6, timed=True, aim=68, stars=(23200, 28500, 30500)),
    L(20, 'merge', 23, 'CORNERS', kinds=5, merge=(0.2, 2), aim=90, stars=(6000, 71500, 241000)),
    L(21, 'collect', 17, 'BRIDGE', kinds=6, collect=[(8, 2), (10, 2)], aim=60, stars=(4000, 28400, 39700)),
    L(22, 'unlock', 18, 'FUNNEL', kinds=6, ice=[(1, 7, 1, 4, 1), (2, 6, 2, 4, 2)], aim=90, stars=(20000, 67500, 76700)),
    L(23, 'count', 19, 'WALL', kinds=6, count=[(2, 30), (4, 30)], aim=60, stars=(900, 35400, 46600)),
    L(24, 'score', 26, 'STACKS', kinds=6, fusion=True, ice=[(0, 8, 0, 0, 1)], aim=90, stars=(34700, 42700, 47300)),
    L(25, 'collect', 16, 'FORK', kinds=6, collect=[(9, 3)], aim=60, stars=(2000, 36800, 65900)),
    L(26, 'count', 45, 'CROSS', kinds=6, timed=True, fusion=True, count=[(3, 22), (5, 22)], aim=90, stars=(800, 11900, 14800)),
    L(27, 'merge', 21, 'PILLARS', kinds=5, merge=(0.18, 2), aim=60, stars=(6000, 45800, 174000)),
    L(28, 'unlock', 16, 'STACKS', kinds=6, ice=[(0, 8, 1, 2, 1), (2, 2, 3, 4, 2), (6, 6, 3, 4, 2), (3, 5, 1, 1, 2)], aim=90, stars=(12000, 64000, 75000)),
    L(29, 'collect', 26, 'STAIRS', kinds=6, collect=[(8, 2), (9, 2)], aim=82, stars=(4000, 46000, 95400)),
    L(30, 'boss', 22, 'BOSS_HIGH', kinds=6, ice=[(0, 8, 0, 0, 1)], aim=45, stars=(24200, 39000, 53900)),
    # chapter 3: the forest -- several feeders, stone feeders, tighter budgets
    L(31, 'unlock', 17, 'WALL', kinds=6, fusion=True, ice=[(0, 8, 1, 4, 1), (2, 6, 2, 4, 2)], aim=78, stars=(14000, 83800, 93300)),
    L(32, 'count', 15, 'TWIN_FORK', kinds=6, count=[(1, 27), (3, 27), (5, 27)], aim=45, stars=(1000, 22800, 29500)),
    L(33, 'time', 80, 'FORK', kinds=6, timed=True, aim=78, stars=(19800, 25700, 29200)),
    L(34, 'collect', 16, 'TWIN_FORK', kinds=6, collect=[(8, 2), (10, 2)], aim=45, stars=(4000, 30500, 40400)),
    L(35, 'merge', 20, 'FUNNEL', kinds=5, merge=(0.2, 2), aim=75, stars=(6000, 53700, 206000)),
    L(36, 'score', 70, 'STONES', kinds=6, timed=True, fusion=True, ice=[(1, 7, 0, 0, 2)], aim=45, stars=(45600, 50500, 53700)),
    L(37, 'unlock', 15, 'DIAMOND', kinds=6, ice=[(1, 7, 1, 5, 1), (3, 5, 2, 4, 2)], aim=78, stars=(24000, 66100, 72500)),
    L(38, 'boss', 22, 'BOSS_STONES', kinds=6, aim=45, stars=(21000, 33800, 55700)),
    L(39, 'count', 18, 'TWIN_FORK', kinds=6, count=[(2, 26), (6, 26)], aim=78, stars=(1000, 28200, 37200)),
    L(40, 'collect', 70, 'FORK', kinds=6, timed=True, fusion=True, collect=[(8, 2), (10, 4)], aim=45, stars=(6000, 24000, 28800)),
    L(41, 'score', 22, 'CROSS', kinds=6, aim=78, stars=(13300, 18400, 20700)),
    L(42, 'unlock', 25, 'STACKS', kinds=6, timed=True, fusion=True, ice=[(0, 8, 1, 2, 1), (1, 7, 4, 5, 2), (2, 6, 2, 2, 2)], aim=45, stars=(15000, 73200, 78100)),
    L(43, 'count', 60, 'STAIRS', kinds=6, timed=True, count=[(4, 33), (5, 33)], aim=78, stars=(900, 16600, 20200)),
    L(44, 'merge', 29, 'TWIN_FORK', kinds=5, merge=(0.2, 3), aim=65, stars=(9000, 67200, 189000)),
    L(45, 'boss', 24, 'BOSS_LOW', kinds=6, ice=[(0, 8, 0, 1, 1)], aim=30, stars=(37900, 46200, 75000)),
    # chapter 4: the volcano -- everything together, real challenges
    L(46, 'unlock', 16, 'STONES', kinds=6, ice=[(0, 8, 1, 4, 1), (1, 7, 2, 4, 2)], aim=62, stars=(20000, 87100, 98800)),
    L(47, 'time', 70, 'DIAMOND', kinds=6, timed=True, aim=30, stars=(24900, 29700, 33400)),
    L(48, 'collect', 21, 'FUNNEL', kinds=6, collect=[(8, 2), (9, 2), (10, 2)], aim=62, stars=(6000, 44700, 54600)),
    L(49, 'count', 65, 'WALL', kinds=6, timed=True, fusion=True, count=[(1, 44), (2, 44), (3, 44)], aim=30, stars=(1500, 34000, 37800)),
    L(50, 'merge', 29, 'CROSS', kinds=5, merge=(0.2, 3), aim=60, stars=(9000, 146000, 337000)),
    L(51, 'unlock', 40, 'TWIN_FORK', kinds=6, timed=True, fusion=True, ice=[(0, 8, 0, 5, 1), (1, 7, 2, 4, 2)], aim=30, stars=(32000, 87300, 96000)),
    L(52, 'boss', 20, 'BOSS_HIGH', kinds=6, aim=62, stars=(15800, 36700, 60100)),
    L(53, 'time', 60, 'STAIRS', kinds=7, timed=True, aim=30, stars=(15800, 18800, 21000)),
    L(54, 'count', 23, 'PILLARS', kinds=7, count=[(4, 18), (6, 18), (7, 18)], aim=62, stars=(1000, 18800, 34800)),
    L(55, 'collect', 65, 'BRIDGE', kinds=6, timed=True, fusion=True, collect=[(9, 4), (10, 4)], aim=30, stars=(8000, 29000, 34000)),
    L(56, 'unlock', 26, 'WALL', kinds=7, ice=[(0, 8, 1, 5, 1), (2, 6, 2, 4, 2)], aim=62, stars=(29000, 101000, 119000)),
    L(57, 'merge', 20, 'FORK', kinds=5, merge=(0.2, 3), aim=30, stars=(9000, 48300, 124000)),
    L(58, 'score', 22, 'STACKS', kinds=7, fusion=True, ice=[(0, 8, 0, 1, 1)], aim=62, stars=(37800, 42800, 46100)),
    L(59, 'count', 65, 'DIAMOND', kinds=7, timed=True, count=[(1, 26), (5, 26), (7, 26)], aim=50, stars=(1200, 13100, 16700)),
    L(60, 'boss', 100, 'BOSS_STONES', kinds=6, timed=True, ice=[(0, 8, 0, 1, 2)], aim=28, stars=(64900, 69100, 73300)),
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
