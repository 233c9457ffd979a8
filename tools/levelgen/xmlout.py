"""Writes the game's XML data files. Output is plain ASCII, stable byte for byte."""

from xml.sax.saxutils import quoteattr

from board import W, H

HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n'


def attrs(pairs):
    return " ".join(f"{k}={quoteattr(str(v))}" for k, v in pairs)


def fmt_real(v):
    s = f"{v:.3f}".rstrip('0').rstrip('.')
    return s if s else "0"


def lattice_xml(board, c, fixed):
    head = [("Map_X", c.x), ("Map_Y", c.y), ("IsNull", 1 if c.hole else 0)]
    if c.hole:
        return f"      <Lattice {attrs(head)}/>"
    head.append(("IsTop", 1 if c.top else 0))
    fa = [("IsMore", 1 if c.more else 0), ("LatticeLife", c.life),
          ("IsStone", 1 if c.stone else 0), ("IsStoneFatherInit", 1 if c.stone_feeder else 0)]
    if c.stone_feeder:
        fa += [("StoneFather_X", c.stone_feeder[0]), ("StoneFather_Y", c.stone_feeder[1])]
    inner = ""
    if c.more:
        fa.append(("FatherIsInit", 0))
        kids = "".join(f"<FatherLattice {attrs([('Father_X', fx), ('Father_Y', fy)])}/>"
                       for fx, fy in c.feeders)
        inner = f"<FatherLattices {attrs(fa)}>{kids}</FatherLattices>"
    else:
        if c.feeders is None:
            fa.append(("FatherIsInit", 1))
        else:
            fa += [("FatherIsInit", 0), ("FatherMap_X", c.feeders[0][0]),
                   ("FatherMap_Y", c.feeders[0][1])]
        inner = f"<FatherLattices {attrs(fa)}/>"
    if fixed:
        inner += f"<Monster {attrs([('MonsterID', c.kind), ('MonsterSkillID', c.skill)])}/>"
    return f"      <Lattice {attrs(head)}>{inner}</Lattice>"


def level_xml(rec):
    a = [("ID", rec['num']), ("MoShi", rec['mode']), ("MapName_TMX", rec['map']),
         ("IsRandMonster", 0 if rec['board'].fixed else 1),
         ("IsTime", 1 if rec['timed'] else 0), ("IsRongHe", 1 if rec['fusion'] else 0)]
    for i, p in enumerate(rec['props'], 1):
        a.append((f"Prop{i}_ID", p))
    a.append(("TimeNum" if rec['timed'] else "StepNum", rec['budget']))
    if rec['mode'] == 4:
        a.append(("HeChengPercent", fmt_real(rec['merge_percent'])))
    for i, s in enumerate(rec['scores'], 1):
        a.append((f"LevelScore{i}", s))
    suffix = ["", "2", "3"]
    if rec['mode'] == 3:
        for i, (kind, n) in enumerate(rec['count']):
            a += [(f"JiShuTagNum{suffix[i]}", n), (f"JiShuTagID{suffix[i]}", kind)]
    elif rec['mode'] == 4:
        a.append(("HeChengTagNum", rec['merge'][1]))
    elif rec['mode'] == 5:
        a.append(("ObstaclesNum", rec['obstacles']))
    elif rec['mode'] == 6:
        for i, (kind, n) in enumerate(rec['collect']):
            a += [(f"ShouJiTagNum{suffix[i]}", n), (f"ShouJiTagID{suffix[i]}", kind)]
    elif rec['mode'] == 7:
        a += [("BossLife", rec['boss_life']), ("BossX", rec['boss_at'][0]),
              ("BossY", rec['boss_at'][1])]
    for i, kinds in enumerate(rec['lists'], 1):
        a.append((f"SetMonsterID_{i}", "|".join(str(k) for k in kinds)))
    lines = [f"    <GuanQia {attrs(a)}>", "      <Lattices>"]
    b = rec['board']
    for y in range(H - 1, -1, -1):
        for x in range(W):
            lines.append("  " + lattice_xml(b, b.cells[(x, y)], b.fixed))
    lines += ["      </Lattices>", "    </GuanQia>"]
    return "\n".join(lines)


CHAPTER_NAMES = {1: "the meadow", 2: "the beach", 3: "the forest", 4: "the volcano"}


def scene_xml(records):
    out = [HEADER.rstrip("\n"),
           "<!-- Lattice Monsters levels. Written by tools/levelgen; edit the level table",
           "     there and regenerate (see docs/levels-design.md). -->",
           "<Scene>", '  <ZhangJie ID="1">']
    for rec in records:
        if (rec['num'] - 1) % 15 == 0:
            ch = (rec['num'] - 1) // 15 + 1
            out.append(f"    <!-- chapter {ch}, {CHAPTER_NAMES[ch]}: levels "
                       f"{rec['num']} to {rec['num'] + 14} -->")
        out.append(level_xml(rec))
    out += ["  </ZhangJie>", "</Scene>", ""]
    return "\n".join(out)


def speak_xml(dialogues):
    out = [HEADER.rstrip("\n"), "<Speak>"]
    for n, lines in enumerate(dialogues, 1):
        out.append(f"  <Speak_{n}>")
        for name_id, name, text in lines:
            out.append(f"    <Speak_Str {attrs([('NameID', name_id), ('Name', name), ('Str', text)])}/>")
        out.append(f"  </Speak_{n}>")
    out += ["</Speak>", ""]
    return "\n".join(out)


def zhiying_xml(tutorials):
    out = [HEADER.rstrip("\n"), "<ZhiYing>"]
    for level, texts in tutorials:
        out.append(f"  <GuanQia_{level}>")
        for i, text in enumerate(texts):
            out.append(f"    <ZhiYingStr {attrs([('ID', i), ('Str', text)])}/>")
        out.append(f"  </GuanQia_{level}>")
    out += ["</ZhiYing>", ""]
    return "\n".join(out)


def buttons_xml(points):
    out = [HEADER.rstrip("\n"), "<GuanQiaChouse_Btn>"]
    for i, (x, y) in enumerate(points, 1):
        out.append(f"  <Point_{i} {attrs([('PointX', x), ('PointY', y)])}/>")
    out += ["</GuanQiaChouse_Btn>", ""]
    return "\n".join(out)
