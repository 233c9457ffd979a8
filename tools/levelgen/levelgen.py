#!/usr/bin/env python3
"""Writes the game's data files from the level table, then checks what it wrote.

    python3 tools/levelgen/levelgen.py            write Resources/XML/*.xml and check them
    python3 tools/levelgen/levelgen.py --check    only check the files as they are
    python3 tools/levelgen/levelgen.py --table    also print the level curve (markdown)
    python3 tools/levelgen/levelgen.py --up-to-date   only tell whether the committed files
                                                      are what the table gives (writes nothing)
    python3 tools/levelgen/levelgen.py --draw-board N  draw level N's fixed board anew (until the
                                                      game's board takes it), then write

The output is deterministic: the same table gives byte-identical files. Writing needs nothing
but Python; checking and drawing boards ask the game's own board (the built `autoplay`).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_xml  # noqa: E402
import draw  # noqa: E402
import fixed_boards  # noqa: E402
import mappath  # noqa: E402
import scene  # noqa: E402
import texts  # noqa: E402
import xmlout  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "Resources", "XML")

MODE_NAMES = {1: "score", 2: "time", 3: "count", 4: "merge", 5: "unlock", 6: "collect",
              7: "boss"}


def goal_text(r):
    m = r['mode']
    if m == 3:
        return ", ".join(f"{n} of kind {k}" for k, n in r['count'])
    if m == 4:
        return f"{r['merge'][1]} merges ({int(r['merge_percent'] * 100)}% pieces)"
    if m == 5:
        return f"{r['obstacles']} ice lattices"
    if m == 6:
        return ", ".join(f"{n} of collectable {k - 7}" for k, n in r['collect'])
    if m == 7:
        return f"boss life {r['boss_life']}"
    return "score"


def table(records):
    rows = ["| Level | Mode | Budget | Goal | Stars (1/2/3) | Kinds | Board | Features |",
            "|---|---|---|---|---|---|---|---|"]
    for r in records:
        feats = r['board'].features()
        if r['board'].fixed:
            feats.insert(0, "fixed board")
        if r['fusion']:
            feats.insert(0, "fusion")
        budget = f"{r['budget']} s" if r['timed'] else f"{r['budget']} moves"
        s = "/".join(str(v) for v in r['scores'])
        rows.append(f"| {r['num']} | {MODE_NAMES[r['mode']]} | {budget} | {goal_text(r)} | "
                    f"{s} | {r['kinds']} | {r['shape']} | {', '.join(feats) or '-'} |")
    return "\n".join(rows)


DOC = os.path.join(ROOT, "docs", "levels-design.md")
BOARDS_DOC = os.path.join(ROOT, "docs", "levels-boards.md")

FEED_CHAR = {(-1, 1): "\\", (1, 1): "/", (-1, 0): "L", (1, 0): "R"}


def board_maps(b):
    """Two small maps of a board: lattices (holes, entries, stones, ice) and feeders."""
    left, right = [], []
    for y in range(6, -1, -1):
        row_l, row_r = "", ""
        for x in range(9):
            c = b.cells[(x, y)]
            if c.hole:
                row_l += "#"
                row_r += "#"
                continue
            if c.stone:
                row_l += "S" if not c.life else "$"
            elif c.top and y < 6:
                row_l += "T"
            elif c.life:
                row_l += str(c.life)
            else:
                row_l += "."
            if c.feeders is None:
                row_r += "."
            elif c.more:
                row_r += "V" if len(c.feeders) == 2 else "W"
            else:
                fx, fy = c.feeders[0]
                row_r += FEED_CHAR.get((fx - x, fy - y), "?")
        left.append(row_l)
        right.append(row_r)
    rows = [f"{a}   {b_}" for a, b_ in zip(left, right)]
    if b.fixed:
        for i, y in enumerate(range(6, -1, -1)):
            pieces = ""
            for x in range(9):
                c = b.cells[(x, y)]
                if c.hole or c.stone:
                    pieces += "#" if c.hole else "S"
                elif c.skill == 5:
                    pieces += "*"
                else:
                    pieces += {8: "a", 9: "b", 10: "c", 11: "m"}.get(c.kind, str(c.kind))
            rows[i] += "   " + pieces
    return rows


def boards_doc(records):
    out = ["# The 60 boards", "",
           "Written by `tools/levelgen/levelgen.py`. Top row first. Left map: `.` lattice, "
           "`#` hole, `T` entry lattice below the top row (every top-row lattice is one), "
           "`1` `2` ice layers, `S` stone, `$` stone with ice under it. Right map: where each "
           "lattice is fed from: `.` above, `\\` up-left, `/` up-right, `L` left, `R` right, "
           "`V` both upper diagonals in turn, `W` the three lattices above in turn. Fixed boards "
           "add a third map of the starting pieces: `1`..`7` monster kinds, `a` `b` `c` "
           "treasures, `*` colour bomb.", ""]
    for r in records:
        title = f"Level {r['num']}: {MODE_NAMES[r['mode']]}, {goal_text(r)}"
        sf = [f"({c.x},{c.y}) from {c.stone_feeder}" for c in r['board'].present() if c.stone_feeder]
        if sf:
            title += "; a broken stone takes from: " + ", ".join(sf)
        out += [f"## {title}", "", "```"] + board_maps(r['board']) + ["```", ""]
    return "\n".join(out)
BEGIN, END = "<!-- level table: written by levelgen.py -->", "<!-- end of level table -->"


def update_doc(tab):
    """Replaces the level table in the design document, between its two markers."""
    if not os.path.exists(DOC):
        return
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        return
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    write(DOC, head + BEGIN + "\n" + tab + "\n" + END + tail)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def scene_records():
    records = scene.build_all()
    for r, lv in zip(records, scene.LEVELS):
        r['shape'] = lv['shape']
    return records


def outputs(records):
    return {"Scene.xml": xmlout.scene_xml(records),
            "Speak.xml": xmlout.speak_xml(texts.DIALOGUES),
            "ZhiYing.xml": xmlout.zhiying_xml(texts.TUTORIALS),
            "GuanQiaChouse_Btn.xml": xmlout.buttons_xml(mappath.points())}


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def check(games, autoplay):
    problems = []
    check_xml.check_scene(os.path.join(OUT, "Scene.xml"), problems, games, autoplay)
    check_xml.check_speak(os.path.join(OUT, "Speak.xml"), problems)
    check_xml.check_zhiying(os.path.join(OUT, "ZhiYing.xml"), problems)
    check_xml.check_buttons(os.path.join(OUT, "GuanQiaChouse_Btn.xml"), problems)
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="check the files, write nothing")
    ap.add_argument("--table", action="store_true", help="print the level curve table")
    ap.add_argument("--up-to-date", action="store_true",
                    help="compare the files with what the table gives, write nothing")
    ap.add_argument("--games", type=int, default=40,
                    help="games per tutorial lesson on the game's board (default 40)")
    ap.add_argument("--autoplay", help="the game's autoplay (default: build/bin/autoplay)")
    ap.add_argument("--draw-board", type=int, metavar="N",
                    help="draw level N's fixed board anew, keep it in fixed_boards.py, write")
    args = ap.parse_args()
    if args.draw_board:
        rows, attempt = draw.draw_board(args.draw_board, args.autoplay, games=args.games)
        pieces = dict(fixed_boards.PIECES)
        pieces[args.draw_board] = rows
        draw.write_pieces(pieces, fixed_boards.__file__)
        fixed_boards.PIECES = pieces
        print(f"level {args.draw_board}: draw {attempt} taken", file=sys.stderr)
    if args.up_to_date:
        stale = [name for name, text in outputs(scene_records()).items()
                 if read(os.path.join(OUT, name)) != text]
        for name in stale:
            print(f"Resources/XML/{name} is not what the level table gives: regenerate it",
                  file=sys.stderr)
        return 1 if stale else 0
    if not args.check:
        records = scene_records()
        os.makedirs(OUT, exist_ok=True)
        for name, text in outputs(records).items():
            write(os.path.join(OUT, name), text)
        tab = table(records)
        update_doc(tab)
        write(BOARDS_DOC, boards_doc(records))
        if args.table:
            print(tab)
    problems = check(args.games, args.autoplay)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(problems)} problem(s)", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
