"""Checks the committed data files the way the game reads them.

Reads Resources/XML/*.xml with the game's value rules (integers as atoi reads them,
flags as non-zero integers, a missing integer as -999999) and reports every rule a level,
a dialogue, a tutorial text or a map button breaks. The boards are rebuilt from the file,
so what is proved (feeder chains, clipping) is proved of the file the game loads, not of the
generator's memory. What needs the board's rules (no line ready on a fixed board, a move its
search finds, the tutorials' lessons) is asked of the game itself (game.check_boards).
"""

import math
import re
import xml.etree.ElementTree as ET

import game
from board import Board, W, H
from rules import chain_problems, clip_problems

ABSENT = -999999

# texts of each tutorial: the steps before its last step
TUTORIAL_TEXTS = {1: 4, 2: 3, 3: 3, 4: 6, 5: 3, 6: 5, 7: 5, 8: 4, 9: 5, 100: 3}
# the widest texts fit a 180 x 100 box, the others 180 x 60
WIDE_TEXTS = {(1, 2), (2, 1), (8, 0), (100, 1)}


def atoi(s):
    m = re.match(r"\s*([+-]?\d+)", s or "")
    return int(m.group(1)) if m else 0


def get_int(el, name):
    v = el.get(name)
    return ABSENT if v is None else atoi(v)


def get_flag(el, name):
    v = el.get(name)
    return v is not None and atoi(v) != 0


def board_from_xml(gq, problems, where):
    """Rebuilds the board of one level from its Lattice elements."""
    b = Board(["........."] * 7, name=where)
    fixed = not get_flag(gq, "IsRandMonster")
    b.fixed = fixed
    for c in b.cells.values():
        c.top = False
        c.kind = None
    lats = gq.findall("Lattices")
    if len(lats) != 1:
        problems.append(f"{where}: {len(lats)} Lattices elements, want 1")
        return None
    seen = set()
    for el in lats[0].findall("Lattice"):
        x, y = get_int(el, "Map_X"), get_int(el, "Map_Y")
        if not (0 <= x < W and 0 <= y < H):
            problems.append(f"{where}: lattice ({x},{y}) outside the board")
            continue
        if (x, y) in seen:
            problems.append(f"{where}: lattice ({x},{y}) described twice")
            continue
        seen.add((x, y))
        c = b.cells[(x, y)]
        c.hole = get_flag(el, "IsNull")
        if c.hole:
            continue
        c.top = get_flag(el, "IsTop")
        fl = el.findall("FatherLattices")
        if len(fl) != 1:
            problems.append(f"{where} ({x},{y}): {len(fl)} FatherLattices, want 1")
            continue
        f = fl[0]
        c.more = get_flag(f, "IsMore")
        c.life = get_int(f, "LatticeLife")
        if c.life not in (0, 1, 2):
            problems.append(f"{where} ({x},{y}): LatticeLife {c.life}")
            c.life = 0
        c.stone = get_flag(f, "IsStone")
        if get_flag(f, "IsStoneFatherInit"):
            sx, sy = get_int(f, "StoneFather_X"), get_int(f, "StoneFather_Y")
            if not (0 <= sx < W and 0 <= sy < H):
                problems.append(f"{where} ({x},{y}): stone feeder ({sx},{sy}) outside the board")
            else:
                c.stone_feeder = (sx, sy)
        if c.more:
            kids = f.findall("FatherLattice")
            if not 1 <= len(kids) <= 9:
                problems.append(f"{where} ({x},{y}): {len(kids)} feeders, want 1 to 9")
            c.feeders = []
            for k in kids:
                fx, fy = get_int(k, "Father_X"), get_int(k, "Father_Y")
                if not (0 <= fx < W and 0 <= fy < H):
                    problems.append(f"{where} ({x},{y}): feeder ({fx},{fy}) outside the board")
                else:
                    c.feeders.append((fx, fy))
        elif not get_flag(f, "FatherIsInit"):
            fx, fy = get_int(f, "FatherMap_X"), get_int(f, "FatherMap_Y")
            if not (0 <= fx < W and 0 <= fy < H):
                problems.append(f"{where} ({x},{y}): feeder ({fx},{fy}) outside the board")
            else:
                c.feeders = [(fx, fy)]
        if c.stone and c.top:
            problems.append(f"{where} ({x},{y}): a stone must not be an entry lattice")
        if fixed:
            ms = el.findall("Monster")
            if len(ms) != 1:
                problems.append(f"{where} ({x},{y}): {len(ms)} Monster elements, want 1")
                continue
            kind, skill = get_int(ms[0], "MonsterID"), get_int(ms[0], "MonsterSkillID")
            if not 0 <= kind <= 13 or not 1 <= skill <= 7:
                problems.append(f"{where} ({x},{y}): monster {kind} skill {skill}")
            c.kind, c.skill = kind, skill
    missing = [(x, y) for x in range(W) for y in range(H) if (x, y) not in seen]
    if missing:
        problems.append(f"{where}: lattices not described: {missing[:5]}")
    return b


