#!/usr/bin/env python3
"""Plays every story level with the bot on several seeds and prints the campaign's measured
difficulty: one line per level with the wins out of the seeds and the median simulated time to
win. Fails (exit 1) when a run exits non-zero or writes anything on stderr.

Usage: scripts/soak_levels.py BUILD_DIR [--levels 1-27] [--seeds 1,2,3] [--seconds 400]
       [--jobs 6] [--markdown]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys


def parse_range(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def play(binary, level, seed, seconds):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    run = subprocess.run(
        [binary, "--headless", "--level", str(level), "--autoplay", "--seed", str(seed),
         "--seconds", str(seconds)],
        capture_output=True, text=True, env=env)
    result = {"level": level, "seed": seed, "rc": run.returncode, "stderr": run.stderr.strip(),
              "won": False, "time": None, "lost": False}
    try:
        summary = json.loads(run.stdout)
        story = summary.get("level", {})
        result["won"] = bool(story.get("completed"))
        result["lost"] = bool(story.get("game_over"))
        if result["won"]:
            result["time"] = story.get("completed_at")
    except (json.JSONDecodeError, AttributeError):
        result["stderr"] = result["stderr"] or "no summary on stdout"
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--levels", default="1-27")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--seconds", type=int, default=400)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--markdown", action="store_true", help="print the table for docs/levels.md")
    args = ap.parse_args()
    binary = os.path.join(args.build, "torvik")
    levels, seeds = parse_range(args.levels), parse_range(args.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = list(pool.map(lambda ls: play(binary, ls[0], ls[1], args.seconds),
                             [(l, s) for l in levels for s in seeds]))
    faults = [r for r in runs if r["rc"] != 0 or r["stderr"]]
    if args.markdown:
        print("| Level | Wins | Median time to win | Runs (seed: result) |")
        print("|---|---|---|---|")
    for level in levels:
        mine = [r for r in runs if r["level"] == level]
        wins = [r for r in mine if r["won"]]
        median = f"{statistics.median(r['time'] for r in wins):.0f}s" if wins else "-"
        detail = " ".join(
            f"{r['seed']}:" + (f"won@{r['time']:.0f}s" if r["won"] else "lost" if r["lost"]
                               else "unfinished") for r in mine)
        if args.markdown:
            print(f"| {level} | {len(wins)}/{len(mine)} | {median} | {detail} |")
        else:
            print(f"level {level:2d}: {len(wins)}/{len(mine)} wins, median {median:>5}   {detail}")
    for r in faults:
        print(f"level {r['level']} seed {r['seed']}: exit {r['rc']}: {r['stderr'][:300]}",
              file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
