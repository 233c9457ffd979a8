#!/usr/bin/env python3
"""The screenshots of docs/screens.md: each screen a player meets at a fixed moment, made with
the game's own --screenshot on virtual time, so the same build gives the same pictures.

    tools/screens/screens.py --game build/bin/lattice-monsters --out docs/screens --tag after
    tools/screens/screens.py --game OLD/build/bin/lattice-monsters --out docs/screens --tag before \
        --win-script tools/screens/level12-win-c2bbe09.txt
    tools/screens/screens.py --game build/bin/lattice-monsters --list     # the command lines only
    tools/screens/screens.py --write-profile DIR ALL_GuanQia_TongGuo=15   # a profile for a run by hand

Each picture NAME is written as OUT/NAME-TAG.png. Pictures that need progress run on a profile
written by this tool into a fresh folder (--save); the rest run on the game's throw-away profile.
Taps are in the 800 x 480 design frame, origin lower left (docs/host.md).
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
# A won game of level 12, seed 1 (autoplay). Its "# moments:" line says when the score rolls
# after the first swap, when the frenzy's words fill the board and when the victory panel shows.
WIN_12 = os.path.join(HERE, "level12-win.txt")

SKIP_INTRO = ["--tap", "730,30@1"]     # the intro's Skip button
PLAY = ["--tap", "400,180@4"]          # the title's Play button, once the title is back
PAUSE = "765,445"                      # the level's pause button
PAUSE_RETRY = "400,141"                # the pause panel's Retry, then the prompt's OK
PAUSE_MAP = "493,147"                  # the pause panel's map button
LEAVE_YES = "324,176"                  # "Leave level?" Yes
HAMMER_SLOT = "135,60"                 # the fourth prop slot
# The stamina clock at the virtual clock's start, so no life comes back while the shot runs.
CLOCK = {"ALL_Time_Year": 2026, "ALL_Time_Month": 1, "ALL_Time_Day": 1, "ALL_Time_Hour": 0,
         "ALL_Time_Min": 0, "ALL_Time_Sec": 0, "ALL_Time_GetTiLi": 0}
SEEN_LESSONS = {"ALL_NewUser_ZhiYing": 60}
SEEN_FIRST_DIALOGUE = {"ALL_Speak_IsTrue_0": 1}


def fnv1a64(data):
    # The offset the game's store starts from (platform/core/store.cpp), so the file reads as good.
    h = 1469598103934665603
    for b in data:
        h ^= b
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def write_profile(folder, values):
    """A profile.kv (docs/formats.md) holding `values`, as a profile set up before would (music
    and sound on, as a new player has them)."""
    entries = {"ALL_First": 1, "ALL_Music": 1, "ALL_Sound": 1}
    entries.update(values)
    body = "".join(f"{k}\t{entries[k]}\n" for k in sorted(entries)).encode()
    with open(os.path.join(folder, "profile.kv"), "wb") as f:
        f.write(f"LMKV 1 {len(entries)} {fnv1a64(body):016x}\n".encode() + body)


def level_button(game, level):
    """Where the map draws level `level`'s button when the map is scrolled to it as the next
    level to play: the middle of the screen, at the height of its point in the build's data."""
    data = os.path.join(os.path.dirname(os.path.abspath(game)), "..", "Resources", "XML",
                        "GuanQiaChouse_Btn.xml")
    point = ET.parse(data).getroot().find(f"Point_{level}")
    return f"400,{int(float(point.get('PointY'))) + 12}"  # the button's picture sits above its point


def moments(script):
    for line in open(script):
        if line.startswith("# moments:"):
            words = line.split(":", 1)[1].split()
            return dict(zip(words[::2], words[1::2]))
    sys.exit(f"{script}: no '# moments:' line")


def taps(*points):
    out = []
    for p in points:
        out += ["--tap", p]
    return out


