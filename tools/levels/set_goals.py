#!/usr/bin/env python3
"""Sets the levels' goals from the times the level player measures.

Plays every level of the level sources in the three game types with the
level player (build/frimbel-player) on a few tuning seeds, and scales each
level's goals by one factor so that its time, the geometric mean of its
median times in the three types, comes near its week's target: from 0:45 in
week 1 rising evenly to 3:20 in week 10. Levels without goals (won by their moss alone) keep them; kinds
a level does not ask for stay 0, and a kind it asks for asks at least one.
The goal lines of the level sources are rewritten in place after each round.

    tools/levels/set_goals.py [--build DIR] [--seeds 11,23,37] [--levels A-B]
                              [--rounds N] [--jobs N] [--measure-only] [--log FILE]

--measure-only plays and prints the times without changing any goal; with
--seeds set to seeds never tuned with, it is the check of a tuning.
"""
import argparse
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCES = [os.path.join(ROOT, "assets", "levels", "week%02d.txt" % w) for w in range(1, 11)]
TYPES = ("swap", "chain", "group")
FIRST_WEEK_TARGET = 45
LAST_WEEK_TARGET = 200
LIMIT = 900
# How far one round moves a level's goals, at most, and how strongly.
STEP_LIMIT = 2.0
DAMPING = 0.8


def week_target(level):
    week = (level - 1) // 10 + 1
    return FIRST_WEEK_TARGET + (week - 1) * (LAST_WEEK_TARGET - FIRST_WEEK_TARGET) / 9


def read_goals():
    goals = {}
    for path in SOURCES:
        level = None
        for line in open(path, encoding="utf-8"):
            m = re.match(r"level (\d+)\s*$", line)
            if m:
                level = int(m.group(1))
            elif line.startswith("goals") and level is not None:
                goals[level] = [int(v) for v in line.split()[1:6]]
    return goals


def write_goals(goals):
    for path in SOURCES:
        out, level = [], None
        for line in open(path, encoding="utf-8"):
            m = re.match(r"level (\d+)\s*$", line)
            if m:
                level = int(m.group(1))
            elif line.startswith("goals") and level in goals:
                line = "goals " + " ".join(str(v) for v in goals[level]) + "\n"
            out.append(line)
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(out)


def game_folder(build):
    """A copy of the built game's folder with the levels compiled afresh."""
    folder = tempfile.mkdtemp(prefix="frimbel-goals-")
    shutil.copytree(os.path.join(build, "game"), os.path.join(folder, "game"), symlinks=True)
    levels = os.path.join(folder, "game", "data", "levels")
    compiler = os.path.join(build, "frimbel_levels")
    subprocess.run([compiler, levels] + SOURCES, check=True)
    return folder


def play(build, folder, game_type, seeds, levels, jobs):
    """{level: [seconds per game]}; a game not won counts at the limit."""
    cmd = ["nice", "-n", "5", os.path.join(build, "frimbel-player"),
           "--game", os.path.join(folder, "game"), "--type", game_type,
           "--seeds", seeds, "--levels", levels, "--jobs", str(jobs),
           "--limit", str(LIMIT), "--each"]
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    times = {}
    for m in re.finditer(r"^  level (\d+) seed \d+: (won|NOT won) after (\d+):(\d\d)", out, re.M):
        seconds = int(m.group(3)) * 60 + int(m.group(4))
        times.setdefault(int(m.group(1)), []).append(seconds if m.group(2) == "won" else LIMIT)
    return times


def clock(seconds):
    return "%d:%02d" % (seconds // 60, seconds % 60)


def report(times):
    """Prints per type the week medians and the slowest levels."""
    for t in TYPES:
        medians = {lv: statistics.median(v) for lv, v in times[t].items()}
        weeks = {}
        for lv, m in medians.items():
            weeks.setdefault((lv - 1) // 10 + 1, []).append(m)
        line = " ".join(clock(statistics.median(weeks[w])) for w in sorted(weeks))
        slow = sorted(medians, key=lambda lv: -medians[lv])[:3]
        worst = max(max(v) for v in times[t].values())
        print("%-5s weeks %s; slowest levels %s; slowest game %s" % (
            t, line, ", ".join("%d (%s)" % (lv, clock(medians[lv])) for lv in slow), clock(worst)))


def fit(goals, times):
    """The goals scaled towards each level's target."""
    fitted = {}
    for level, g in goals.items():
        if not any(g) or level not in times[TYPES[0]]:
            fitted[level] = g
            continue
        medians = [statistics.median(times[t][level]) for t in TYPES]
        measured = math.exp(sum(math.log(max(m, 1)) for m in medians) / len(medians))
        factor = (week_target(level) / measured) ** DAMPING
        factor = max(1 / STEP_LIMIT, min(STEP_LIMIT, factor))
        fitted[level] = [max(1, round(v * factor)) if v > 0 else 0 for v in g]
    return fitted


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--seeds", default="11,23,37")
    p.add_argument("--levels", default="1-100")
    p.add_argument("--rounds", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--measure-only", action="store_true")
    p.add_argument("--log", help="also write every game's time to this file")
    a = p.parse_args()
    for round_ in range(1, a.rounds + 1):
        folder = game_folder(a.build)
        try:
            times = {t: play(a.build, folder, t, a.seeds, a.levels, a.jobs) for t in TYPES}
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        print("round %d:" % round_)
        report(times)
        if a.log:
            with open(a.log, "a", encoding="utf-8") as f:
                for t in TYPES:
                    for level, seconds in sorted(times[t].items()):
                        f.write("%d %s %d %s\n" % (round_, t, level, " ".join(map(str, seconds))))
        if a.measure_only:
            return 0
        write_goals(fit(read_goals(), times))
    return 0


if __name__ == "__main__":
    sys.exit(main())
