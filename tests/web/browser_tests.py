#!/usr/bin/env python3
"""The browser build in a real headless Chromium (Debian's chromium and chromedriver, SwiftShader's WebGL): the page on
an isolated origin and its first frame, the canvas filling the window, the first tutorial played by touches to its end,
the profile kept across reloads and per browser profile, one game per browser profile at a time, and a profile server
behind the page signing in and writing.

usage: browser_tests.py [--server VALDRENN_SERVER] [unittest options]
  WWW (the page, build/web/www) comes from $VALDRENN_WEB_PAGE; with --server (build/release/server/valdrenn-server),
  the profile server's test runs on a throwaway PostgreSQL cluster (tests/server/postgres.sh), otherwise it is skipped.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
from webdriver import Browser, free_port  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE = os.environ.get("VALDRENN_WEB_PAGE", os.path.join(ROOT, "build", "web", "www"))
SERVER = None  # the profile server's program, from --server

START_LIMIT = 60      # seconds for the page to load and draw (a loaded machine is slow, never this slow)
TUTORIAL_LIMIT = 300  # seconds of real time for the first tutorial battle to be played out
HIRE_SECONDS = 2      # how often the tutorial's player hires between prompts


def serve(*options):
    """tools/web/serve.py on a free port; (process, its address)."""
    port = free_port()
    process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), "--port", str(port),
                                *options, PAGE], stdout=subprocess.DEVNULL)
    address = "http://127.0.0.1:%d/" % port
    for _ in range(100):
        try:
            urllib.request.urlopen(address + "files.json", timeout=1)
            return process, address
        except OSError:
            time.sleep(0.1)
    process.kill()
    raise RuntimeError("the page's server did not start")


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def until(condition, timeout, what):
    end = time.time() + timeout
    while not condition():
        if time.time() > end:
            raise AssertionError("%s did not come within %g s" % (what, timeout))
        time.sleep(0.2)


def yellow(pixel):
    r, g, b = pixel
    return r > 220 and g > 160 and b < 120


class Game:
    """The game in a tab: where its buttons are on the page, and what its data folder holds."""

    def __init__(self, browser, address):
        self.browser = browser
        self.address = address

    def load(self):
        self.browser.open(self.address)
        self.browser.wait("return window.valdrenn && (valdrenn.firstFrameMs || valdrenn.message);", START_LIMIT,
                          "the game's first frame")
        message = self.browser.run("return valdrenn.message;")
        if message:
            raise AssertionError("the page says: " + message)

    def store(self):
        """The local store's file in the data folder, as {key: value}."""
        text = self.browser.run("try { return FS.readFile('/data/store.json', {encoding: 'utf8'}); }"
                                "catch (e) { return null; }")
        if not text:
            return {}
        return {key: list(value.values())[0] for key, value in json.loads(text).items()}

    # The game lays its canvas out on 1920 x 1080 units, scaled to fit the window and anchored to its edges.
    def at(self, anchor, x, y):
        width, height = self.browser.run("return [innerWidth, innerHeight];")
        scale = min(width / 1920, height / 1080)
        left = {"bottom": width / 2, "bottom_right": width, "center": width / 2}[anchor]
        base = {"bottom": height, "bottom_right": height, "center": height / 2}[anchor]
        return left + x * scale, base - y * scale

    # A card slot's and a mode button's middle; a prompt's yellow pointer stands on their top edge.
    CARD_TOP, MODE_TOP = 256, 174

    def card(self, slot):
        return self.at("bottom", -336 + 224 * slot, 138)

    def mode(self, name):
        return self.at("bottom_right", {"Tower": -427, "Defense": -263, "Attack": -99}[name], 99)

    def tap(self, point):
        self.browser.touch(*point)

    def prompted(self, button, top):
        """Whether a tutorial prompt's pointer stands over this button's top edge."""
        x, _ = button
        _, y = self.at("bottom", 0, top)
        # Above the edge only: the button itself is yellow while its mode is on.
        rows = self.browser.pixels(int(x) - 2, int(y) - 30, 4, 26)
        return any(yellow(row[1]) for row in rows)

    def victory_shown(self):
        """The result panel's green Continue button, in the middle of the screen."""
        x, y = self.at("center", 0, -172)
        r, g, b = self.browser.pixels(int(x), int(y), 1, 1)[0][0]
        return g > 120 and g > r + 40 and g > b + 40


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.address = serve()

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)

    def browser(self, profile=None, **size):
        browser = Browser(profile, **size)
        self.addCleanup(browser.close)
        return browser


