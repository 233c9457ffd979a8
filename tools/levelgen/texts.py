"""Story dialogues and tutorial texts.

Speech bubbles are small: a line holds at most about 60 characters. Every line's length
in bytes is a multiple of 3 (the bubble types its text three bytes at a time).
"""

# The cast of the intro story: Pip, Old Moss and the Fog King (the boss of the levels).
PIP = (1, "Pip")            # left portrait: our young lattice keeper
MOSS = (2, "Old Moss")      # right portrait: the old wizard who knows every lattice


def say(who, text):
    return (who[0], who[1], text)


DIALOGUES = [
    # 1: before level 1
    [say(MOSS, "Pip! The lattice monsters are in a muddle!"),
     say(PIP, "Oh dear! Who mixed them up?"),
     say(MOSS, "The Fog King! He wants every colour for himself."),
     say(PIP, "Then I will sort them out three at a time!"),
     say(MOSS, "That's the spirit! Swap them into neat lines!")],
    # 2: before level 16
    [say(PIP, "Phew, the meadow is tidy! Now for the beach!!"),
     say(MOSS, "The Fog King left stones and ice on the sand."),
     say(PIP, "Can monsters fall through holes in the board?"),
     say(MOSS, "They can. Watch where each one drops from."),
     say(PIP, "Right! Let's clean this beach, one match at a time.")],
    # 3: before level 31
    [say(MOSS, "The deep forest! Roots wind round every lattice."),
     say(PIP, "Some lattices here are fed from two sides!"),
     say(MOSS, "They take turns, left then right. Plan ahead."),
     say(PIP, "I'm getting good at this. Bring on that forest!!")],
    # 4: before level 46
    [say(PIP, "That smoking mountain... is that the Fog King's?"),
     say(MOSS, "It is. Every trick he knows is waiting up there."),
     say(PIP, "Stones, ice and lava. I'm not scared one bit."),
     say(MOSS, "Use your props wisely. I believe in you, Pip!")],
    # 5: after level 60
    [say(PIP, "Hooray! The Fog King is beaten! The lattices are safe!"),
     say(MOSS, "And all the monsters are back where they belong."),
     say(PIP, "He looked rather sorry, actually. Poor old king."),
     say(MOSS, "Maybe he only wanted someone to play with."),
     say(PIP, "Then he can play with us. Thanks for playing!")],
]

# the texts of each tutorial's steps, in step order (the last step shows no text)
TUTORIALS = [
    # step 1's arrow points at the goal, step 2's at the moves left
    (1, ["Drag this monster up to swap it!",
         "Three in a row score. This is the score to reach!",
         "Every swap uses a move. Here you see how many are left.",
         "Reach the goal before the moves run out!"]),
    (2, ["Swap up to line up four in a row!",
         "Four in a row make a striped monster. It clears its column!",
         "Great! Tap to play on."]),
    (3, ["Make an L shape: swap this one to the right!",
         "An L or a T makes a bomb. Match it to blow up!",
         "Boom! Bombs blast twice. Tap to play on."]),
    (4, ["This level runs against the clock!",
         "Five in a row make a colour bomb. Try it!",
         "Swap up to line up all five!",
         "Now swap the colour bomb with its neighbour!",
         "Low on time? Tap the hourglass for 30 seconds!",
         "Beat the clock! Tap to play on."]),
    (5, ["Ice! Match on top of it to break it.",
         "One swap, two lines! Drag this one up.",
         "Break all the ice to win. Tap to play on."]),
    (6, ["Clear the monsters shown on the left to win.",
         "Swap up to clear some of them!",
         "That colour bomb is stuck. Tap the hammer!",
         "Now tap the colour bomb to smash it!",
         "Stones break when a neighbour is cleared. Tap!"]),
    (7, ["Swap up to make a line!",
         "Now swap these two to match down the column!",
         "Treasures cannot be matched. Clear under them!",
         "Bring the treasures to the bottom row. Swap here!",
         "Collect them all to win. Tap to play on."]),
    (8, ["Five in a row needs the one up there. Too far to swap!",
         "Stuck? The reshuffle card mixes the whole board.",
         "Tap the reshuffle card!",
         "Nicely mixed! Tap to play on."]),
    (9, ["See the gap in that row of five?",
         "The swap card swaps any two monsters, far or near.",
         "Tap the swap card, then the monster in the gap.",
         "Now tap a matching monster anywhere!",
         "Five in a row, a colour bomb! Tap to play on."]),
    (100, ["A gift of 500 diamonds! Tap the shop to spend it.",
           "Props help on hard levels. Buy one with your diamonds!",
           "Tap back when you are done."]),
]
