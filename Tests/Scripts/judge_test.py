#!/usr/bin/env python3
"""Runs the test run's judge over folders made here: a clean run passes, and each way a run goes wrong turns it red."""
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
    "20:00:56 [error] Sound general/qv_h_ric_head.mp3: not in the sound archives",
    "20:00:59 [info ] autotest: match sound peak 0.31, rms 0.042 (3 voices at the end)",
]
SIGNS = ["line:autotest: match sound peak ", "file:match_audio.wav"]


def judge(log_lines, files=("match_audio.wav",), extra=(), signs=SIGNS):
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
        return result.returncode, result.stdout


class Judge(unittest.TestCase):
    def test_clean_run_passes(self):
        code, out = judge(CLEAN_LOG, extra=["--exit", "0"])
        self.assertEqual(code, 0, out)
        self.assertTrue(out.splitlines()[-1].startswith("passed: "))

    def test_each_fault_turns_it_red(self):
        cases = {
            "a failed check at info": (
                CLEAN_LOG + ["20:01:00 [info ] autotest: pad: Start: the menu is NOT open  <-- FAILED"],
                ("match_audio.wav",), [], "the menu is NOT open"),
            "a failed check at error": (
                CLEAN_LOG + ["20:01:00 [error] autotest: signing in failed: no  <-- FAILED"],
                ("match_audio.wav",), [], "signing in failed"),
            "an error of the run without the mark": (
                CLEAN_LOG + ["20:01:00 [error] autotest: no grenade in the loadout to throw"],
                ("match_audio.wav",), [], "no grenade in the loadout"),
            "a stuck run": (
                CLEAN_LOG + ["20:01:40 [error] autotest: stuck at stage 9 on shop"],
                ("match_audio.wav", "stuck.png"), [], "stuck.png"),
            "a crash": (
                CLEAN_LOG[:3] + ["20:01:00 [error] CRASH: exception 0x0000000b at 0x10 (build x)"],
                ("match_audio.wav",), ["--exit", "139"], "the game crashed"),
            "a missing end sign": (CLEAN_LOG[:3], (), ["--exit", "0"], "no end sign"),
            "a game that never ended": (CLEAN_LOG[:3], (), ["--timed-out"], "did not end by itself"),
            "a game that ended with an error": (CLEAN_LOG, ("match_audio.wav",), ["--exit", "1"], "status 1"),
            "no log at all": (None, ("match_audio.wav",), [], "no game.log"),
        }
        for name, (lines, files, extra, expected) in cases.items():
            with self.subTest(name):
                code, out = judge(lines, files, extra)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertTrue(out.splitlines()[-1].startswith("FAILED: "))

    def test_either_sign_will_do(self):
        code, out = judge(CLEAN_LOG[:3] + ["20:01:00 [info ] autotest: the map has 1 glow"], files=(),
                          signs=["file:glow_2.png|line:autotest: the map has "])
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