class PageTest(BrowserTest):
    def test_loads_on_an_isolated_origin_draws_and_fills_the_window_at_any_size(self):
        browser = self.browser()
        game = Game(browser, self.address)
        game.load()
        self.assertTrue(browser.run("return self.crossOriginIsolated;"))
        self.assertEqual(browser.run("return getComputedStyle(document.getElementById('cover')).display;"), "none")
        fits = ("const c = document.getElementById('canvas'), r = devicePixelRatio;"
                "return c.width === Math.round(innerWidth * r) && c.height === Math.round(innerHeight * r)"
                " && c.getBoundingClientRect().width === innerWidth && c.getBoundingClientRect().height === innerHeight")
        browser.wait(fits, 10, "the canvas filling the window")
        # Touches are the game's: the canvas takes no scroll or zoom gesture, and the page has nothing to scroll.
        self.assertEqual(browser.run("return getComputedStyle(document.getElementById('canvas')).touchAction;"), "none")
        self.assertLessEqual(browser.run("return document.scrollingElement.scrollHeight;"),
                             browser.run("return innerHeight;"))
        # What is drawn, once past the loading screen: the battle, with the player's name plate blue at the top left
        # and the bot's red at the top right.
        plates = [game.at("bottom", -800, 1080 - 60), game.at("bottom", 800, 1080 - 60)]

        def drawn():
            (r1, _, b1), (r2, _, b2) = (browser.pixels(int(x), int(y))[0][0] for x, y in plates)
            return b1 > r1 + 40 and r2 > b2 + 40
        until(drawn, START_LIMIT, "the battle drawn with both name plates")
        # Turned to a phone's upright window, the canvas follows.
        browser.resize(480, 860)
        browser.wait(fits + " && innerHeight > innerWidth", 10, "the canvas following an upright window")

    def test_a_browser_that_keeps_nothing_lets_the_game_run_and_says_so(self):
        browser = self.browser()
        browser.call("POST", "/goog/cdp/execute", {"cmd": "Page.addScriptToEvaluateOnNewDocument", "params": {
            "source": "delete window.indexedDB;"}})  # as some private windows have it
        Game(browser, self.address).load()
        self.assertIn("IndexedDB", browser.run("return valdrenn.storageFailed;"))
        self.assertIn("may be lost", browser.run("return document.getElementById('warning').textContent;"))

    def test_a_run_that_ends_stops_cleanly_and_its_last_writes_are_kept(self):
        browser = self.browser()
        game = Game(browser, self.address + "?args=--frames%2090")  # the game's own option: end after 90 frames
        game.load()
        self.assertEqual(browser.wait("return valdrenn.ended !== null && [valdrenn.ended];", START_LIMIT,
                                      "the run's end")[0], 0)
        self.assertIn("stopped", browser.run("return valdrenn.message;"))
        user = game.store()["UserId"]
        time.sleep(1)  # the last snapshot reaches IndexedDB
        game.address = self.address
        game.load()
        self.assertEqual(game.store().get("UserId"), user)


