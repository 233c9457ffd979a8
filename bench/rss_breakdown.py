#!/usr/bin/env python3
"""Where a program's resident memory goes at its peak.

    bench/rss_breakdown.py [--every SECONDS] -- COMMAND [ARGS...]

Runs COMMAND, reads /proc/PID/smaps every few milliseconds and prints the sample with the
largest resident size, grouped by mapping: the heap and other anonymous memory (malloc's
arenas, thread stacks, the libraries' own buffers), each shared library's resident pages
(code and data), the program itself. The resident size is sampled, so the printed peak can
fall a little short of the kernel's VmHWM, which the benchmark reports exactly.
"""
import collections
import os
import subprocess
import sys
import time


def sample(pid):
    groups = collections.Counter()
    name = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                head = line.split()
                if not head:
                    continue
                if "-" in head[0] and len(head) >= 5:  # a mapping's first line
                    path = head[5] if len(head) > 5 else ""
                    if path == "[heap]":
                        name = "heap (brk)"
                    elif path.startswith("["):
                        name = path
                    elif path == "":
                        name = "anonymous (malloc arenas, thread stacks, mmap buffers)"
                    else:
                        name = os.path.basename(path)
                elif head[0] == "Rss:" and name is not None:
                    groups[name] += int(head[1])
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        return None
    return groups


def main(argv):
    every = 0.005
    if argv[:1] == ["--every"]:
        every = float(argv[1])
        argv = argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL)
    best, best_total, best_at, start = None, -1, 0.0, time.monotonic()
    while child.poll() is None:
        g = sample(child.pid)
        if g:
            total = sum(g.values())
            if total > best_total:
                best, best_total, best_at = g, total, time.monotonic() - start
        time.sleep(every)
    if best is None:
        print("no sample taken", file=sys.stderr)
        return 1
    print(f"peak resident size sampled: {best_total / 1024:.1f} MiB at {best_at:.1f} s")
    files = sum(k for n, k in best.items() if not n.startswith(("heap", "anonymous", "[")))
    print(f"  {(best_total - files) / 1024:7.2f} MiB  memory of the process (heap, anonymous, stacks)")
    print(f"  {files / 1024:7.2f} MiB  pages of the program and its shared libraries")
    for name, kib in best.most_common():
        if kib >= 64:
            print(f"  {kib / 1024:7.2f} MiB  {name}")
    rest = sum(k for k in best.values() if k < 64)
    print(f"  {rest / 1024:7.2f} MiB  everything under 64 KiB each")
    return child.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
