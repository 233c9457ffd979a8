"""Board shapes used by the levels (see board.py for the characters)."""

_ = "........."
FULL = dict(shape=[_] * 7)

CORNERS = dict(shape=["#.......#",
                      "T.......T",
                      _, _, _, _,
                      "#.......#"])

DIAMOND = dict(shape=["##.....##",
                      "#T.....T#",
                      "T.......T",
                      _, _,
                      "#.......#",
                      "##.....##"])

# monsters fall through the holes in the middle
PILLARS = dict(shape=[_,
                      _,
                      "..#...#..",
                      "..#...#..",
                      _, _, _])

CROSS = dict(shape=[_,
                    "....#....",
                    "...###...",
                    "....#....",
                    _, _, _])

# the boss stands over a block of holes; monsters fall through it
BOSS_LOW = dict(shape=[_,
                       "...###...",
                       "...###...",
                       _, _, _, _], boss=(460, 330))

# the boss stands on the top rows; entry lattices under it
BOSS_HIGH = dict(shape=["...###...",
                        "...###...",
                        "...TTT...",
                        _, _, _, _], boss=(460, 390))

# a V of holes at the top: the outer columns are filled diagonally, one from the other
FUNNEL = dict(shape=["###...###",
                     "##.....##",
                     "#.......#",
                     _, _, _, _],
              feed=[_,
                    "../...\\..",
                    "./.....\\.",
                    "/.......\\",
                    _, _, _])

# a long bent chain down a staircase of holes
STAIRS = dict(shape=["####.....",
                     "###......",
                     "##.......",
                     "#........",
                     _, _, _],
              feed=[_,
                    ".../.....",
                    "../......",
                    "./.......",
                    "/........",
                    _, _])

# entry lattices in the middle of the board, under holes
BRIDGE = dict(shape=["###...###",
                     "###...###",
                     "TTT...TTT",
                     _, _, _, _])

# lattices under a hole take from both sides in turn
FORK = dict(shape=["....#....",
                   "....#....",
                   _, _, _, _, _],
            feed=[_,
                  _,
                  "....V....",
                  _, _, _, _])

TWIN_FORK = dict(shape=["..#...#..",
                        "..#...#..",
                        _, _, _, _, _],
                 feed=[_,
                       _,
                       "..W...W..",
                       _, _, _, _])

# a wall of stones; the lattices under it are fed sideways from the ends
WALL = dict(shape=[_,
                   _,
                   _,
                   "..SSSSS..",
                   _, _, _],
            feed=[_, _, _, _,
                  "..\\LLR/..",
                  _, _])

# scattered stones; the lattice under each is fed from beside it
STONES = dict(shape=[_,
                     _,
                     _,
                     _,
                     "..S...S..",
                     "....S....",
                     _],
              feed=[_, _, _, _, _,
                    "..\\...\\..",
                    "....V...."])

# a stack of two stones: once the lower one breaks it is fed from the side, even while
# the upper one still stands
STACKS = dict(shape=[_,
                     _,
                     "..S...S..",
                     "..S...S..",
                     _, _, _],
              feed=[_, _, _, _,
                    "..\\.../..",
                    _, _],
              stone_feeders={(2, 3): (1, 4), (6, 3): (7, 4)})

# stones in a ring of holes: the boss's last stand
BOSS_STONES = dict(shape=[_,
                          "...###...",
                          "...###...",
                          "..S...S..",
                          _, _, _],
                   feed=[_, _, _, _,
                         "..\\.../..",
                         _, _],
                   boss=(460, 330))

SHAPES = {name: value for name, value in globals().items()
          if name.isupper() and isinstance(value, dict)}
