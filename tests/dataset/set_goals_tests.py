#!/usr/bin/env python3
"""Checks of tools/levels/set_goals.py: its parser reads every game line the
level player prints; it stops with exit status 2 and a message when the
player fails or gives no game; and it writes the level sources only with
--write. The script runs from a copy of its tree (the script and the level
sources), so nothing it writes reaches the checkout.

    set_goals_tests.py [TestCase.test_name]
    set_goals_tests.py --list    (prints every case's name, one a line)

FRIMBEL_BUILD names the build tree (frimbel-player, frimbel_levels, game/),
FRIMBEL_SOURCE the checkout.
"""
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ.get("FRIMBEL_BUILD", "")
SOURCE = os.environ.get("FRIMBEL_SOURCE", "")
SCRIPT = os.path.join(SOURCE, "tools", "levels", "set_goals.py")
PLAYER = os.path.join(BUILD, "frimbel-player")
GAME = os.path.join(BUILD, "game")


def load_set_goals():
    # No compiled copy of the script is left in the checkout.
    sys.dont_write_bytecode = True
    spec = importlib.util.spec_from_file_location("set_goals", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_player(levels, seeds, limit):
    """The player's stdout with --each and --jobs 2."""
    cmd = [PLAYER, "--game", GAME, "--type", "swap", "--levels", levels, "--seeds",
           ",".join(map(str, seeds)), "--limit", str(limit), "--each", "--jobs", "2"]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise AssertionError("%s: exit status %d\n%s" % (cmd, run.returncode, run.stderr))
    return run.stdout


def level_lines(text):
    """{level: (wins, games, [seconds or None per game])} from the player's
    level lines ("   27  2/2    2:00 ... 38 203", the games' times last, in
    the order of their seeds, - for one not won)."""
    levels = {}
    for line in text.splitlines():
        m = re.match(r"\s*(\d+)\s+(\d+)/(\d+)\s", line)
        if m:
            games = int(m.group(3))
            times = line.split()[-games:]
            levels[int(m.group(1))] = (int(m.group(2)), games,
                                       [None if t == "-" else int(t) for t in times])
    return levels


class ParseGames(unittest.TestCase):
    def test_every_game_line_of_the_player_is_parsed(self):
        parse_games = load_set_goals().parse_games
        seeds = [11, 23]
        flags = set()
        # Under the full limit the games are won; in 5 s none is.
        for limit in (900, 5):
            with self.subTest(limit=limit):
                out = run_player("1-2", seeds, limit)
                lines = [l for l in out.splitlines() if l.startswith("  level ")]
                games = parse_games(out)
                self.assertEqual(len(lines), 4, out)
                self.assertEqual(len(games), len(lines), out)
                truth = level_lines(out)
                self.assertEqual(sorted(truth), [1, 2], out)
                for level, (wins, count, times) in truth.items():
                    mine = [g for g in games if g[0] == level]
                    self.assertEqual([g[1] for g in mine], seeds, out)
                    self.assertEqual([g[2] for g in mine], [t is not None for t in times], out)
                    self.assertEqual(sum(g[2] for g in mine), wins, out)
                    self.assertEqual([g[3] for g in mine],
                                     [limit if t is None else t for t in times], out)
                    flags.update(g[2] for g in mine)
        self.assertEqual(flags, {True, False})


class ScriptTree(unittest.TestCase):
    """A copy of set_goals.py and the level sources, and a build tree."""

    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="frimbel-set-goals-test-")
        self.addCleanup(shutil.rmtree, self.tree, True)
        os.makedirs(os.path.join(self.tree, "tools", "levels"))
        shutil.copy(SCRIPT, os.path.join(self.tree, "tools", "levels"))
        shutil.copytree(os.path.join(SOURCE, "assets", "levels"),
                        os.path.join(self.tree, "assets", "levels"))
        self.build = BUILD

    def sources(self):
        folder = os.path.join(self.tree, "assets", "levels")
        return {name: open(os.path.join(folder, name), encoding="utf-8").read()
                for name in sorted(os.listdir(folder))}

    def set_goals(self, *options):
        cmd = [sys.executable, os.path.join(self.tree, "tools", "levels", "set_goals.py"),
               "--build", self.build, "--jobs", "2"] + list(options)
        return subprocess.run(cmd, capture_output=True, text=True)


STUB_GAME_LINE = ("  level 1 seed 11: won after 0:30, 9 moves, 1300 frames; done at (moss, "
                  "kinds 1-5): 30 20 0 0 25 0; moss drought 12 s")


