"""The game's own tools, run by the generator: the board's rules (matches, moves, settling,
whole games) live only in the game's C++, so whatever needs them asks `autoplay` (built with
the tests: ./dev build) to play the level file on the real board.

    check_boards   fixed boards reach the player as written, the lessons do what they teach
    play           whole games by the bot, one row per game (for calibration)
"""

import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_AUTOPLAY = os.path.join(ROOT, "build", "bin", "autoplay")


class ToolMissing(RuntimeError):
    pass


def autoplay_path(path=None):
    path = path or os.environ.get("LM_AUTOPLAY") or DEFAULT_AUTOPLAY
    if not os.access(path, os.X_OK):
        raise ToolMissing(f"the game's autoplay is not built at {path}: run ./dev build "
                          "(or pass --autoplay PATH)")
    return path


def run(autoplay, args):
    p = subprocess.run([autoplay_path(autoplay)] + args, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def check_boards(scene_path, autoplay=None, first=1, last=60, games=40, jobs=None):
    """Problems (one text each) of the fixed boards and lessons of the level file, and the
    number of different swaps each fixed board offers at the start (level -> n)."""
    args = ["--check-boards", "--from", str(first), "--to", str(last), "--games", str(games),
            "--level-file", scene_path]
    if jobs:
        args += ["--jobs", str(jobs)]
    code, out, err = run(autoplay, args)
    problems, swaps = [], {}
    for line in out.splitlines():
        if line.startswith("PROBLEM "):
            problems.append(line[len("PROBLEM "):])
        elif ": fixed board, " in line:
            head, rest = line.split(": fixed board, ", 1)
            swaps[int(head.split()[1])] = int(rest.split()[0])
    if code not in (0, 1) or (code == 1 and not problems):
        problems.append(f"autoplay --check-boards failed ({code}): {err.strip()[-300:]}")
    return problems, swaps


ROW_FIELDS = ("player", "level", "seed", "mode", "timed", "budget", "t1", "t2", "t3", "result",
              "stars", "score", "used", "reshuffles", "swaps", "props", "before_swap", "markers_apart")


def play(scene_path, levels, seeds, players=("casual",), autoplay=None, jobs=None):
    """Every game of the levels with the seeds, by each player: one dict per game."""
    with tempfile.TemporaryDirectory(prefix="levelgen-") as tmp:
        rows = os.path.join(tmp, "rows.tsv")
        args = ["--report", "--level-file", scene_path, "--rows", rows,
                "--seeds", ",".join(str(s) for s in seeds), "--players", ",".join(players)]
        args += ["--levels", ",".join(str(lv) for lv in levels)]
        if jobs:
            args += ["--jobs", str(jobs)]
        code, out, err = run(autoplay, args)
        if not os.path.exists(rows):
            raise RuntimeError(f"autoplay --report failed ({code}): {err.strip()[-300:]}")
        out = []
        with open(rows) as f:
            for line in f:
                v = line.rstrip("\n").split("\t")
                r = dict(zip(ROW_FIELDS, v))
                for k in ("level", "seed", "mode", "budget", "t1", "t2", "t3", "stars", "score",
                          "reshuffles", "swaps", "props"):
                    r[k] = int(r[k])
                r["used"] = float(r["used"])
                r["timed"] = r["timed"] == "1"
                r["before_swap"] = r["before_swap"] == "1"
                r["markers_apart"] = r["markers_apart"] == "1"
                if r["level"] in levels:
                    out.append(r)
        return out