def shots(game, win_script=WIN_12):
    """(name, profile values or None, arguments) of every picture."""
    yield "map-after-level", None, ["--level", "12", "--seed", "1", "--after", "9"] + taps(
        f"{PAUSE}@3.5", f"{PAUSE_MAP}@5", f"{LEAVE_YES}@6")
    yield "lesson-step-1", SEEN_FIRST_DIALOGUE, ["--level", "1", "--seed", "1", "--script",
                                                 os.path.join(HERE, "level1-lesson.txt"),
                                                 "--run", "20", "--after", "7"]
    yield "lesson-step-2", SEEN_FIRST_DIALOGUE, ["--level", "1", "--seed", "1", "--script",
                                                 os.path.join(HERE, "level1-lesson.txt"),
                                                 "--run", "20", "--after", "10"]
    yield "dialogue", None, ["--level", "1", "--seed", "1", "--after", "4"]
    yield "intro-slide-2", None, ["--after", "11"]
    yield "intro-slide-3", None, ["--after", "17"]
    yield "map-fresh", None, SKIP_INTRO + PLAY + ["--after", "8"]
    yield "map-corners", {"ALL_GuanQia_TongGuo": 15}, SKIP_INTRO + PLAY + ["--after", "8"]
    yield "retry-one-life", dict(CLOCK, ALL_TiLi_Num=1), ["--level", "12", "--seed", "1", "--after", "8"] + taps(
        f"{PAUSE}@3.5", f"{PAUSE_RETRY}@5", f"{PAUSE_RETRY}@6.5")
    yield "retry-no-life", dict(CLOCK, ALL_TiLi_Num=0), ["--level", "12", "--seed", "1", "--after", "8"] + taps(
        f"{PAUSE}@3.5", f"{PAUSE_RETRY}@5", f"{PAUSE_RETRY}@6.5")
    yield "lesson-hammer", {"ALL_GuanQia_TongGuo": 5}, ["--level", "6", "--seed", "1", "--script",
                                                        os.path.join(HERE, "level6-lesson.txt"),
                                                        "--run", "30", "--after", "9.5"]
    won = dict(SEEN_LESSONS, ALL_GuanQia_TongGuo=11)
    at = moments(win_script)
    win = ["--level", "12", "--seed", "1", "--script", win_script, "--run", "45"]
    yield "victory-diamonds", won, win + ["--after", at["victory"]]
    yield "score-roll", won, win + ["--after", at["roll"]]
    yield "frenzy-words", won, win + ["--after", at["frenzy"]]
    yield "start-panel", dict(SEEN_LESSONS, ALL_GuanQia_TongGuo=11), SKIP_INTRO + PLAY + [
        "--tap", level_button(game, 12) + "@8", "--after", "10"]
    armed = {"ALL_GuanQia_TongGuo": 11, "ALL_Prop_Num_XiaoTieChui": 3}
    yield "prop-armed", armed, ["--level", "12", "--seed", "1", "--after", "5"] + taps(f"{HAMMER_SLOT}@4")
    yield "prop-put-back", armed, ["--level", "12", "--seed", "1", "--after", "6"] + taps(
        f"{HAMMER_SLOT}@4", f"{HAMMER_SLOT}@5")
    # Keys: a build before keyboard play has no --key, and these pictures have no "before".
    yield "keys-title", None, ["--key", "escape@1", "--key", "tab@3", "--after", "4"]
    yield "keys-map", dict(SEEN_LESSONS, ALL_GuanQia_TongGuo=11), [
        "--key", "escape@1", "--key", "enter@3", "--key", "enter@3.5", "--after", "7"]
    yield "keys-board", None, ["--level", "12", "--seed", "1", "--key", "right@3.5", "--key", "up@3.8",
                               "--key", "enter@4.1", "--after", "4.6"]


def knows_keys(game):
    r = subprocess.run([game, "--help"], capture_output=True, text=True)
    return "--key" in r.stdout + r.stderr


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", help="the lattice-monsters program of the build to show")
    ap.add_argument("--write-profile", metavar="DIR", help="only write DIR/profile.kv with the KEY=VALUE pairs given")
    ap.add_argument("values", nargs="*", metavar="KEY=VALUE", help="with --write-profile")
    ap.add_argument("--out", default=".", help="folder for the pictures")
    ap.add_argument("--tag", default="after", help="NAME-TAG.png")
    ap.add_argument("--win-script", default=WIN_12,
                    help="the won game of level 12 to play (a build with another level 12 needs its own)")
    ap.add_argument("--only", action="append", help="make only this picture (may be repeated)")
    ap.add_argument("--list", action="store_true", help="print the command lines, run nothing")
    ap.add_argument("--small", action="store_true",
                    help="store each picture in 256 colours (ImageMagick's convert), a third of the bytes")
    a = ap.parse_args()
    if a.write_profile:
        values = {}
        for pair in a.values:
            key, sep, value = pair.partition("=")
            if not sep or not key or any(c in pair for c in "\t\n\r"):
                ap.error(f"not KEY=VALUE: {pair!r}")
            values[key] = value
        os.makedirs(a.write_profile, exist_ok=True)
        write_profile(a.write_profile, values)
        return 0
    if not a.game or a.values:
        ap.error("--game is needed (KEY=VALUE pairs go with --write-profile only)")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    os.makedirs(a.out, exist_ok=True)
    failed = 0
    keys = knows_keys(a.game)
    for name, profile, args in shots(a.game, os.path.abspath(a.win_script)):
        if a.only and name not in a.only:
            continue
        if "--key" in args and not keys:
            print(f"screens: {name}: this build takes no --key; no picture", file=sys.stderr)
            continue
        png = os.path.join(a.out, f"{name}-{a.tag}.png")
        with tempfile.TemporaryDirectory(prefix="lm-screens-") as save:
            cmd = [a.game, "--screenshot", png] + args
            if profile is not None:
                write_profile(save, profile)
                cmd[1:1] = ["--save", save]
            if a.list:
                values = " ".join(f"{k}={v}" for k, v in sorted((profile or {}).items()))
                shown = ["$P" if c == save else os.path.relpath(c) if c.startswith(HERE) else c for c in cmd]
                prepare = f"tools/screens/screens.py --write-profile $P {values} && " if profile is not None else ""
                print(f"{name}: {prepare}" + " ".join(c if c == "$P" else shlex.quote(c) for c in shown))
                continue
            r = subprocess.run(cmd, env=env)
            if r.returncode != 0 or not os.path.exists(png):
                print(f"screens: {name}: the game exited with {r.returncode}", file=sys.stderr)
                failed += 1
            elif a.small:
                subprocess.run(["convert", png, "+dither", "-colors", "256", "-strip", "-define", "png:exclude-chunks=date,time", "PNG8:" + png], check=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
