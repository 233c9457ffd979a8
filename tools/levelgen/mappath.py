"""Button points of the 60 levels on the 3200 x 480 level map.

On each of the four backdrops (800 units each) the path winds as a chain of five half
ellipses, over and under the middle of the screen, and it carries that backdrop's fifteen
levels spaced evenly along it, so every button stays clear of the others (half ellipses
keep the turns round; a sine path would bunch the buttons at its crests).
Points stay between y 94 and 310: below the shop button at the right edge (a button that
scrolls past it is never covered) and above the corner buttons. The first backdrop's path
starts further in, so that the hero beside level 1 stands wholly on the screen.
"""

import math

BACKDROP = 800
INSET = 40          # the path of each backdrop starts and ends this far from its edges
FIRST_INSET = 75    # ... except the map's left end: the hero stands 40 left of level 1
HALVES = 5          # half ellipses per backdrop
MID_Y, RISE = 202, 108
PER_BACKDROP = 15
BACKDROPS = 4


def path_samples(left, right, per_half=400):
    rx = (right - left) / HALVES / 2.0
    pts = []
    for k in range(HALVES):
        cx = left + rx * (2 * k + 1)
        up = 1 if k % 2 == 0 else -1
        for i in range(per_half):
            t = math.pi * (1 - i / per_half)   # from the left end to the right end
            pts.append((cx + rx * math.cos(t), MID_Y + up * RISE * math.sin(t)))
    pts.append((right, MID_Y))
    return pts


def points():
    out = []
    for b in range(BACKDROPS):
        pts = path_samples(b * BACKDROP + (FIRST_INSET if b == 0 else INSET), (b + 1) * BACKDROP - INSET)
        arc = [0.0]
        for p, q in zip(pts, pts[1:]):
            arc.append(arc[-1] + math.dist(p, q))
        step = arc[-1] / PER_BACKDROP
        j = 0
        for n in range(PER_BACKDROP):
            target = (n + 0.5) * step
            while arc[j] < target:
                j += 1
            x, y = pts[j]
            out.append((int(round(x)), int(round(y))))
    return out
