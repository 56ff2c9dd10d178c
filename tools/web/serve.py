#!/usr/bin/env python3
"""Serves the browser build's page on this machine, with the cross-origin isolation its threads need.

usage: serve.py [--port N] [--cloud URL] FOLDER

Every answer carries Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy (the page's workers share memory only
on an isolated origin); a file is sent gzipped when the browser takes that and FOLDER holds FILE.gz beside it. With
--cloud the page's config.json names this server as the profile server, and /v1/... requests are passed on to URL:
the game's requests stay on the page's own origin, as with a profile server behind the same proxy as the page.
"""
import argparse
import functools
import http.server
import json
import os
import sys
import urllib.error
import urllib.request

REQUEST_LIMIT = 1 << 20  # the profile server takes 64 KiB; anything much larger is refused here
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".json": "application/json", ".html": "text/html; charset=utf-8"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    cloud = None  # the profile server's address, or None

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("/v1/"):
            return self.pass_on()
        if path == "/config.json":
            return self.answer(200, json.dumps({"cloud": "same-origin" if self.cloud else ""}).encode(),
                               "application/json")
        local = self.translate_path(path if path != "/" else "/index.html")
        if os.path.isfile(local) and os.path.isfile(local + ".gz") and "gzip" in self.headers.get("Accept-Encoding", ""):
            with open(local + ".gz", "rb") as packed:
                body = packed.read()
            kind = TYPES.get(os.path.splitext(local)[1], "application/octet-stream")
            return self.answer(200, body, kind, {"Content-Encoding": "gzip", "Vary": "Accept-Encoding"})
        return super().do_GET()

    def do_POST(self):
        if not self.path.startswith("/v1/"):
            return self.answer(405, b'{"error": "only the profile server takes POST"}', "application/json")
        return self.pass_on()

    def answer(self, status, body, kind, headers=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    # A request of the game's to the profile server, passed on with its body and its token.
    def pass_on(self):
        if not self.cloud:
            return self.answer(404, b'{"error": "no profile server behind this page (serve.py --cloud URL)"}',
                               "application/json")
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > REQUEST_LIMIT:
            return self.answer(413, b'{"error": "request too large"}', "application/json")
        body = self.rfile.read(length) if length else None
        request = urllib.request.Request(self.cloud + self.path, data=body, method=self.command)
        for name in ("Authorization", "Content-Type"):
            if self.headers.get(name):
                request.add_header(name, self.headers[name])
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                status, answer, kind = reply.status, reply.read(), reply.headers.get("Content-Type", "application/json")
        except urllib.error.HTTPError as refusal:
            status, answer, kind = refusal.code, refusal.read(), refusal.headers.get("Content-Type", "application/json")
        except OSError as failure:
            status, answer, kind = 502, json.dumps({"error": "the profile server cannot be reached: %s" % failure}).encode(), "application/json"
        self.answer(status, answer, kind)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder", help="the page's files (build/web/www)")
    parser.add_argument("--port", type=int, default=8080, help="port on 127.0.0.1 (0: any free one; default 8080)")
    parser.add_argument("--cloud", help="profile server to pass the game's /v1/ requests on to")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "index.html")):
        parser.error("%s holds no page (./valdrenn web builds it)" % options.folder)
    PageHandler.cloud = options.cloud.rstrip("/") if options.cloud else None
    PageHandler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    handler = functools.partial(PageHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print("serving %s at http://127.0.0.1:%d/%s" % (options.folder, server.server_address[1],
          " (profile server %s)" % options.cloud if options.cloud else ""), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