class DurabilityTest(BrowserTest):
    def test_a_browser_killed_right_after_a_change_keeps_a_data_folder_the_game_can_go_on_with(self):
        profile = tempfile.mkdtemp(prefix="valdrenn-browser-")
        self.addCleanup(shutil.rmtree, profile, True)
        for attempt in range(3):
            browser = self.browser(profile)
            game = Game(browser, self.address)
            game.load()
            until(lambda: "UserId" in game.store(), START_LIMIT, "the player's profile")
            user = game.store()["UserId"]
            if attempt == 0:
                first = user
            # The same player every time, its profile found in the cloud database beside the store: the game shows
            # the first lesson's battle, not the lost-connection screen.
            self.assertEqual(user, first)
            until(lambda: game.prompted(game.card(0), game.CARD_TOP), START_LIMIT, "the first lesson's prompt")
            time.sleep(0.2 * attempt)
            browser.kill()


class TutorialTest(BrowserTest):
    def test_the_first_tutorial_played_by_touches_and_the_profile_across_reloads_and_browser_profiles(self):
        browser = self.browser()
        game = Game(browser, self.address)
        game.load()
        until(lambda: "UserId" in game.store(), START_LIMIT, "a new player's profile")
        first = game.store()
        self.assertEqual(first.get("TutorialStage"), 0)
        self.assertTrue(first.get("UserId"))

        # The lesson's prompts wait for their button; each is answered with a finger, and between them the player
        # hires as the lesson says ("Hire more fighters while you hold the line"), until the victory's Continue.
        browser.run("valdrenn.touches = 0;"
                    "document.getElementById('canvas').addEventListener('touchstart', () => valdrenn.touches++);")
        sound = "return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state;"
        self.assertEqual(browser.run(sound), "suspended", "the browser holds a page's sound until it is touched")
        card_taps, end, next_hire = 0, time.time() + TUTORIAL_LIMIT, 0.0
        while game.store().get("TutorialStage") == 0:
            if time.time() > end:
                browser.screenshot(os.path.join(tempfile.gettempdir(), "valdrenn-tutorial.png"))
                self.fail("the first tutorial was not played out within %d s" % TUTORIAL_LIMIT)
            if game.victory_shown():
                game.tap(game.at("center", 0, -172))
            elif game.prompted(game.card(0), game.CARD_TOP):
                game.tap(game.card(0))  # "Tap this card": twice
                card_taps += 1
            elif game.prompted(game.mode("Attack"), game.MODE_TOP):
                game.tap(game.mode("Attack"))
            elif game.prompted(game.mode("Defense"), game.MODE_TOP):
                game.tap(game.mode("Defense"))
            elif time.time() > next_hire:
                game.tap(game.card(0))  # refused while the mana is short
                next_hire = time.time() + HIRE_SECONDS
            time.sleep(0.3)
        self.assertGreaterEqual(card_taps, 2)
        self.assertEqual(browser.run(sound), "running", "sound after the first tap")
        self.assertGreaterEqual(browser.run("return valdrenn.touches;"), card_taps + 1, "the taps came as touches")
        browser.wait("return FS.analyzePath('/data/cloud.sqlite').exists;", 5, "the cloud database in the data folder")

        # A reload keeps the profile (the data folder comes back from the browser's storage): the second lesson.
        time.sleep(1)  # what the last change wrote reaches IndexedDB
        game.load()
        again = game.store()
        self.assertEqual(again.get("UserId"), first["UserId"])
        self.assertEqual(again.get("TutorialStage"), 1)
        end = time.time() + 20
        while not game.prompted(game.card(1), game.CARD_TOP):  # "A new card! Tap it twice"
            self.assertLess(time.time(), end, "the second lesson's first prompt")
            time.sleep(0.3)

        # A second tab of the same browser profile is told the game is open elsewhere.
        browser.new_tab()
        browser.open(self.address)
        message = browser.wait("return window.valdrenn && valdrenn.message;", START_LIMIT, "the second tab's message")
        self.assertIn("already open", message)

        # Another browser profile has a profile of its own, starting at the first lesson.
        other = Game(self.browser(), self.address)
        other.load()
        until(lambda: "UserId" in other.store(), START_LIMIT, "the other browser profile's player")
        theirs = other.store()
        self.assertNotEqual(theirs.get("UserId"), first["UserId"])
        self.assertEqual(theirs.get("TutorialStage"), 0)


