#!/usr/bin/env python3
"""Tunes the level table against the game's own casual player (autoplay's `casual` policy).

    python3 tools/levelgen/tune.py --levels 10-60            tune budgets and thresholds, write
    python3 tools/levelgen/tune.py --levels 44 --rounds 0    only measure, change nothing
    python3 tools/levelgen/tune.py --levels 10-60 --stars-only   thresholds only

Each level of the table names the share of games the casual player should win (`aim`). A round
writes the level file from the table, plays every level with the tuning seeds (1 to 100; the
difficulty report judges on 1001 to 1200, so the levels are not fitted to the seeds they are
judged on), and moves one lever a level towards its aim:

  score levels (moves or time)   the first threshold: the score the aimed share reaches
  goal levels                    the budget: the moves (or seconds) in which the aimed share
                                 of games met their goal (from the moves each win needed)

A goal that the aimed share meets in fewer than MIN_MOVES moves (MIN_SECONDS seconds) is
scaled up first (count targets, the boss's life, merges, treasures), so that a level lasts
long enough to be a level; ice is the designer's to redraw. After the last round the star
thresholds are set from the winning scores, the frenzy included: from level 10 on the third
star goes to THREE_STARS of the wins (THREE_STARS_LATE from level 46), the second to a
larger share (the level screen keeps the markers apart however close they are). The table (levels.py) is
rewritten in place; run levelgen.py afterwards to write and check the files.
"""

import argparse
import math
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import game  # noqa: E402
import levels  # noqa: E402
import scene  # noqa: E402
import xmlout  # noqa: E402

TABLE = os.path.join(HERE, "levels.py")
TUNE_SEEDS = list(range(1, 101))
MIN_MOVES, MIN_SECONDS = 15, 45
THREE_STARS, THREE_STARS_LATE, TWO_STARS_MORE = 0.27, 0.13, 0.30


