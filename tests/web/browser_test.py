#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, drawing with
SwiftShader, in a phone's viewport (844x390 CSS pixels at device scale 2, touch
emulated), driven through the DevTools protocol.

- Every committed win and gas-only replay plays in the page and must give the
  desktop build's result object for the same replay, field for field (both
  builds compute alike: the same random draws, the same sine and cosine).
- On a fresh store, a real touch on the new friend's answer takes the quest and
  shows the map; a reload of the page keeps that progress.
- A first launch in a browser that asks for German plays in German.
- The report: download sizes, navigation to the first drawn menu frame beside
  the desktop's first frame, Level0's replay frame cost beside the desktop's.

    tests/web/browser_test.py [--screenshots DIR]      (after make web and make build)
Exit 0 when every check holds, 1 naming each that does not.
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Chromium, DevToolsError  # noqa: E402
from png_pixels import PngPixels  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
WEB = ROOT / "build" / "web"
DESKTOP = ROOT / "build" / "release" / "hayride"
REPLAYS = ROOT / "tests" / "replays"
PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True,
         "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
# The new friend's answer button on the map, in CSS pixels of the phone viewport,
# and a point of the card around it (the card's cream, which the map never shows there).
ANSWER = (422, 293)
CARD = (550, 240)
CARD_CREAM = (246, 235, 217)
# A point of Level1's track at its start, in CSS pixels of the phone viewport.
TRACK = (600, 300)
RUN_TIMEOUT = 120
GERMAN = 5  # LanguageCode DE