class Failures(ScriptTree):
    """A level player of a few lines that fails as each case says."""

    CASES = [
        ("a usage error", "echo 'usage: frimbel-player [--levels A-B]' >&2; exit 2",
         "exit status 2"),
        ("a crash", "kill -SEGV $$", "killed by signal %d" % signal.SIGSEGV),
        ("a crash after its games", "echo '%s'; echo '%s'; kill -SEGV $$" % (
            STUB_GAME_LINE, STUB_GAME_LINE.replace("seed 11", "seed 23")),
         "killed by signal %d" % signal.SIGSEGV),
        ("no output", "exit 0", "parsed no game"),
        ("lines of another format", "echo '  level 1 seed 11: won in 30 s'; exit 0",
         "parsed no game"),
        ("a game short", "echo '%s'; exit 1" % STUB_GAME_LINE, "parsed 1 games"),
    ]

    def stub_build(self, player, compiler="exit 0"):
        build = os.path.join(self.tree, "build")
        os.makedirs(os.path.join(build, "game", "data", "levels"), exist_ok=True)
        for name, body in (("frimbel-player", player), ("frimbel_levels", compiler)):
            path = os.path.join(build, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)
        self.build = build

    def check_failure(self, run, says):
        self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
        self.assertIn("set_goals.py: ", run.stderr)
        self.assertIn(says, run.stderr)
        self.assertNotIn("Traceback", run.stderr)

    def test_a_failed_player_stops_the_run_with_status_2_and_writes_nothing(self):
        kept = self.sources()
        for what, player, says in self.CASES:
            with self.subTest(what):
                self.stub_build(player)
                self.check_failure(self.set_goals("--levels", "1", "--seeds", "11,23",
                                                  "--write"), says)
                self.assertEqual(self.sources(), kept)

    def test_a_game_not_won_counts_at_the_limit_and_is_no_failure(self):
        lost = STUB_GAME_LINE.replace("seed 11: won after 0:30", "seed 23: NOT won after 15:00")
        self.stub_build("echo '%s'; echo '%s'; exit 1" % (STUB_GAME_LINE, lost))
        run = self.set_goals("--levels", "1", "--seeds", "11,23")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("slowest game 15:00", run.stdout)

    def test_a_failed_level_compiler_stops_the_run_with_status_2(self):
        self.stub_build("exit 0", "echo 'week01.txt:3: no such cell' >&2; exit 1")
        run = self.set_goals("--levels", "1", "--write")
        self.check_failure(run, "the level compiler failed (exit status 1)")
        self.assertIn("no such cell", run.stderr)

    def test_levels_the_player_does_not_have_stop_the_run_with_its_usage_error(self):
        run = self.set_goals("--levels", "101-102")
        self.check_failure(run, "exit status 2")
        self.assertIn("usage: frimbel-player", run.stderr)


class Writing(ScriptTree):
    def goal_line(self, text, level):
        return re.search(r"^level %d\s*\ngoals ([\d ]+)$" % level, text, re.M).group(1).split()

    def test_the_sources_change_only_with_write_and_only_the_levels_played(self):
        # Level 1 asks for three times its goals, far more than its week's
        # time wants: the goals it sets are smaller.
        path = os.path.join(self.tree, "assets", "levels", "week01.txt")
        text = open(path, encoding="utf-8").read()
        goals = self.goal_line(text, 1)
        more = " ".join(str(int(v) * 3) for v in goals)
        text = text.replace("level 1\ngoals %s\n" % " ".join(goals), "level 1\ngoals %s\n" % more)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        kept = self.sources()

        for option in ([], ["--measure-only"]):
            with self.subTest(option=option):
                run = self.set_goals("--levels", "1", "--seeds", "11", *option)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(self.sources(), kept)
                m = re.search(r"^  level   1: %s -> ([\d ]+)$" % more, run.stdout, re.M)
                self.assertIsNotNone(m, run.stdout)
                self.assertIn("nothing written", run.stdout)

        run = self.set_goals("--levels", "1", "--seeds", "11", "--write")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("warning: goals set from 1 seed", run.stderr)
        m = re.search(r"^  level   1: %s -> ([\d ]+)$" % more, run.stdout, re.M)
        self.assertIsNotNone(m, run.stdout)
        written = self.sources()
        self.assertEqual(self.goal_line(written["week01.txt"], 1), m.group(1).split())
        # Nothing else changed: with level 1's goal line put back, every
        # source is as it was.
        written["week01.txt"] = written["week01.txt"].replace(
            "level 1\ngoals %s\n" % m.group(1), "level 1\ngoals %s\n" % more)
        self.assertEqual(written, kept)


def case_names():
    """Every case of this file as CLASS.test_NAME, in the loader's order."""
    def cases(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                yield from cases(test)
            else:
                yield test.id().split(".", 1)[1]
    return list(cases(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])))


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        print("\n".join(case_names()))
    else:
        unittest.main()
