#!/usr/bin/env python3
"""Serves the browser build (web/dist) over HTTP: `make web-serve` (127.0.0.1:8080 by default).

Files go gzip-compressed to browsers that accept it, with the WebAssembly type a browser needs to
compile while downloading. To play on a phone on the same network, bind to the computer's
address on that network: `make web-serve WEB_HOST=0.0.0.0`, then open http://<computer>:8080/.
Usage: web_serve.py [--dir DIR] [--host HOST] [--port PORT]
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    _compressed = {}
    _lock = threading.Lock()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if not getattr(self.server, "quiet", False):
            super().log_message(format, *args)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def end_headers(self):
        # A new build is picked up on reload, never a stale copy of one file of it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path):
            return super().do_GET()
        stamp = os.stat(path).st_mtime_ns
        with self._lock:
            cached = self._compressed.get(path)
            if not cached or cached[0] != stamp:
                with open(path, "rb") as f:
                    cached = (stamp, gzip.compress(f.read(), 6))
                self._compressed[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def start(directory, host, port, quiet=True):
    """Serves in a thread of its own; the caller shuts the returned server down."""
    handler = functools.partial(Handler, directory=directory)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    server.quiet = quiet
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "web", "dist"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"web-serve: {args.dir} has no index.html: run `make web` first")
    handler = functools.partial(Handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    print(f"web-serve: http://{args.host}:{args.port}/ serving {os.path.abspath(args.dir)}")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