def parse_levels(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def nice(v, up=False):
    """v to three significant digits (a threshold a designer can read)."""
    if v <= 0:
        return 0
    step = 10 ** max(0, int(math.floor(math.log10(v))) - 2)
    return int((math.ceil if up else math.floor)(v / step) * step)


def quantile(sorted_values, share):
    """The value that `share` of the values reach (the largest v with share of them >= v)."""
    n = len(sorted_values)
    k = min(n - 1, max(0, int(math.floor((1 - share) * n))))
    return sorted_values[k]


def play(lvs, seeds, jobs, immortal=False):
    """Every game of the levels; with `immortal` the bosses cannot die (a whole budget played)."""
    records = scene.build_all()
    if immortal:
        for r in records:
            if r['mode'] == 7:
                r['boss_life'] = 10 ** 8
                r['scores'] = (10 ** 8, 10 ** 8 + 1, 10 ** 8 + 2)
    with tempfile.TemporaryDirectory(prefix="tune-") as tmp:
        path = os.path.join(tmp, "Scene.xml")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(xmlout.scene_xml(records))
        rows = game.play(path, lvs, seeds, jobs=jobs)
    by = {}
    for r in rows:
        by.setdefault(r["level"], []).append(r)
    return by


def summary(lv, games):
    wins = [g for g in games if g["result"] == "won"]
    three = sum(1 for g in wins if g["stars"] == 3)
    used = sorted(g["used"] for g in wins)
    return (f"level {lv['num']:2} {lv['mode']:7} budget {lv['budget']:4} stars {lv['stars']} "
            f"aim {lv.get('aim', '-')}: won {len(wins)}/{len(games)}, three stars "
            f"{three}/{len(wins)}, used median {used[len(used) // 2] if used else '-'}, "
            f"reshuffles {sum(g['reshuffles'] for g in games) / len(games):.2f}, "
            f"best {max(g['score'] for g in games)}")


def budget_for(lv, games, aim):
    """The moves in which the aimed share of the games met their goal, or None when too few
    games met it with the budget they had."""
    n = len(games)
    used = sorted(g["used"] for g in games if g["result"] == "won")
    need = int(math.ceil(aim * n - 1e-9))
    if len(used) < need or need == 0:
        return None
    return int(math.ceil(used[need - 1] - 1e-9))


def scale_goal(lv, f):
    """The goal made f times bigger, where the table can say so."""
    m = lv['mode']
    if m == 'count':
        lv['count'] = [(k, int(round(n * f))) for k, n in lv['count']]
    elif m == 'merge':
        p, n = lv['merge']
        lv['merge'] = (p, max(n + 1, int(round(n * f))))
    elif m == 'collect':
        lv['collect'] = [(k, min(99, max(n + 1, int(round(n * f))))) for k, n in lv['collect']]
    else:
        return False
    return True


def next_lever(x, win, aim, history, up, guess, step):
    """The lever's next value: between the two nearest values tried on either side of the aim,
    else the guess from this round's games. `up`: a larger value wins more games."""
    history.append((x, win))
    key = (lambda h: h[0]) if up else (lambda h: -h[0])
    short = [h for h in history if h[1] < aim]
    reach = [h for h in history if h[1] >= aim]
    if short and reach:
        lo = max(short, key=key)   # the easiest value still short of the aim
        hi = min(reach, key=key)   # the hardest value that reaches it
        if abs(hi[0] - lo[0]) <= step:
            return min((lo, hi), key=lambda h: abs(h[1] - aim))[0]
        t = (aim - lo[1]) / max(1e-6, hi[1] - lo[1])
        v = lo[0] + t * (hi[0] - lo[0])
        a, b = sorted((lo[0], hi[0]))
        v = min(max(v, a + step), b - step) if b - a >= 2 * step else hi[0]
    else:
        v = guess
    return max(step, int(round(v / step)) * step)


def tune_lever(lv, games, history, first):
    aim = lv['aim'] / 100.0
    n = len(games)
    win = sum(1 for g in games if g["result"] == "won") / n
    old = lv['budget']
    if lv['mode'] in ('score', 'time', 'boss'):
        s = lv['stars']
        scores = sorted(g["score"] for g in games)
        if first and lv['mode'] == 'boss':
            guess = quantile(scores, aim)   # played with a boss that cannot die
        elif lv['mode'] == 'boss':
            guess = s[0] * min(1.5, max(0.6, 1 + 1.0 * (win - aim)))
        else:
            guess = quantile(scores, aim)
        if first and lv['mode'] == 'boss':
            t1 = nice(guess)
        else:
            t1 = nice(next_lever(s[0], win, aim, history, False, guess, 100))
        lv['stars'] = (t1, max(s[1], t1 + 1), max(s[2], t1 + 2))
        return f"first threshold {s[0]} -> {t1} (won {win:.2f})"
    step = 5 if lv.get('timed') else 1
    guess = budget_for(lv, games, aim) if not lv.get('timed') and win >= aim else None
    if guess is None:
        guess = old * min(1.5, max(0.6, 1 + 1.2 * (aim - win)))
    b = next_lever(old, win, aim, history, True, guess, step)
    # One move (five seconds) from too hard to far too easy: a count level takes a few more
    # of each target instead.
    reach = [h for h in history if h[1] >= aim and h[0] == b]
    if (lv['mode'] == 'count' and reach and reach[0][1] - aim >= 0.05
            and any(h[1] < aim and b - h[0] <= step for h in history)):
        scale_goal(lv, 1 + min(0.15, reach[0][1] - aim))
        history.clear()
        lv['budget'] = b
        return f"count targets up a little, budget {old} -> {b} (won {win:.2f})"
    low = MIN_SECONDS if lv.get('timed') else MIN_MOVES
    if b < low and scale_goal(lv, min(2.0, low / max(b, 1.0) * 1.15)):
        history.clear()
        return f"goal scaled up (budget would be {b}), budget stays {old}"
    lv['budget'] = b
    return f"budget {old} -> {lv['budget']} (won {win:.2f})"


def keep_nearest(lv, history):
    """Of the values played (with the goal as it now is), the one whose win rate came nearest
    the aim: the rounds may end on a value not yet played, or swing round the aim."""
    if not history:
        return None
    aim = lv['aim'] / 100.0
    x, win = min(reversed(history), key=lambda h: abs(h[1] - aim))
    if lv['mode'] in ('score', 'time', 'boss'):
        s = lv['stars']
        lv['stars'] = (x, max(s[1], x + 1), max(s[2], x + 2))
    else:
        lv['budget'] = x
    return f"kept {x} (won {win:.2f})"


def tune_stars(lv, games):
    wins = sorted(g["score"] for g in games if g["result"] == "won")
    if not wins:
        return "no wins: thresholds kept"
    share3 = THREE_STARS_LATE if lv['num'] >= 46 else THREE_STARS
    t1 = lv['stars'][0]
    t2 = max(nice(quantile(wins, share3 + TWO_STARS_MORE), up=True), nice(t1 * 1.03, up=True))
    t3 = max(nice(quantile(wins, share3), up=True), nice(t2 * 1.03, up=True))
    old = lv['stars']
    lv['stars'] = (t1, t2, t3)
    return f"stars {old} -> {lv['stars']}"


def rewrite_table(lvs):
    with open(TABLE, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for lv in lvs:
        pre = f"    L({lv['num']}, '{lv['mode']}', "
        for i, line in enumerate(lines):
            if not line.startswith(pre):
                continue
            line = re.sub(r"^(    L\(\d+, '\w+', )\d+", lambda m: m.group(1) + str(lv['budget']), line)
            line = re.sub(r"stars=\([^)]*\)", "stars=" + repr(tuple(lv['stars'])), line)
            for key in ('count', 'collect'):
                if key in lv:
                    line = re.sub(key + r"=\[[^\]]*\]", key + "=" + repr(list(lv[key])), line)
            if 'merge' in lv:
                line = re.sub(r"merge=\([^)]*\)", "merge=" + repr(tuple(lv['merge'])), line)
            if 'aim' in lv:
                line = re.sub(r"aim=\d+", f"aim={lv['aim']}", line)
            lines[i] = line
    with open(TABLE, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levels", default="10-60")
    ap.add_argument("--rounds", type=int, default=3, help="rounds of lever moves (0: measure only)")
    ap.add_argument("--stars-only", action="store_true", help="set the star thresholds only")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--immortal-first", action="store_true",
                    help="first guess the bosses' life from games against a boss that cannot die")
    args = ap.parse_args()
    nums = parse_levels(args.levels)
    table = {lv['num']: lv for lv in levels.LEVELS}
    chosen = [table[n] for n in nums if 'aim' in table[n]]
    rounds = 0 if args.stars_only else args.rounds
    history = {lv['num']: [] for lv in chosen}
    immortal = args.immortal_first
    for rnd in range(rounds + 1):
        by = play([lv['num'] for lv in chosen], TUNE_SEEDS, args.jobs, immortal=immortal and rnd == 0)
        for lv in chosen:
            print(summary(lv, by[lv['num']]))
        if args.rounds == 0 and not args.stars_only:
            return 0
        if rnd == rounds - 1:
            # the last lever round: its measures join the history, then the nearest value stays
            for lv in chosen:
                print(f"  level {lv['num']}: {tune_lever(lv, by[lv['num']], history[lv['num']], immortal and rnd == 0)}")
                print(f"  level {lv['num']}: {keep_nearest(lv, history[lv['num']])}")
            rewrite_table(chosen)
            continue
        for lv in chosen:
            if rnd < rounds:
                print(f"  level {lv['num']}: {tune_lever(lv, by[lv['num']], history[lv['num']], immortal and rnd == 0)}")
            else:
                print(f"  level {lv['num']}: {tune_stars(lv, by[lv['num']])}")
        rewrite_table(chosen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
