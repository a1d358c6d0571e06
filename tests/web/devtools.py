"""A small client of Chromium's DevTools protocol: starts a headless Chromium
with a profile of its own, opens one page and sends it commands over the
protocol's websocket. Debian's python3-websocket carries the messages.

    with Chromium() as browser:
        page = browser.page()
        page.call("Page.navigate", url="http://127.0.0.1:8000/")
        page.evaluate("document.title")
"""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class DevToolsError(RuntimeError):
    pass


class Page:
    def __init__(self, url):
        self._socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self._next_id = 0
        self.events = []

    def call(self, method, **params):
        """Sends one command and returns its result; events met meanwhile are kept."""
        self._next_id += 1
        ask = self._next_id
        self._socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == ask:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (awaited if a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls until the expression is truthy; its value. DevToolsError after `timeout` s."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except DevToolsError as e:
                if "navigated or closed" not in str(e) and "context" not in str(e):
                    raise
                value = None  # asked while the page was being replaced
            if value:
                return value
            time.sleep(0.1)
        raise DevToolsError(f"{what} did not happen within {timeout} s")

    def close(self):
        self._socket.close()


class Chromium:
    """Debian's chromium, headless, drawing with SwiftShader (no GPU needed)."""

    def __init__(self, binary="chromium"):
        self.binary = shutil.which(binary) or binary
        self.profile = tempfile.mkdtemp(prefix="hayride-chromium-")
        self.process = None
        self.port = None

    def __enter__(self):
        args = [self.binary, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--autoplay-policy=no-user-gesture-required",
                "--mute-audio", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise DevToolsError("chromium did not start its DevTools endpoint")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())
        return self

    def page(self):
        """The first page's protocol connection."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as response:
            targets = json.load(response)
        pages = [t for t in targets if t.get("type") == "page"]
        if not pages:
            raise DevToolsError("chromium has no page open")
        return Page(pages[0]["webSocketDebuggerUrl"])

    def __exit__(self, *exc):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
