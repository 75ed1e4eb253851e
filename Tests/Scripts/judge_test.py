#!/usr/bin/env python3
"""Runs the test run's judge over folders made here: a clean run passes, and each way a run goes wrong turns it red.
Each faulty folder is the clean one with one thing changed, and the judge must name that fault and no other, so that a
case cannot pass on a fault it did not mean to show."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

# The script to try may be given first; else the one of this tree.
JUDGE = str(Path(__file__).resolve().parents[2] / "scripts" / "judge")
if len(sys.argv) > 1 and Path(sys.argv[1]).is_file():
    JUDGE = sys.argv.pop(1)

CLEAN_LOG = [
    "20:00:02 [info ] Brannoch, build 2026-12-28",
    "20:00:53 [info ] autotest: recording the match's sound from t 51.189",
    "20:00:55 [info ] autotest: in the air 0.62 s (9 frames): turned 56.0 degrees, fired 4 shots",
    # An error of the game that is not the test run's own does not fail the run.
    "20:00:56 [error] Sound general/qv_h_ric_head.mp3: not in the sound archives",
    "20:00:59 [info ] autotest: match sound peak 0.31, rms 0.042 (3 voices at the end)",
]
CLEAN_FILES = ("match_audio.wav", "11_match.png")
SIGNS = ["line:autotest: match sound peak ", "file:match_audio.wav"]
# What the game's crash filter writes when a fatal signal reaches it (signal 11 stands for the exception code).
CRASH_LINES = ["20:01:00 [error] CRASH: exception 0x0000000b at 0x10 (build 2026-12-28 20:00 UTC, pdb none)",
               "20:01:00 [error]   #00 Brannoch+0x1234  brn::App::frame()  App.cpp:88"]


def judge(log_lines=CLEAN_LOG, files=CLEAN_FILES, extra=("--exit", "0"), signs=SIGNS):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        if log_lines is not None:
            (root / "game.log").write_text("\n".join(log_lines) + "\n")
        for name in files:
            (root / name).write_bytes(b"")
        arguments = [sys.executable, JUDGE, str(root), *extra]
        for sign in signs:
            arguments += ["--sign", sign]
        result = subprocess.run(arguments, capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class Judge(unittest.TestCase):
    def test_clean_run_passes(self):
        for name, extra in {"ended with 0": ("--exit", "0"), "no exit code given": ()}.items():
            with self.subTest(name):
                code, lines = judge(extra=extra)
                self.assertEqual(code, 0, lines)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[-1].startswith("passed: "))

    def test_each_fault_turns_it_red(self):
        without_peak = [line for line in CLEAN_LOG if "match sound peak" not in line]
        cases = {
            "a failed check at info": (
                dict(log_lines=CLEAN_LOG + ["20:01:00 [info ] autotest: pad: Start: the menu is NOT open  <-- FAILED"]),
                "the menu is NOT open"),
            "a failed check at error": (
                dict(log_lines=CLEAN_LOG + ["20:01:00 [error] autotest: the clan was not founded  <-- FAILED"]),
                "the clan was not founded"),
            "an error of the run without the mark": (
                dict(log_lines=CLEAN_LOG + ["20:01:00 [error] autotest: no grenade in the loadout to throw"]),
                "no grenade in the loadout"),
            # The photograph alone, with no line about it: the picture is what the judge reads.
            "a stuck run": (dict(files=CLEAN_FILES + ("stuck.png",)), "stuck.png"),
            # The crash filter logs and raises the signal again, but a run whose status was lost still shows it.
            "a crash in the log": (dict(log_lines=CLEAN_LOG + CRASH_LINES), "the game crashed: "),
            # Killed from outside by a signal the filter does not catch: the shell reports 128 + the signal.
            "a game killed by a signal": (dict(extra=("--exit", "137")), "the game ended with status 137"),
            "a game that ended with an error": (dict(extra=("--exit", "1")), "the game ended with status 1"),
            "a game that never ended": (dict(extra=("--timed-out",)), "did not end by itself"),
            "a missing end line": (dict(log_lines=without_peak), "no end sign line:autotest: match sound peak "),
            "a missing end file": (dict(files=("11_match.png",)), "no end sign file:match_audio.wav"),
            "no log at all": (dict(log_lines=None), "no game.log"),
        }
        for name, (changes, expected) in cases.items():
            with self.subTest(name):
                code, lines = judge(**changes)
                self.assertEqual(code, 1, lines)
                self.assertEqual(len(lines), 2, lines)
                self.assertIn(expected, lines[0])
                self.assertTrue(lines[-1].startswith("FAILED: "))

    def test_a_crash_with_its_signal_names_both(self):
        code, lines = judge(log_lines=CLEAN_LOG + CRASH_LINES, extra=("--exit", "139"))
        self.assertEqual(code, 1, lines)
        self.assertEqual(len(lines), 3, lines)
        self.assertIn("the game crashed", lines[0])
        self.assertIn("status 139", lines[1])

    def test_either_sign_will_do(self):
        glow = ["file:glow_2.png|line:autotest: the map has "]
        cases = {"the line": (CLEAN_LOG + ["20:01:00 [info ] autotest: the map has 1 glow"], ()),
                 "the file": (CLEAN_LOG, ("glow_2.png",))}
        for name, (log_lines, files) in cases.items():
            with self.subTest(name):
                code, lines = judge(log_lines=log_lines, files=files, signs=glow)
                self.assertEqual(code, 0, lines)
        code, lines = judge(signs=glow)
        self.assertEqual(code, 1, lines)
        self.assertIn("no end sign", lines[0])


if __name__ == "__main__":
    unittest.main()
