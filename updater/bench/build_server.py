#!/usr/bin/env python3
"""A loopback update server for measuring the updater on large builds.

Serves the main program's project on 127.0.0.1 (a free port, printed as
"port N" on the first line of standard output):
  projects/olve/version               one line per platform naming 9.9.9
  projects/olve/OlVe_<tag>_9.9.9      a build of --size bytes with a
                                      Content-Length, or with --endless a
                                      chunked body that never ends (until the
                                      client goes away or --cap bytes)
  projects/olve/OlVe_<tag>_9.9.9.sha256
The build is a shell script that exits at once, padded with comment lines,
generated as it is sent. The server ends by itself after --lifetime seconds.
"""
import argparse
import hashlib
import http.server
import sys
import threading

HEAD = b"#!/bin/sh\nexit 0\n"
LINE = b"#" * 1023 + b"\n"
PIECE = LINE * 256  # 256 KiB


def pieces(size):
    """The build's bytes, in pieces: HEAD, then comment lines, cut at size."""
    sent = 0
    first = HEAD + PIECE[len(HEAD):]
    while sent < size:
        piece = first if sent == 0 else PIECE
        piece = piece[: size - sent]
        sent += len(piece)
        yield piece


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", type=int, default=400 * 1024 * 1024)
    parser.add_argument("--endless", action="store_true")
    parser.add_argument("--cap", type=int, default=8 * 1024 * 1024 * 1024)
    parser.add_argument("--lifetime", type=int, default=600)
    args = parser.parse_args()

    digest = hashlib.sha256()
    if not args.endless:
        for piece in pieces(args.size):
            digest.update(piece)
    digest_hex = digest.hexdigest()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def send_text(self, text):
            body = text.encode()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path
            prefix = "/projects/olve/"
            if path == prefix + "version":
                return self.send_text("linux64-9.9.9-1.1.3\nlinux86-9.9.9-1.1.3\n")
            name = path[len(prefix):] if path.startswith(prefix) else ""
            if name.startswith("OlVe_") and name.endswith(".sha256"):
                return self.send_text(digest_hex + "  " + name[: -len(".sha256")] + "\n")
            if not name.startswith("OlVe_"):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.send_header("Connection", "close")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Connection", "close")
            try:
                if args.endless:
                    self.send_header("Transfer-Encoding", "chunked")
                    self.end_headers()
                    for piece in pieces(args.cap):
                        self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                else:
                    self.send_header("Content-Length", str(args.size))
                    self.end_headers()
                    for piece in pieces(args.size):
                        self.wfile.write(piece)
            except (BrokenPipeError, ConnectionResetError):
                pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("port", server.server_address[1], flush=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
