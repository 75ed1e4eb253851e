#!/usr/bin/env python3
"""Runs the layering check over throw-away trees: a clean one passes, and each kind of fault is refused by name."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

# The script to try may be given first; else the one of this tree.
CHECK = str(Path(__file__).resolve().parents[2] / "scripts" / "check-layers")
if len(sys.argv) > 1 and Path(sys.argv[1]).is_file():
    CHECK = sys.argv.pop(1)

# A small house: Engine below Game, one platform folder, and the libraries that each floor may name.
CLEAN_TREE = {
    "Engine/Core/CMakeLists.txt": "",
    "Engine/Core/Text.h": "#include <string>\n#include <cstdio>\n#include <stdint.h>\n",
    "Engine/Core/Posix/System.cpp": "#include <unistd.h>\n#include <signal.h>\n#include \"Engine/Core/Text.h\"\n",
    "Engine/Core/Win32/System.cpp": "#include <windows.h>\n#include <dbghelp.h>\n",
    "Engine/Ui/CMakeLists.txt": "",
    "Engine/Ui/Toasts.cpp": "#include <imgui.h>\n#include \"Engine/Core/Text.h\"\n",
    "Game/App/CMakeLists.txt": "",
    "Game/App/App.cpp": "#include \"Engine/Core/Text.h\"\n#include <opus.h>\n#include <stb_image.h>\n",
    "Tests/Engine/Core/CMakeLists.txt": "",
    "Tests/Engine/Core/SodiumTest.cpp": "#include <gtest/gtest.h>\n#include <sodium.h>\n",
}


def run_check(extra):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in {**CLEAN_TREE, **extra}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        result = subprocess.run([sys.executable, CHECK, "--root", str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run_check({}), (0, ""))

    def test_wrong_way_include_is_refused(self):
        code, out = run_check({"Engine/Core/Text.cpp": '#include "Engine/Core/Text.h"\n#include "Game/App/App.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("Engine/Core/Text.cpp:2: Game/App/App.h: Engine may not include from Game", out)

    def test_a_tool_does_not_include_the_client(self):
        tool = {"Tools/SampleData/CMakeLists.txt": "", "Tools/SampleData/Art.cpp": '#include "Engine/Core/Text.h"\n'}
        self.assertEqual(run_check(tool), (0, ""))
        tool["Tools/SampleData/Art.cpp"] += '#include "Game/App/App.h"\n'
        code, out = run_check(tool)
        self.assertEqual(code, 1)
        self.assertIn("Tools/SampleData/Art.cpp:2: Game/App/App.h: Tools stands beside Game and may not include from it", out)

    def test_platform_headers_outside_platform_folders_are_refused(self):
        # Headers that a fixed list of system names would miss, each in a portable file.
        headers = ["dbghelp.h", "signal.h", "bcrypt.h", "execinfo.h", "link.h", "mmdeviceapi.h", "sys/mman.h", "zlib.h"]
        code, out = run_check({"Engine/Core/Crash.cpp": "".join(f"#include <{name}>\n" for name in headers)})
        self.assertEqual(code, 1)
        for line, name in enumerate(headers, 1):
            self.assertIn(f"Engine/Core/Crash.cpp:{line}: {name}: a platform header outside the platform folders", out)

    def test_test_libraries_stay_in_tests(self):
        code, out = run_check({"Engine/Core/Hash.cpp": "#include <sodium.h>\n#include <gtest/gtest.h>\n"})
        self.assertEqual(code, 1)
        self.assertIn("Hash.cpp:1: sodium.h: a platform header", out)
        self.assertIn("Hash.cpp:2: gtest/gtest.h: a platform header", out)

    def test_system_switch_outside_platform_folders_is_refused(self):
        code, out = run_check({"Game/App/Window.cpp": "#ifdef _WIN32\n#endif\n#if defined(__linux__)\n#endif\n"})
        self.assertEqual(code, 1)
        self.assertIn("Game/App/Window.cpp:3: a test for the system outside the platform folders", out)


if __name__ == "__main__":
    unittest.main()
