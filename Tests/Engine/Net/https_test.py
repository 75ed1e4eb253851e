"""Requests against real HTTP and TLS servers on this machine. Both builds must give the same answers, but for the
system codes that WinHTTP has no name for: under Wine it passes on the socket's own time-out (10060) and one code for
every TLS failure (12157), and those read as their numbers.

usage: https_test.py PROBE_COMMAND...
"""
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

PROBE = sys.argv[1:]
WINDOWS_BUILD = PROBE[-1].endswith(".exe")
MAX_ANSWER = 16 * 1024 * 1024
PATIENT = 120  # seconds; only a test that has failed waits so long
BAD_CERTIFICATE = ("the request could not be sent (error 12157)" if WINDOWS_BUILD else
                   "the request could not be sent: the server's certificate did not check out")
TIMED_OUT = r"( \(error 10060\)|: timed out)$" if WINDOWS_BUILD else r": timed out$"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, status, body, promised=None, **headers):
        self.send_response(status)
        for name, value in {"Content-Length": promised or len(body), "X-Sig": "a: b", **headers}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def wait_for_hang_up(self):
        self.rfile.read(1)

    def do_GET(self):
        self.close_connection = True
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        if self.path.startswith("/bytes/"):
            self.answer(200, b"x" * int(self.path.split("/")[2]))
        elif self.path == "/moved":
            self.answer(302, b"see there", Location="/bytes/1")
        elif self.path == "/cut":
            self.answer(200, b"half", promised=8)
        elif self.path == "/stall":
            self.answer(200, b"half", promised=8)
            self.wait_for_hang_up()
        elif self.path == "/silent":
            self.wait_for_hang_up()
        else:
            seen = [self.command, self.path, self.headers["User-Agent"], self.headers.get_all("Content-Type"), body]
            self.answer(201, json.dumps(seen).encode())

    do_POST = do_GET

    def log_message(self, *_):
        pass


class Server(ThreadingHTTPServer):
    def __init__(self, certificate=None):
        super().__init__(("127.0.0.1", 0), Handler)
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, certificate.with_suffix(".key"))
            self.socket = context.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)
        self.url = f"{'https' if certificate else 'http'}://localhost:{self.server_port}"
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def handle_error(self, *_):
        """Clients hang up on purpose here."""


def make_certificate(path, name):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={name}",
                    "-addext", f"subjectAltName=DNS:{name}", "-out", path, "-keyout", path.with_suffix(".key")],
                   check=True, capture_output=True)
    return path


def request(url, *body_and_header, method="GET", timeout=PATIENT, trust=None, twice=False):
    # A proxy that nobody runs: it must not be asked for this machine.
    environment = dict(os.environ, http_proxy="http://127.0.0.1:1", https_proxy="http://127.0.0.1:1", no_proxy="",
                       NO_PROXY="")
    if trust:
        environment["SSL_CERT_FILE"] = str(trust)
    command = [*PROBE, *(["twice"] if twice else []), method, url, str(timeout), *body_and_header]
    # Read by the line: Wine's own processes may keep the pipe open.
    with subprocess.Popen(command, env=environment, stdout=subprocess.PIPE) as probe:
        return json.loads(probe.stdout.readline())


class RequestTests:
    """What holds with and without TLS."""

    trust = None

    def fetch(self, path, *body_and_header, **options):
        return request(self.server.url + path, *body_and_header, trust=self.trust, **options)

    def test_a_request_arrives_as_written(self):
        cases = [
            ("GET", [], None),
            ("POST", [], None),
            ("POST", ["[1]"], ["application/json"]),
            ("POST", ["text", "content-TYPE", "text/plain"], ["text/plain"]),
        ]
        for method, rest, content_type in cases:
            response = self.fetch("/echo?a=b%20c", *rest, method=method)
            self.assertEqual((response["status"], response["error"]), (201, ""))
            self.assertEqual(json.loads(response["body"]),
                             [method, "/echo?a=b%20c", "Probe/1", content_type, rest[0] if rest else ""])

    def test_a_redirect_comes_back_with_its_headers(self):
        response = self.fetch("/moved")
        self.assertEqual((response["status"], response["body"], response["signature"]), (302, "see there", "a: b"))
        self.assertEqual(response["headers"]["location"], "/bytes/1")

    def test_the_size_cap(self):
        response = self.fetch(f"/bytes/{MAX_ANSWER}")
        self.assertEqual((response["error"], response["size"]), ("", MAX_ANSWER))
        response = self.fetch(f"/bytes/{MAX_ANSWER + 1}")
        self.assertEqual((response["status"], response["error"]), (200, "the answer was too large"))
        self.assertLessEqual(response["size"], MAX_ANSWER)

    def test_half_an_answer_is_an_error(self):
        response = self.fetch("/cut")
        self.assertEqual((response["status"], response["body"], response["error"]),
                         (200, "half", "the answer was cut off: the connection was dropped"))

    def test_a_connection_the_server_closed_is_not_used_again(self):
        # The server hangs up after each answer without saying so beforehand: a client that keeps the connection for
        # the next request must find it closed and open another.
        response = self.fetch("/echo", "[2]", method="POST", twice=True)
        self.assertEqual((response["first_error"], response["status"], response["error"]), ("", 201, ""))
        self.assertEqual(json.loads(response["body"])[4], "[2]")

    def test_time_outs(self):
        # On a busy machine the time may run out at an earlier step than the one that stalls.
        for path in ("/silent", "/stall"):
            self.assertRegex(self.fetch(path, timeout=1)["error"], TIMED_OUT)


class PlainTest(RequestTests, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    def test_a_closed_port(self):
        with socket.socket() as unheard:
            unheard.bind(("127.0.0.1", 0))
            response = request(f"http://127.0.0.1:{unheard.getsockname()[1]}/")
        self.assertEqual((response["status"], response["error"]), (0, "the request could not be sent: could not connect"))


@unittest.skipIf(WINDOWS_BUILD, "WinHTTP trusts only the system's store, which a test must not change")
class TrustedTlsTest(RequestTests, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(cls.enterClassContext(tempfile.TemporaryDirectory()))
        cls.trust = make_certificate(cls.folder / "localhost.pem", "localhost")
        cls.server = Server(cls.trust)

    def test_a_trusted_certificate_of_another_host_is_refused(self):
        certificate = make_certificate(self.folder / "other.pem", "other.invalid")
        self.assertEqual(request(Server(certificate).url, trust=certificate)["error"], BAD_CERTIFICATE)


class UntrustedTlsTest(unittest.TestCase):
    def test_an_unknown_certificate_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            server = Server(make_certificate(Path(folder) / "localhost.pem", "localhost"))
        response = request(server.url)
        self.assertEqual((response["status"], response["error"]), (0, BAD_CERTIFICATE))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
