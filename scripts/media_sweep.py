#!/usr/bin/env python3
"""Corruption sweep: runs the headless runner once per media file and damage (missing, empty, cut
short, bytes flipped), each on a copy of the media folder with that one file damaged, and records
crashes, hangs and peak resident memory against a clean run.

usage: scripts/media_sweep.py [--runner PROGRAM] [--media DIR] [--frames N] [--seed N]
                              [--timeout SECONDS] [--jobs N] [--only SUBSTRING] [--out FILE]
Exits 1 when a run crashed or hung."""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DAMAGES = ("missing", "empty", "cut", "flipped")
FLIP_STRIDE = 97          # every 97th byte from FLIP_START inverted
FLIP_START = 64           # past the headers, so the file is still taken for its kind


def damaged_bytes(data, damage):
    if damage == "empty":
        return b""
    if damage == "cut":
        return data[: len(data) // 2]
    flipped = bytearray(data)
    for i in range(min(FLIP_START, len(data) // 2), len(data), FLIP_STRIDE):
        flipped[i] ^= 0xFF
    return bytes(flipped)


def run(args, media, label):
    """One runner run on media: (label, status, seconds, peak RSS KB, frames)."""
    command = ["/usr/bin/time", "-v", args.runner, "--media", media, "--frames", str(args.frames),
               "--random", str(args.seed)]
    start = time.monotonic()
    try:
        done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=args.timeout)
    except subprocess.TimeoutExpired:
        return label, "hang", time.monotonic() - start, 0, 0
    seconds = time.monotonic() - start
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    frames = re.search(r"end frames=(\d+)", done.stdout)
    sanitizer = "ERROR: AddressSanitizer" in done.stderr or "runtime error:" in done.stderr \
        or "ERROR: LeakSanitizer" in done.stderr
    status = "ok"
    if done.returncode != 0 or sanitizer or not frames:
        status = "crash(%d)" % done.returncode
    return label, status, seconds, int(rss.group(1)) if rss else 0, int(frames.group(1)) if frames else 0


def damaged_run(args, workspace, relative, damage):
    folder = tempfile.mkdtemp(dir=workspace)
    try:
        media = os.path.join(folder, "media")
        shutil.copytree(args.media, media, copy_function=os.link)   # hard links: only the damaged file is new
        target = os.path.join(media, relative)
        with open(os.path.join(args.media, relative), "rb") as f:
            data = f.read()
        os.unlink(target)
        if damage != "missing":
            with open(target, "wb") as f:
                f.write(damaged_bytes(data, damage))
        return run(args, media, "%s\t%s" % (relative, damage))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=os.path.join(ROOT, "build/tools/headless_runner/kestrovan-headless"))
    parser.add_argument("--media", default=os.path.join(ROOT, "build/media"))
    parser.add_argument("--frames", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--timeout", type=float, default=120.0)
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--only", default="", help="sweep only files whose path holds this")
    parser.add_argument("--out", default="", help="write every run as a tab-separated line here")
    args = parser.parse_args()

    files = sorted(os.path.relpath(os.path.join(d, n), args.media)
                   for d, _, names in os.walk(args.media) for n in names)
    files = [f for f in files if args.only in f]
    clean = run(args, args.media, "(clean)\t-")
    print("%s\t%s\t%.1fs\t%d KB\t%d frames" % clean, flush=True)
    results = [clean]
    with tempfile.TemporaryDirectory(prefix="kestrovan-sweep-") as workspace, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(damaged_run, args, workspace, f, d) for f in files for d in DAMAGES]
        for job in concurrent.futures.as_completed(jobs):
            result = job.result()
            results.append(result)
            if result[1] != "ok":
                print("%s\t%s\t%.1fs\t%d KB\t%d frames" % result, flush=True)
    if args.out:
        with open(args.out, "w") as f:
            for r in results:
                f.write("%s\t%s\t%.2f\t%d\t%d\n" % r)

    damaged = results[1:]
    faults = [r for r in damaged if r[1] != "ok"]
    worst = sorted(damaged, key=lambda r: -r[3])[:5]
    slowest = sorted(damaged, key=lambda r: -r[2])[:5]
    print("runs %d (+1 clean), files %d, crashes %d, hangs %d" % (
        len(damaged), len(files), sum(r[1].startswith("crash") for r in faults), sum(r[1] == "hang" for r in faults)))
    print("peak RSS: clean %d KB, damaged at most %d KB; clean run %.1f s, damaged at most %.1f s" % (
        clean[3], max((r[3] for r in damaged), default=0), clean[2], max((r[2] for r in damaged), default=0)))
    for title, rows in (("largest peak RSS", worst), ("slowest", slowest)):
        print(title + ":")
        for r in rows:
            print("  %s\t%s\t%.1fs\t%d KB\t%d frames" % r)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