class Server:
    """build/web/ on 127.0.0.1, on a port of its own."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        handler = functools.partial(Quiet, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.httpd.server_port}/"


class BrowserTest:
    def __init__(self, page, server, screenshots):
        self.page = page
        self.server = server
        self.screenshots = screenshots
        self.failures = []
        self.report = []

    def check(self, ok, message):
        if not ok:
            self.failures.append(message)
            print("FAIL: " + message, flush=True)
        return ok

    def open(self, query):
        self.page.evaluate("window.hayrideLeft = true")
        self.page.call("Page.navigate", url=self.server.base + "index.html" + query)
        self.wait_loaded()

    def reload(self):
        self.page.evaluate("window.hayrideLeft = true")
        self.page.call("Page.reload")
        self.wait_loaded()

    def wait_loaded(self):
        # The page left behind answers until the new one takes its place.
        self.page.wait_for("!window.hayrideLeft && document.readyState === 'complete' && window.Module !== undefined",
                           30, "the page")

    def wait_first_frame(self):
        return self.page.wait_for("window.hayrideFirstFrameMs", 60, "the first drawn frame")

    def wait_end(self):
        self.page.wait_for("document.title.startsWith('hayride: ')", RUN_TIMEOUT, "the end of the run")
        return self.page.evaluate("document.title"), self.page.evaluate(
            "document.getElementById('hayride-result').textContent")

    def screenshot(self, name):
        data = self.page.call("Page.captureScreenshot", format="png")["data"]
        pixels = PngPixels.from_base64(data)
        if self.screenshots:
            pixels.save(os.path.join(self.screenshots, name + ".png"))
        return pixels

    def store_text(self, store):
        return self.page.evaluate(
            f"(function () {{ try {{ return FS.readFile('/stores/{store}/progress.dat', {{encoding: 'utf8'}}); }}"
            " catch (e) { return ''; } })()")

    # --- replays -------------------------------------------------------------

    def replays(self, scratch):
        files = sorted(REPLAYS.glob("Level*-win.json")) + sorted(REPLAYS.glob("Level*-gas.json"))
        self.check(files, "no committed replays found in " + str(REPLAYS))
        identical = 0
        differing = []
        for replay in files:
            quest, kind = replay.stem.split("-")[0], replay.stem.split("-")[-1]  # LevelN[-retry]-win, LevelN-gas
            desktop = desktop_result(quest, replay, scratch)
            self.open(f"?quest={quest}&replay=replays/{replay.name}&store=replay-{replay.stem}&fresh&headless")
            title, text = self.wait_end()
            if not self.check(title == "hayride: done", f"{replay.name}: the page ended with '{title}'"):
                continue
            web = json.loads(text)
            won = web.get("outcome") == "won"
            self.check(won == (kind == "win"), f"{replay.name}: outcome {web.get('outcome')} in the page")
            self.check(web == desktop, f"{replay.name}: the page's result {web} is not the desktop's {desktop}")
            if web == desktop:
                identical += 1
            else:
                differing.append(f"{replay.stem} (frames {web.get('frames')} vs {desktop.get('frames')})")
        self.report.append(f"replays: {identical} of {len(files)} give the desktop's result object exactly")
        if differing:
            self.report.append("  differing in detail: " + ", ".join(differing))

    # --- touch and reload ----------------------------------------------------

    def touch_and_reload(self):
        self.open("?store=touch&fresh")
        self.wait_first_frame()
        before = self.wait_for_card(True)
        self.check(before, "the new friend's card did not show on a fresh store")
        status_before = quest_status(self.store_text("touch"), "Level0")
        self.page.call("Input.dispatchTouchEvent", type="touchStart",
                       touchPoints=[{"x": ANSWER[0], "y": ANSWER[1], "id": 1}])
        time.sleep(0.1)
        self.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        closed = self.wait_for_card(False)
        self.check(closed, "the card stayed up after the answer was touched")
        time.sleep(1.0)  # the flush to IndexedDB runs in the background
        self.screenshot("map")
        status_after = quest_status(self.store_text("touch"), "Level0")
        self.check(status_after is not None and status_before is not None and status_after > status_before,
                   f"the answer did not take the quest: status {status_before} -> {status_after}")
        self.reload()
        self.wait_first_frame()
        time.sleep(2.0)
        self.check(quest_status(self.store_text("touch"), "Level0") == status_after,
                   "the reload lost the progress")
        self.check(not self.card_shown(), "after the reload the new friend's card showed again")

    def card_shown(self):
        return self.screenshot("card").near(CARD[0] * 2, CARD[1] * 2, CARD_CREAM, 8)

    def wait_for_card(self, shown, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.card_shown() == shown:
                return True
            time.sleep(0.25)
        return False

    # --- the device's language ------------------------------------------------

    def device_language(self):
        """A first launch speaks the browser's language: navigator.languages as a
        German browser reports it (the DevTools override of Accept-Language sets it)."""
        user_agent = self.page.evaluate("navigator.userAgent")
        self.page.call("Emulation.setUserAgentOverride", userAgent=user_agent, acceptLanguage="de-DE,de,en")
        try:
            self.open("?scene=MenuPrincipal&frames=30&headless&dump&store=language&fresh")
            languages = self.page.evaluate("navigator.languages.join(',')")
            title, _ = self.wait_end()
            if not self.check(title == "hayride: done", f"device language: the page ended with '{title}'"):
                return
            language = general_manager_language(json.loads(self.page.evaluate("window.hayrideDump") or "{}"))
            self.check(language == GERMAN, f"a browser asking for {languages} got language {language}, not DE ({GERMAN})")
        finally:
            self.page.call("Emulation.setUserAgentOverride", userAgent=user_agent)

    # --- figures -------------------------------------------------------------

    def first_frame(self, scratch):
        times = []
        for n in range(3):
            self.open(f"?scene=MenuPrincipal&store=first-frame-{n}&fresh")
            times.append(self.wait_first_frame())
        self.screenshot("menu")
        desktop = min(timed([str(DESKTOP), "--scene", "MenuPrincipal", "--frames", "1", "--data-dir",
                             str(scratch / "first"), "--screenshot", str(scratch / "menu.png")]) for _ in range(3))
        self.report.append(f"navigation to the first drawn menu frame: {min(times) / 1000:.2f} s "
                           f"(desktop, start to first frame written: {desktop:.2f} s)")

    def frame_cost(self, scratch):
        """Both builds alike: the run with the replay less a one-frame run of the same
        level (start-up and scene load), over the replay's frames; the best of five."""
        replay = REPLAYS / "Level0-win.json"
        frames = desktop_result("Level0", replay, scratch)["frames"]
        page = (min(self.page_run_ms(f"?quest=Level0&replay=replays/{replay.name}&headless") for _ in range(5)) -
                min(self.page_run_ms("?quest=Level0&frames=1&headless") for _ in range(5))) / frames
        desktop = (min(timed(desktop_command("Level0", replay, scratch)) for _ in range(5)) -
                   min(timed(desktop_command("Level0", None, scratch) + ["--frames", "1"]) for _ in range(5))
                   ) * 1000 / frames
        self.report.append(f"Level0 replay, headless, per frame: page {page:.3f} ms, desktop {desktop:.3f} ms "
                           f"({page / desktop:.2f}x)")

    def page_run_ms(self, query):
        self.open(query + "&store=cost&fresh")
        self.wait_end()
        return self.page.evaluate("window.hayrideEndMs - window.hayrideStartMs")

    def pictures(self):
        """The splash, Level1's building view and a result screen, drawn in the page."""
        self.open("?store=pictures&fresh")
        self.wait_first_frame()
        self.screenshot("splash")
        self.open("?quest=Level1&store=pictures")
        self.wait_first_frame()
        time.sleep(3)
        # A tap on the track opens the building view, as a finger would.
        self.page.call("Input.dispatchTouchEvent", type="touchStart",
                       touchPoints=[{"x": TRACK[0], "y": TRACK[1], "id": 1}])
        time.sleep(0.1)
        self.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(3)
        self.screenshot("level1-building")
        self.open("?scene=ArtCheckResults&store=pictures")
        self.wait_first_frame()
        time.sleep(3)
        self.screenshot("result")


