"""The Linux build and the Windows build talk to each other, each as host and as client.

usage: cross_system_test.py LINUX_PROBE WINDOWS_PROBE_COMMAND...
"""
import subprocess
import sys
import unittest

LINUX = sys.argv[1:2]
WINDOWS = sys.argv[2:]


class CrossSystemTest(unittest.TestCase):
    def talk(self, host_command, client_command):
        with subprocess.Popen([*host_command, "host"], stdout=subprocess.PIPE, text=True) as host:
            port = host.stdout.readline().split()[1]
            subprocess.run([*client_command, "client", port], check=True)
            # Read by the line: Wine's own processes may keep the pipe open.
            farewell = next(line for line in host.stdout if line.startswith("client left"))
            self.assertEqual(farewell.strip(), "client left: every echo matched")

    def test_windows_joins_linux(self):
        self.talk(LINUX, WINDOWS)

    def test_linux_joins_windows(self):
        self.talk(WINDOWS, LINUX)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
