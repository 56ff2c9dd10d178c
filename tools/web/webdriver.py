"""A small W3C WebDriver client over plain HTTP (Python's standard library only) for Debian's Chromium and
chromedriver: start a browser with a profile folder of its own, load pages, run scripts, touch and screenshot."""
import base64
import json
import png
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def chromium_path():
    """Chromium from $VALDRENN_CHROMIUM, else the first chromium on PATH."""
    found = os.environ.get("VALDRENN_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("no chromium on PATH (Debian's package chromium; or set VALDRENN_CHROMIUM)")
    return found


class Browser:
    """One headless Chromium with its own profile folder (its own storage), driven through its own chromedriver."""

    def __init__(self, profile=None, width=1280, height=720):
        self._driver_port = free_port()
        self._driver = subprocess.Popen(["chromedriver", "--port=%d" % self._driver_port],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="valdrenn-browser-")
        self._base = "http://127.0.0.1:%d" % self._driver_port
        for _ in range(200):
            try:
                urllib.request.urlopen(self._base + "/status", timeout=1)
                break
            except OSError:
                time.sleep(0.05)
        args = ["--headless=new", "--window-size=%d,%d" % (width, height), "--user-data-dir=" + self.profile,
                # SwiftShader's WebGL, the GPU of a machine without one
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                # a closed network: nothing of Chromium's own reaches out
                "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync",
                "--touch-events=enabled"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium will not start as root with its sandbox; a user's keeps it
        capabilities = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": chromium_path(), "args": args}, "goog:loggingPrefs": {"browser": "ALL"}}}}
        try:
            self._session = "/session/" + self._call("POST", "/session", capabilities)["sessionId"]
            self.resize(width, height)
        except Exception:
            self._stop_driver()
            raise

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self._base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=180) as answer:
                return json.loads(answer.read() or b"{}").get("value")
        except urllib.error.HTTPError as refusal:
            raise RuntimeError("%s %s: %s %r" % (method, path, refusal.code, refusal.read()[:600])) from None

    def call(self, method, path, body=None):
        return self._call(method, self._session + path, body)

    def open(self, url):
        self.call("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait(self, script, timeout, what, step=0.2):
        """Runs `script` until it gives a true value; that value, or an error naming `what` after `timeout` s."""
        end = time.time() + timeout
        while True:
            value = self.run(script)
            if value:
                return value
            if time.time() > end:
                raise AssertionError("%s did not happen within %g s; the game's last lines:\n%s" % (
                    what, timeout, "\n".join(self.run("return (window.valdrenn || {log: []}).log.slice(-25);") or [])))
            time.sleep(step)

    def touch(self, x, y, hold=0.08):
        """A finger put down at page pixel (x, y) and lifted."""
        self.call("POST", "/actions", {"actions": [{"type": "pointer", "id": "finger",
            "parameters": {"pointerType": "touch"}, "actions": [
                {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport", "duration": 0},
                {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": int(hold * 1000)},
                {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", "/actions")

    def pixels(self, x, y, width=1, height=1):
        """The page's pixels in the rectangle at (x, y), as rows of (r, g, b), from a screenshot of that part alone."""
        shot = self.call("POST", "/goog/cdp/execute", {"cmd": "Page.captureScreenshot", "params": {
            "format": "png", "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}}})
        return png.read(base64.b64decode(shot["data"]))[2]

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("GET", "/screenshot")))

    def resize(self, width, height):
        """The page's viewport made width x height (the window is that much larger)."""
        window = self.call("GET", "/window/rect")
        inner = self.run("return [innerWidth, innerHeight];")
        self.call("POST", "/window/rect", {"width": width + window["width"] - inner[0],
                                           "height": height + window["height"] - inner[1]})

    def new_tab(self):
        handle = self.call("POST", "/window/new", {"type": "tab"})["handle"]
        self.call("POST", "/window", {"handle": handle})
        return handle

    def switch_to(self, handle):
        self.call("POST", "/window", {"handle": handle})

    def kill(self):
        """Ends the browser at once, as a crash or a killed phone app would, leaving its profile folder as it is."""
        try:
            os.killpg(self._driver.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self._driver.wait()
        self._killed = True

    def close(self):
        if getattr(self, "_killed", False):
            if self._own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
            return
        try:
            self._call("DELETE", self._session)
        finally:
            self._stop_driver()
            if self._own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def _stop_driver(self):
        self._driver.terminate()
        try:
            self._driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._driver.kill()
