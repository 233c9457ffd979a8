#!/usr/bin/env python3
"""The benchmark figures of one or two builds, measured in one interleaved run.

    bench/compare.py BUILD_DIR [OTHER_BUILD_DIR] [--rounds N] [--only REGEX] [--filter REGEX]

--only keeps the programs whose name matches (bench_frame, bench_startup, bench_engine,
bench_board); --filter is handed to the programs as --benchmark_filter.

Each round runs every benchmark program of the first build, then the same one of the second,
so that both meet the same load on a shared machine. Prints the median over the rounds of each
figure: CPU time per iteration for the frame, engine and board benchmarks, the median wall time
of the start-up, and the peak memory counter, with the ratio second / first.
"""
import json
import re
import statistics
import subprocess
import sys

PROGRAMS = [
    # program, extra arguments, the figure(s) to read ("cpu", "real" or counter names)
    ("bench_frame", ["--benchmark_min_time=1"], "cpu"),
    ("bench_startup", ["--benchmark_filter=First"], ("median_ms", "best_ms")),
    ("bench_startup", ["--benchmark_filter=Memory"], "VmHWM_MiB"),
    ("bench_engine", ["--benchmark_min_time=0.5"], "cpu"),
    ("bench_board", ["--benchmark_min_time=0.5"], "cpu"),
]


def run(build, program, extra, name_filter):
    args = [f"{build}/bin/{program}", "--benchmark_format=json"] + extra
    if name_filter:
        if any(a.startswith("--benchmark_filter") for a in args):
            return {}  # the entry reads one benchmark of the program; the filter decides alone
        args.append(f"--benchmark_filter={name_filter}")
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if out.returncode != 0 or not out.stdout.strip():
        return {}
    figures = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("error_occurred"):
            continue
        unit = b.get("time_unit", "ns")
        figures[b["name"]] = (b, unit)
    return figures


def value(b, unit, figure):
    if figure in ("cpu", "real"):
        return b["cpu_time" if figure == "cpu" else "real_time"], unit
    return b[figure], "ms" if figure.endswith("_ms") else "MiB"


def main(argv):
    rounds, only, name_filter, builds = 3, None, None, []
    i = 0
    while i < len(argv):
        if argv[i] == "--rounds":
            rounds = int(argv[i + 1])
            i += 2
        elif argv[i] == "--only":
            only = argv[i + 1]
            i += 2
        elif argv[i] == "--filter":
            name_filter = argv[i + 1]
            i += 2
        else:
            builds.append(argv[i])
            i += 1
    if not 1 <= len(builds) <= 2:
        print(__doc__, file=sys.stderr)
        return 2
    table = {}  # (name, figure) -> list per build of values
    order = []
    for program, extra, figure in PROGRAMS:
        if only and not re.search(only, program):
            continue
        for _ in range(rounds):
            for k, build in enumerate(builds):
                for name, (b, unit) in run(build, program, extra, name_filter).items():
                    for f in figure if isinstance(figure, tuple) else (figure,):
                        v, u = value(b, unit, f)
                        key = (name, f, u)
                        if key not in table:
                            table[key] = [[] for _ in builds]
                            order.append(key)
                        table[key][k].append(v)
    head = f"{'benchmark':58} {'figure':>9}" + "".join(f" {b[-18:]:>18}" for b in builds)
    print(head + ("   ratio" if len(builds) == 2 else ""))
    for key in order:
        name, figure, unit = key
        meds = [statistics.median(v) if v else float("nan") for v in table[key]]
        line = f"{name[:58]:58} {figure + ' ' + unit:>9}" + "".join(f" {m:18.3f}" for m in meds)
        if len(builds) == 2 and meds[0] == meds[0] and meds[0] != 0:
            line += f"   {meds[1] / meds[0]:5.2f}"
        print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