def download_sizes():
    names = ["index.html", "page.js", "page.css", "manifest.webmanifest", "icon.svg", "service-worker.js",
             "hayride.js", "hayride.wasm", "hayride.data"]
    raw = sum((WEB / n).stat().st_size for n in names)
    packed = sum(len(gzip.compress((WEB / n).read_bytes(), 9)) for n in names)
    return f"download: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB with gzip -9"


def general_manager_language(dump):
    """The language in use (GeneralManager's language_) in a state dump; None when absent."""
    for scene in dump.get("scenes", []):
        for thing in scene.get("objects", []):
            for component in thing.get("components", []):
                if component.get("type") == "GeneralManager":
                    return component.get("language_")
    return None


def quest_status(store_text, quest):
    for line in store_text.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == quest:
            return int(parts[1])
    return None


def desktop_command(quest, replay, scratch):
    store = tempfile.mkdtemp(dir=scratch)
    command = [str(DESKTOP), "--headless", "--quest", quest, "--data-dir", store]
    if replay:
        command += ["--replay", str(replay)]
    return command


def desktop_result(quest, replay, scratch):
    out = scratch / f"{replay.stem}.result.json"
    subprocess.run(desktop_command(quest, replay, scratch) + ["--result", str(out)], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=quiet_env())
    return json.loads(out.read_text())


def timed(command):
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=quiet_env())
    return time.monotonic() - start


def quiet_env():
    return dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshots", help="write the page's screenshots into this folder")
    options = parser.parse_args()
    for needed in (WEB / "index.html", WEB / "hayride.wasm", DESKTOP):
        if not needed.exists():
            print(f"browser test: {needed} is missing (make web)", file=sys.stderr)
            return 1
    if options.screenshots:
        os.makedirs(options.screenshots, exist_ok=True)
    server = Server(WEB)
    with tempfile.TemporaryDirectory() as scratch, Chromium() as browser:
        page = browser.page()
        page.call("Emulation.setDeviceMetricsOverride", **PHONE)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        test = BrowserTest(page, server, options.screenshots)
        steps = [("touch and reload", test.touch_and_reload),
                 ("device language", test.device_language),
                 ("replays", lambda: test.replays(pathlib.Path(scratch))),
                 ("first frame", lambda: test.first_frame(pathlib.Path(scratch))),
                 ("frame cost", lambda: test.frame_cost(pathlib.Path(scratch)))]
        if options.screenshots:
            steps.append(("pictures", test.pictures))
        for name, step in steps:
            try:
                step()
            except DevToolsError as e:
                test.check(False, f"{name}: {e}")
        test.report.append(download_sizes())
    print("browser test report:")
    for line in test.report:
        print("  " + line)
    if test.failures:
        print(f"browser test: {len(test.failures)} checks failed")
        return 1
    print("browser test: every check holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