def parse_set_list(text):
    entries = []
    for piece in text.split("|"):
        v = atoi(piece)
        if len(entries) < 7:
            entries.append(v)
    return entries


def check_level(gq, problems):
    num = get_int(gq, "ID")
    where = f"level {num}"
    mode = get_int(gq, "MoShi")
    if mode not in range(1, 8):
        problems.append(f"{where}: MoShi {mode}")
    name = gq.get("MapName_TMX")
    if name is None or len(name.encode()) > 19:
        problems.append(f"{where}: MapName_TMX {name!r} missing or longer than 19 bytes")
    for flag in ("IsRandMonster", "IsTime", "IsRongHe"):
        if gq.get(flag) not in ("0", "1"):
            problems.append(f"{where}: {flag} must be 0 or 1, is {gq.get(flag)!r}")
    timed = get_flag(gq, "IsTime")
    props = [get_int(gq, f"Prop{i}_ID") for i in range(1, 5)]
    for i, p in enumerate(props, 1):
        if p == ABSENT or not 0 <= p <= 7:
            problems.append(f"{where}: Prop{i}_ID {p}")
    if (6 in props) != timed:
        problems.append(f"{where}: the hourglass must be offered exactly on timed levels")
    budget = get_int(gq, "TimeNum" if timed else "StepNum")
    if budget < 1:
        problems.append(f"{where}: no {'time' if timed else 'move'} budget")
    if mode == 2 and not timed:
        problems.append(f"{where}: time mode without IsTime")
    scores = [get_int(gq, f"LevelScore{i}") for i in (1, 2, 3)]
    # The level screen keeps the three star markers apart itself, however close the
    # thresholds; they only have to rise.
    if not (0 < scores[0] < scores[1] < scores[2]):
        problems.append(f"{where}: star thresholds {scores} must rise")
    lists = []
    for i in (1, 2, 3):
        t = gq.get(f"SetMonsterID_{i}")
        if t is None:
            problems.append(f"{where}: SetMonsterID_{i} missing")
            continue
        if any(len(p) > 3 for p in t.split("|")):
            problems.append(f"{where}: SetMonsterID_{i} has an entry longer than 3 characters")
        ks = parse_set_list(t)
        if not ks or any(k not in range(1, 8) for k in ks) or len(set(ks)) < 3:
            problems.append(f"{where}: SetMonsterID_{i} {t!r} must list 3 to 7 kinds 1..7")
        lists.append(ks)
    b = board_from_xml(gq, problems, where)
    if b is None:
        return num
    present = b.present()
    if not b.playable():
        problems.append(f"{where}: every lattice is a hole or a stone")
    elif len(b.playable()) < 30:
        problems.append(f"{where}: only {len(b.playable())} lattices to play on")
    # targets of the mode
    if mode == 3:
        kinds = []
        for suf in ("", "2", "3"):
            n = get_int(gq, "JiShuTagNum" + suf)
            if n >= 1:
                k = get_int(gq, "JiShuTagID" + suf)
                if k not in range(1, 8):
                    problems.append(f"{where}: count target kind {k}")
                kinds.append(k)
        if not kinds:
            problems.append(f"{where}: count mode without a target")
        for ks in lists:
            for k in kinds:
                if k not in ks:
                    problems.append(f"{where}: count target {k} never falls with list {ks}")
    elif mode == 4:
        p = gq.get("HeChengPercent")
        pv = float(p) if p is not None else -1
        if not 0 < pv <= 1:
            problems.append(f"{where}: HeChengPercent {p!r}")
        if get_int(gq, "HeChengTagNum") < 1:
            problems.append(f"{where}: HeChengTagNum missing")
    elif mode == 5:
        n = get_int(gq, "ObstaclesNum")
        cells = sum(1 for c in present if c.life > 0)
        if not 1 <= n <= cells:
            problems.append(f"{where}: ObstaclesNum {n} with {cells} obstacle lattices")
    elif mode == 6:
        got = 0
        for suf in ("", "2", "3"):
            n = get_int(gq, "ShouJiTagNum" + suf)
            if n >= 1:
                k = get_int(gq, "ShouJiTagID" + suf)
                if k not in (8, 9, 10) or n > 99:
                    problems.append(f"{where}: collect target {n} of kind {k}")
                got += 1
        if not got:
            problems.append(f"{where}: collect mode without a target")
        for x in range(W):
            c = b.cells[(x, 0)]
            if c.hole or c.stone:
                problems.append(f"{where}: collectables would stick above ({x},0)")
    elif mode == 7:
        life = get_int(gq, "BossLife")
        bx, by = get_int(gq, "BossX"), get_int(gq, "BossY")
        if life < 1:
            problems.append(f"{where}: BossLife {life}")
        if not (190 <= bx <= 730 and 30 <= by <= 450):
            problems.append(f"{where}: boss at ({bx},{by}) is off the board")
        else:
            cx, cy = int((bx - 190) // 60), int((by - 30) // 60)
            if not b.cells[(min(cx, 8), min(cy, 6))].hole:
                problems.append(f"{where}: the boss hides lattice ({cx},{cy})")
        if life < scores[0]:
            problems.append(f"{where}: the boss dies before the pass mark can be reached")
    # the board itself
    stones = [(c.x, c.y) for c in present if c.stone]
    states = [frozenset(), frozenset(stones)] + [frozenset([s]) for s in stones]
    for st in states:
        for pr in chain_problems(b, st):
            tag = "" if not st else f" (stones broken: {sorted(st)})"
            problems.append(f"{where}: {pr}{tag}")
    for pr in clip_problems(b):
        problems.append(f"{where}: {pr}")
    if 1 <= num <= 9 and not b.fixed:
        problems.append(f"{where}: a tutorial level needs a fixed board")
    return num


def check_scene(path, problems, tutorial_games=40, autoplay=None):
    """The format rules of every level, then the game's own board on the fixed boards and the
    lessons (`tutorial_games` games per lesson; 0 checks the openings only)."""
    root = ET.parse(path).getroot()
    chapters = [z for z in root.findall("ZhangJie") if get_int(z, "ID") == 1]
    if not chapters:
        problems.append("Scene.xml: no chapter 1")
        return
    nums = [check_level(gq, problems) for gq in chapters[0].findall("GuanQia")]
    if nums != list(range(1, 61)):
        problems.append(f"Scene.xml: levels {nums[:3]}..., want 1 to 60 in order")
        return
    try:
        found, _ = game.check_boards(path, autoplay, games=tutorial_games)
    except game.ToolMissing as e:
        problems.append(str(e))
        return
    problems += found


def check_speak(path, problems):
    root = ET.parse(path).getroot()
    for n in range(1, 6):
        d = root.find(f"Speak_{n}")
        if d is None:
            problems.append(f"Speak.xml: dialogue {n} missing")
            continue
        lines = d.findall("Speak_Str")
        if not lines:
            problems.append(f"Speak.xml: dialogue {n} is empty")
        for i, s in enumerate(lines):
            name, text = s.get("Name"), s.get("Str")
            if get_int(s, "NameID") == ABSENT:
                problems.append(f"Speak.xml: dialogue {n} line {i}: NameID missing")
            if name is None or not 0 < len(name.encode()) <= 19:
                problems.append(f"Speak.xml: dialogue {n} line {i}: Name {name!r}")
            if text is None or not 0 < len(text.encode()) <= 1023:
                problems.append(f"Speak.xml: dialogue {n} line {i}: Str missing or too long")
            elif len(text) > 60:
                problems.append(f"Speak.xml: dialogue {n} line {i}: {len(text)} characters, "
                                "more than a speech bubble holds")
            elif len(text.encode()) % 3:
                problems.append(f"Speak.xml: dialogue {n} line {i}: {len(text.encode())} bytes, "
                                "not a multiple of 3")


def check_zhiying(path, problems):
    root = ET.parse(path).getroot()
    for level, need in TUTORIAL_TEXTS.items():
        t = root.find(f"GuanQia_{level}")
        if t is None:
            problems.append(f"ZhiYing.xml: tutorial {level} missing")
            continue
        texts = t.findall("ZhiYingStr")
        if len(texts) < need:
            problems.append(f"ZhiYing.xml: tutorial {level} has {len(texts)} texts, needs {need}")
        for i, s in enumerate(texts):
            text = s.get("Str")
            if text is None or not 0 < len(text.encode()) <= 1023:
                problems.append(f"ZhiYing.xml: tutorial {level} text {i} missing or too long")
                continue
            room = 80 if (level, i) in WIDE_TEXTS else 50
            if len(text) > room:
                problems.append(f"ZhiYing.xml: tutorial {level} text {i} has {len(text)} "
                                f"characters, its box holds about {room}")


BUTTON_CLEARANCE = 80   # centre to centre: a button is about 64 units wide
# The map's shop button (66 x 66 at y 380, right edge) stays where the map scrolls: a level
# button (66 high) must pass below it. The hero stands 40 left of level 1 and is 52 wide.
SHOP_CLEAR_Y = 380 - 33 - 33
HERO_LEFT_REACH = 40 + 26


def check_buttons(path, problems):
    root = ET.parse(path).getroot()
    pts = []
    for i in range(1, 61):
        p = root.find(f"Point_{i}")
        if p is None:
            problems.append(f"GuanQiaChouse_Btn.xml: Point_{i} missing")
            return
        x, y = get_int(p, "PointX"), get_int(p, "PointY")
        if not (40 <= x <= 3160 and 90 <= y <= SHOP_CLEAR_Y):
            problems.append(f"GuanQiaChouse_Btn.xml: level {i} at ({x},{y}) is off the map, "
                            "under a corner button or under the shop button when scrolled past it")
        pts.append((x, y))
    for i in range(60):
        for j in range(i + 1, 60):
            d = math.dist(pts[i], pts[j])
            if d < BUTTON_CLEARANCE:
                problems.append(f"GuanQiaChouse_Btn.xml: levels {i + 1} and {j + 1} "
                                f"are only {d:.0f} apart")
    for i in range(59):
        d = math.dist(pts[i], pts[i + 1])
        if d > 260:
            problems.append(f"GuanQiaChouse_Btn.xml: levels {i + 1} and {i + 2} are {d:.0f} apart")
    if pts[0][0] < HERO_LEFT_REACH:
        problems.append("GuanQiaChouse_Btn.xml: the hero beside level 1 stands off the map's left edge")
    if pts[0][0] > 400:
        problems.append("GuanQiaChouse_Btn.xml: level 1 must sit on the first screen")
