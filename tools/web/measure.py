#!/usr/bin/env python3
"""Measures the browser build in headless Chromium (SwiftShader's WebGL) from a server on this machine: the size of
what the page loads (raw and gzipped), the time from navigation to the game's first frame (fresh browser profiles, the
files sent gzipped), and the frame rate and a frame's work at the benchmarks' crowded fight of 76 fighters (crowd.html).
A measurement, not a test: it prints figures and judges nothing.

usage: measure.py [--loads N] [WWW]      (WWW: build/web/www)
"""
import argparse
import gzip
import os
import re
import statistics
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Browser, free_port  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_FILES = ["index.html", "files.json", "valdrenn-game.js", "valdrenn-game.worker.js", "valdrenn-game.wasm",
              "valdrenn-game.data"]


def sizes(www):
    print("what the page loads (bytes, gzipped in brackets):")
    raw = packed = 0
    for name in PAGE_FILES:
        with open(os.path.join(www, name), "rb") as content:
            data = content.read()
        size, small = len(data), len(gzip.compress(data, 9))
        raw, packed = raw + size, packed + small
        print("  %-24s %9d  [%9d]" % (name, size, small))
    print("  %-24s %9d  [%9d]  (%.2f MB gzipped)" % ("all", raw, packed, packed / 1e6))


def first_frames(address, loads):
    times = []
    for _ in range(loads):
        browser = Browser()
        try:
            browser.open(address)
            times.append(browser.wait("return window.valdrenn && valdrenn.firstFrameMs;", 60, "the first frame"))
        finally:
            browser.close()
    print("time to the first frame over %d loads, each in a fresh browser profile: median %.0f ms (%s)" % (
        loads, statistics.median(times), ", ".join("%.0f" % t for t in times)))


def crowded_fight(address):
    browser = Browser(width=1280, height=720)
    try:
        browser.open(address + "crowd.html")
        browser.wait("return window.valdrenn && valdrenn.endedMs;", 600, "the crowded fight's end")
        first, end = browser.run("return [valdrenn.firstFrameMs, valdrenn.endedMs];")
        line = next(l for l in browser.run("return valdrenn.log;") if l.startswith("crowded fight:"))
        frames = int(re.search(r"(\d+) frames", line).group(1))
        width, height = browser.run("return [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio];")
        print("the crowded fight at %dx%d: %.1f frames a second shown (%d frames in %.1f s); %s" % (
            width, height, (frames - 1) / ((end - first) / 1000), frames, (end - first) / 1000, line))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("www", nargs="?", default=os.path.join(HERE, "..", "..", "build", "web", "www"))
    parser.add_argument("--loads", type=int, default=5, help="page loads timed (default 5)")
    options = parser.parse_args()
    sizes(options.www)
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), "--port", str(port), options.www],
                              stdout=subprocess.DEVNULL)
    try:
        address = "http://127.0.0.1:%d/" % port
        for _ in range(100):
            try:
                urllib.request.urlopen(address + "files.json", timeout=1)
                break
            except OSError:
                time.sleep(0.1)
        first_frames(address, options.loads)
        crowded_fight(address)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
