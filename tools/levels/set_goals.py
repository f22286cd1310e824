#!/usr/bin/env python3
"""Sets the levels' goals from the times the level player measures.

Plays the levels of the level sources in the three game types with the
level player (build/frimbel-player) on a few tuning seeds, and scales each
level's goals by one factor so that its time, the geometric mean of its
median times in the three types, comes near its week's target: from 0:45 in
week 1 rising evenly to 3:20 in week 10; from week 2 on no level takes
less than 0:36 in any type. Levels
without goals (won by their moss alone) keep them; kinds
a level does not ask for stay 0, and a kind it asks for asks at least one.
Each round plays the goals the round before set (in a copy of the level
sources); at the end it prints the goals that change, old -> new.

    tools/levels/set_goals.py [--build DIR] [--seeds 11,23,37] [--levels A-B]
                              [--rounds N] [--jobs N] [--write] [--log FILE]

Only with --write does it rewrite the goal lines of assets/levels, after its
last round, and then only those of the levels it played (--levels); it
warns when fewer than 3 seeds set them. Without --write (or with
--measure-only, the same) it changes no file: with --seeds set to seeds
never tuned with, it is the check of a tuning. It exits with 2, saying why
on stderr, when the level player fails (a usage error or a crash; a game
not won is no failure) or its output does not give every game it played.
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
# From week 2 on no level's median in any type is shorter than this.
SHORTEST_MEDIAN = 36
# How far one round moves a level's goals, at most, and how strongly.
STEP_LIMIT = 2.0
DAMPING = 0.8


def week_target(level):
    week = (level - 1) // 10 + 1
    return FIRST_WEEK_TARGET + (week - 1) * (LAST_WEEK_TARGET - FIRST_WEEK_TARGET) / 9


class Failure(Exception):
    """What stops a run, said on stderr."""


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


def write_goals(goals, folder=None):
    """Writes the level sources with `goals` (in place, or into `folder`);
    the paths written."""
    written = []
    for path in SOURCES:
        out, level = [], None
        for line in open(path, encoding="utf-8"):
            m = re.match(r"level (\d+)\s*$", line)
            if m:
                level = int(m.group(1))
            elif line.startswith("goals") and level in goals:
                line = "goals " + " ".join(str(v) for v in goals[level]) + "\n"
            out.append(line)
        if folder is not None:
            path = os.path.join(folder, os.path.basename(path))
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(out)
        written.append(path)
    return written


def game_folder(build, goals):
    """A copy of the built game's folder with the levels compiled afresh
    from the level sources with `goals`."""
    folder = tempfile.mkdtemp(prefix="frimbel-goals-")
    try:
        shutil.copytree(os.path.join(build, "game"), os.path.join(folder, "game"), symlinks=True)
        levels = os.path.join(folder, "game", "data", "levels")
        sources = write_goals(goals, folder)
        compiler = os.path.join(build, "frimbel_levels")
        run = subprocess.run([compiler, levels] + sources, capture_output=True, text=True)
        if run.returncode != 0:
            raise Failure("the level compiler failed (%s):\n%s" % (
                exit_text(run.returncode), (run.stdout + run.stderr).strip()))
    except (OSError, Failure) as e:
        shutil.rmtree(folder, ignore_errors=True)
        if isinstance(e, OSError):
            raise Failure("cannot make the game's folder from %s: %s" % (build, e))
        raise
    return folder


# A game line of the level player's --each output (print_game in
# tools/player/main.cpp): its level, seed, win and game-clock time.
GAME_LINE = re.compile(r"^  level (\d+) seed (\d+): (won|NOT won) after (\d+):(\d\d)[,;]", re.M)


def parse_games(text):
    """The games of the level player's --each output: a (level, seed, won,
    seconds) for each game line, in order."""
    return [(int(m.group(1)), int(m.group(2)), m.group(3) == "won",
             int(m.group(4)) * 60 + int(m.group(5))) for m in GAME_LINE.finditer(text)]


def exit_text(code):
    return "killed by signal %d" % -code if code < 0 else "exit status %d" % code


def play(build, folder, game_type, seeds, levels, jobs):
    """{level: [seconds per game]}; a game not won counts at the limit."""
    cmd = ["nice", "-n", "5", os.path.join(build, "frimbel-player"),
           "--game", os.path.join(folder, "game"), "--type", game_type,
           "--seeds", ",".join(map(str, seeds)), "--levels", "%d-%d" % levels,
           "--jobs", str(jobs), "--limit", str(LIMIT), "--each"]
    try:
        run = subprocess.run(cmd, capture_output=True, text=True)
    except OSError as e:
        raise Failure("cannot run the level player: %s" % e)
    # Exit status 1 only says that a game was not won.
    if run.returncode not in (0, 1):
        raise Failure("the level player failed (%s): %s\n%s" % (
            exit_text(run.returncode), " ".join(cmd), run.stderr.strip()))
    games = parse_games(run.stdout)
    expected = [(lv, s) for lv in range(levels[0], levels[1] + 1) for s in seeds]
    got = [(g[0], g[1]) for g in games]
    if not games:
        raise Failure("parsed no game from the level player's output (%s): %s" % (
            exit_text(run.returncode), " ".join(cmd)))
    if sorted(got) != sorted(expected):
        raise Failure("parsed %d games from the level player's output, not the %d it was to "
                      "play: %s" % (len(games), len(expected), " ".join(cmd)))
    times = {}
    for level, _, won, seconds in games:
        times.setdefault(level, []).append(seconds if won else LIMIT)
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
    """The goals scaled towards each level's target, with a level's time
    taken as growing in step with its goals; from week 2 on no type's median
    falls under the shortest a level may have."""
    fitted = {}
    for level, g in goals.items():
        if not any(g) or level not in times[TYPES[0]]:
            fitted[level] = g
            continue
        medians = [max(statistics.median(times[t][level]), 1) for t in TYPES]
        measured = math.exp(sum(math.log(m) for m in medians) / len(medians))
        factor = (week_target(level) / measured) ** DAMPING
        if level > 10:
            factor = max(factor, max(SHORTEST_MEDIAN / m for m in medians))
        factor = max(1 / STEP_LIMIT, min(STEP_LIMIT, factor))
        fitted[level] = [max(1, round(v * factor)) if v > 0 else 0 for v in g]
    return fitted


def level_range(text):
    m = re.fullmatch(r"(\d+)(?:-(\d+))?", text)
    if not m:
        raise argparse.ArgumentTypeError("levels are A-B or A, not %r" % text)
    return int(m.group(1)), int(m.group(2) or m.group(1))


def seed_list(text):
    if not re.fullmatch(r"\d+(,\d+)*", text):
        raise argparse.ArgumentTypeError("seeds are S,S,..., not %r" % text)
    return [int(s) for s in text.split(",")]


def print_changes(old, new, levels):
    """The goals of the levels played that change, old -> new, and how many
    stay."""
    played = [lv for lv in sorted(new) if levels[0] <= lv <= levels[1]]
    changed = [lv for lv in played if new[lv] != old[lv]]
    print("goals (kinds 1-5), old -> new:")
    for lv in changed:
        print("  level %3d: %s -> %s" % (lv, " ".join(map(str, old[lv])),
                                         " ".join(map(str, new[lv]))))
    print("  %d of the %d levels played change their goals" % (len(changed), len(played)))


def run(a):
    if a.write and len(a.seeds) < 3:
        print("set_goals.py: warning: goals set from %d seed%s are mostly noise; give 3 or more"
              % (len(a.seeds), "" if len(a.seeds) == 1 else "s"), file=sys.stderr)
    old = read_goals()
    goals = dict(old)
    for round_ in range(1, a.rounds + 1):
        folder = game_folder(a.build, goals)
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
        goals = fit(goals, times)
    print_changes(old, goals, a.levels)
    if a.write:
        write_goals(goals)
        print("written to assets/levels (levels %d-%d)" % a.levels)
    else:
        print("nothing written (--write sets them in assets/levels)")
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--seeds", type=seed_list, default="11,23,37")
    p.add_argument("--levels", type=level_range, default="1-100")
    p.add_argument("--rounds", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    w = p.add_mutually_exclusive_group()
    w.add_argument("--write", action="store_true",
                   help="rewrite the goal lines of assets/levels after the last round")
    w.add_argument("--measure-only", action="store_true",
                   help="change no file (the same as leaving out --write)")
    p.add_argument("--log", help="also write every game's time to this file")
    a = p.parse_args()
    try:
        return run(a)
    except Failure as e:
        print("set_goals.py: %s" % e, file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
