#!/usr/bin/env python3
"""Proves the checker catches what it claims to: each case breaks one rule in a copy of a
real level and expects a report naming it. Exit status 1 when a case goes unreported. The
cases marked BOARD break what only the game's own board can tell (a line ready at the start,
a lesson that no longer teaches): they are checked by `autoplay --check-boards` on a copy of
the level file with the broken level in it."""

import argparse
import copy
import os
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_xml  # noqa: E402
import game  # noqa: E402

SCENE = os.path.join(HERE, "..", "..", "Resources", "XML", "Scene.xml")


def lattice(gq, x, y):
    for el in gq.find("Lattices").findall("Lattice"):
        if el.get("Map_X") == str(x) and el.get("Map_Y") == str(y):
            return el
    raise KeyError((x, y))


def set_feeder(gq, x, y, fx, fy):
    f = lattice(gq, x, y).find("FatherLattices")
    f.set("FatherIsInit", "0")
    f.set("FatherMap_X", str(fx))
    f.set("FatherMap_Y", str(fy))


def not_entry(gq, x, y):
    lattice(gq, x, y).set("IsTop", "0")


def hole(gq, x, y):
    el = lattice(gq, x, y)
    for child in list(el):
        el.remove(child)
    el.set("IsNull", "1")


def stone(gq, x, y, top=False):
    el = lattice(gq, x, y)
    el.find("FatherLattices").set("IsStone", "1")
    if top:
        el.set("IsTop", "1")


def monster(gq, x, y, kind):
    lattice(gq, x, y).find("Monster").set("MonsterID", str(kind))


def drop_monster(gq, x, y):
    el = lattice(gq, x, y)
    el.remove(el.find("Monster"))


# (level, what the report must contain, how to break it)
CASES = [
    (10, "MapName_TMX", lambda g: g.set("MapName_TMX", "TMX/A_Very_Long_Name.tmx")),
    (10, "SetMonsterID_2", lambda g: g.attrib.pop("SetMonsterID_2")),
    (10, "SetMonsterID_1", lambda g: g.set("SetMonsterID_1", "1|2|3|")),
    (10, "IsTime must be 0 or 1", lambda g: g.set("IsTime", "true")),
    (10, "HeChengTagNum", lambda g: g.attrib.pop("HeChengTagNum")),
    (12, "count target 3 never falls", lambda g: g.set("SetMonsterID_3", "1|2|4|5|6")),
    (13, "ObstaclesNum", lambda g: g.set("ObstaclesNum", "99")),
    (15, "boss hides lattice", lambda g: g.set("BossY", "90")),
    (15, "pass mark", lambda g: g.set("BossLife", "100")),
    (11, "hourglass", lambda g: g.set("IsTime", "0") or g.set("StepNum", "20")),
    (10, "star thresholds", lambda g: g.set("LevelScore3", "10")),
    (10, "no feeder and is no entry", lambda g: not_entry(g, 4, 6)),
    (10, "loops", lambda g: (set_feeder(g, 4, 3, 4, 2), set_feeder(g, 4, 2, 4, 3))),
    (10, "outside the board", lambda g: set_feeder(g, 4, 3, 9, 3)),
    (10, "which has no feeder", lambda g: hole(g, 4, 6)),
    (10, "passes through the stone", lambda g: stone(g, 4, 4)),
    (16, "must not be an entry", lambda g: stone(g, 4, 6, top=True)),
    (10, "clip", lambda g: [hole(g, x, 0) for x in range(9)]),
    (14, "stick above", lambda g: hole(g, 4, 0)),
    (1, "Monster elements", lambda g: drop_monster(g, 2, 2)),
    (10, "must rise", lambda g: g.set("LevelScore2", g.get("LevelScore1"))),
    (10, "every lattice is a hole", lambda g: [hole(g, x, y) for x in range(9) for y in range(7)]),
]

BOARD = [
    (1, "a line is ready at the start", lambda g: [monster(g, x, 0, 1) for x in range(3)]),
    (14, "a line is ready at the start", lambda g: [monster(g, x, 0, 2) for x in range(3)]),
    (1, "lesson: step 0", lambda g: monster(g, 6, 4, 3)),
    (3, "lesson: step 1", lambda g: monster(g, 3, 1, 5)),
    (7, "lesson: step 2", lambda g: monster(g, 6, 1, 5)),
    (9, "lesson: step 1", lambda g: monster(g, 7, 0, 5)),
]


def board_problems(root, num, broken, autoplay):
    """The game's board checks of level `num` in a copy of the level file where it is `broken`."""
    root = copy.deepcopy(root)
    chapter = root.find("ZhangJie")
    for i, g in enumerate(chapter.findall("GuanQia")):
        if int(g.get("ID")) == num:
            chapter.remove(g)
            chapter.insert(i, broken)
            break
    with tempfile.TemporaryDirectory(prefix="levelgen-selftest-") as tmp:
        path = os.path.join(tmp, "Scene.xml")
        ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)
        problems, _ = game.check_boards(path, autoplay, first=num, last=num, games=4)
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--autoplay", help="the game's autoplay (default: build/bin/autoplay)")
    args = ap.parse_args()
    root = ET.parse(SCENE).getroot()
    levels = {int(g.get("ID")): g for g in root.iter("GuanQia")}
    clean = []
    for num in sorted({c[0] for c in CASES}):
        problems = []
        check_xml.check_level(levels[num], problems)
        clean += problems
    for num in sorted({c[0] for c in BOARD}):
        clean += board_problems(root, num, levels[num], args.autoplay)
    if clean:
        print("the real levels already break rules:", *clean, sep="\n  ")
        return 1
    missed = 0
    for num, want, breaker in CASES:
        g = copy.deepcopy(levels[num])
        breaker(g)
        problems = []
        check_xml.check_level(g, problems)
        if not any(want in p for p in problems):
            missed += 1
            print(f"MISSED level {num}: wanted a report with {want!r}, got {problems[:3]}")
    for num, want, breaker in BOARD:
        g = copy.deepcopy(levels[num])
        breaker(g)
        problems = board_problems(root, num, g, args.autoplay)
        if not any(want in p for p in problems):
            missed += 1
            print(f"MISSED level {num}: wanted a report with {want!r}, got {problems[:3]}")
    total = len(CASES) + len(BOARD)
    print(f"{total - missed} of {total} broken levels reported")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
