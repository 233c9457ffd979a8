"""The tutorial levels 1 to 9: the pieces each lesson pins on its fixed board.

Each lesson pins the pieces its taught steps need at the lattices the guide highlights; the
rest of its board is drawn by `levelgen.py --draw-board N` (draw.py). What each lesson teaches,
step by step, and the check that it does so on the game's own board whatever drops in, live
with the game's code: tools/autoplay/Level_Checks.cpp (`autoplay --check-boards`).

  kinds       the kinds that fall (the level's set-monster lists)
  pins        lattice -> kind ('*' a colour bomb, 'a' a treasure)
  shape, feed the lesson's own board shape (board.py), when it is not the full board
  most_swaps  the board offers at most this many different swaps (a board worth reshuffling)
"""

FULL = ["........."] * 7

LESSONS = {
    1: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 3): 1, (5, 4): 1, (6, 4): 1, (4, 4): 2}),
    2: dict(kinds=[1, 2, 3, 4, 5],
            pins={(3, 2): 1, (2, 3): 1, (4, 3): 1, (5, 3): 1, (3, 3): 2,
                  (4, 2): 1, (4, 5): 1}),
    3: dict(kinds=[1, 2, 3, 4, 5],
            pins={(3, 2): 1, (4, 3): 1, (4, 4): 1, (5, 2): 1, (6, 2): 1, (4, 2): 2,
                  (3, 1): 1, (5, 1): 1, (4, 1): 3}),
    4: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 3): 1, (2, 4): 1, (3, 4): 1, (5, 4): 1, (6, 4): 1, (4, 4): 2}),
    5: dict(kinds=[1, 2, 3, 4, 5],
            pins={(4, 2): 1, (3, 3): 1, (5, 3): 1, (4, 3): 2, (3, 2): 2, (5, 2): 2}),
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
            pins={(6, 2): 2, (6, 3): 3, (7, 3): 2, (8, 3): 2, (0, 0): '*'}),
    7: dict(kinds=[1, 2, 3, 4, 5],
            pins={(2, 2): 1, (1, 3): 1, (3, 3): 1, (2, 3): 2,
                  (2, 4): 3, (1, 1): 3, (1, 2): 3, (1, 5): 'a',
                  (5, 3): 4, (6, 3): 5, (6, 2): 4, (6, 1): 4, (6, 4): 'a'}),
    8: dict(kinds=[1, 2, 3, 4, 5, 6],
            pins={(2, 1): 1, (3, 1): 1, (4, 1): 2, (5, 1): 1, (6, 1): 1, (3, 4): 1},
            most_swaps=2),
    9: dict(kinds=[1, 2, 3, 4, 5],
            pins={(2, 3): 1, (3, 3): 1, (4, 3): 2, (5, 3): 1, (6, 3): 1, (7, 0): 1}),
}