class ProfileServerTest(BrowserTest):
    @classmethod
    def setUpClass(cls):
        program = SERVER
        if not program:
            raise unittest.SkipTest("no profile server program given (--server)")
        cls.scratch = tempfile.mkdtemp(prefix="valdrenn-web-server-")
        cls.env_file = os.path.join(cls.scratch, "postgres.env")
        subprocess.run([os.path.join(ROOT, "tests", "server", "postgres.sh"), "start", cls.env_file, program],
                       check=True)
        with open(cls.env_file) as settings:
            database = dict(line.strip().split("=", 1) for line in settings if "=" in line)["conninfo"]
        key = os.urandom(18).hex()
        environment = dict(os.environ, VALDRENN_DATABASE=database, VALDRENN_OPERATOR_KEY=key)
        subprocess.run([program, "set-version", "0.1.0"], env=environment, check=True, stdout=subprocess.DEVNULL)
        port = free_port()
        cls.profile_server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:%d" % port], env=environment,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.cloud = "http://127.0.0.1:%d" % port
        for _ in range(100):
            try:
                urllib.request.urlopen(urllib.request.Request(cls.cloud + "/v1/account"), timeout=1)
            except urllib.error.HTTPError:
                break  # it answers (a refusal: no token)
            except OSError:
                time.sleep(0.1)
        cls.server, cls.address = serve("--cloud", cls.cloud)

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)
        stop(cls.profile_server)
        subprocess.run([os.path.join(ROOT, "tests", "server", "postgres.sh"), "stop", cls.env_file], check=False)

    def read(self, token, path):
        request = urllib.request.Request(self.cloud + "/v1/read", data=json.dumps({"path": path}).encode(),
                                         method="POST", headers={"Authorization": "Bearer " + token,
                                                                 "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.loads(answer.read())["value"]

    def test_the_game_signs_in_on_the_profile_server_behind_the_page_and_writes_its_profile(self):
        browser = self.browser()
        game = Game(browser, self.address)
        game.load()
        account = json.loads(browser.wait(
            "try { return FS.readFile('/data/cloud-account.json', {encoding: 'utf8'}); } catch (e) { return null; }",
            30, "the account kept in the data folder"))
        self.assertEqual(len(account["accounts"]), 1, "one account, on this page's server")
        kept = account["accounts"][0]
        port = self.address.rstrip("/").rsplit(":", 1)[1]
        self.assertEqual(kept["server"], "http://localhost:" + port, "kept by the server's normalised address")
        self.assertEqual(browser.run("return FS.stat('/data/cloud-account.json').mode & 0o777;"), 0o600)
        until(lambda: "UserId" in game.store(), START_LIMIT, "the player's profile id")
        user = game.store()["UserId"]
        end = time.time() + 30
        while True:
            profile = self.read(kept["token"], "users/" + user)
            if profile:
                break
            self.assertLess(time.time(), end, "the profile written on the server")
            time.sleep(0.5)
        self.assertEqual(profile["name"], "Guest")
        # After a reload the same account signs in again and finds the same profile.
        time.sleep(1)
        game.load()
        self.assertEqual(game.store()["UserId"], user)
        again = json.loads(browser.run("return FS.readFile('/data/cloud-account.json', {encoding: 'utf8'});"))
        self.assertEqual(again, account)


if __name__ == "__main__":
    if "--server" in sys.argv:
        at = sys.argv.index("--server")
        SERVER = os.path.abspath(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    if not os.path.isfile(os.path.join(PAGE, "index.html")):
        sys.exit("browser_tests: no page in %s (./valdrenn web builds it)" % PAGE)
    unittest.main(verbosity=2)
