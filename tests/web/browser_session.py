"""A small client of the browser's DevTools protocol for the web page tests.

It starts Debian's chromium headless with the protocol on a pipe (no port, no extra
package), serves a folder on 127.0.0.1 from a thread of the test itself, and offers the
few calls the tests need: open a page, evaluate script in it, wait for a condition,
and press keys as real key events.
"""

import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time


class BrowserUnavailable(Exception):
    """Chromium is not installed or cannot start on this machine."""


class StaticServer:
    """The site folder over HTTP on 127.0.0.1, on a free port, until stop()."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def chromium_path():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


# Key names as the key scripts write them: (key, code, key code, text)
_NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"), "Esc": ("Escape", "Escape", 27, ""),
    "Bksp": ("Backspace", "Backspace", 8, ""), "Tab": ("Tab", "Tab", 9, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""), "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""), "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
    "PgUp": ("PageUp", "PageUp", 33, ""), "PgDn": ("PageDown", "PageDown", 34, ""),
    "Ins": ("Insert", "Insert", 45, ""), "Del": ("Delete", "Delete", 46, ""),
    "Space": (" ", "Space", 32, " "),
}
for _f in range(1, 11):
    _NAMED_KEYS["F%d" % _f] = ("F%d" % _f, "F%d" % _f, 111 + _f, "")


def key_events(script):
    """The keydown parameters of a key script ("goog{Enter}{F10}{Alt-B}")."""
    events = []
    at = 0
    while at < len(script):
        if script[at] == "{":
            end = script.index("}", at)
            name = script[at + 1:end]
            at = end + 1
            if name.startswith("Alt-"):
                letter = name[4:].upper()
                events.append({"key": letter.lower(), "code": "Key" + letter, "windowsVirtualKeyCode": ord(letter),
                               "modifiers": 1})
                continue
            key, code, number, text = _NAMED_KEYS[name]
        else:
            ch = script[at]
            at += 1
            if ch.isalpha():
                key, code, number, text = ch, "Key" + ch.upper(), ord(ch.upper()), ch
            elif ch.isdigit():
                key, code, number, text = ch, "Digit" + ch, ord(ch), ch
            elif ch == " ":
                key, code, number, text = _NAMED_KEYS["Space"]
            else:
                key, code, number, text = ch, "", 0, ch
        event = {"key": key, "code": code, "windowsVirtualKeyCode": number, "modifiers": 0}
        if text:
            event["text"] = text
        events.append(event)
    return events


class Browser:
    """Chromium headless driven over its DevTools pipe, with one page attached."""

    def __init__(self):
        path = chromium_path()
        if not path:
            raise BrowserUnavailable("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="vsl-chromium-")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()

        def place_pipes():
            # The browser reads its commands on descriptor 3 and answers on 4.
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)

        arguments = [path, "--headless=new", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                     "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--use-mock-keychain", "--password-store=basic", "--window-size=1024,800",
                     "--force-color-profile=srgb", "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        # High descriptors first, so that placing them on 3 and 4 cannot overwrite one another.
        to_browser_read = os.dup(to_browser_read) if to_browser_read < 5 else to_browser_read
        from_browser_write = os.dup(from_browser_write) if from_browser_write < 5 else from_browser_write
        try:
            self.process = subprocess.Popen(arguments, preexec_fn=place_pipes, close_fds=False,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
        except OSError as error:
            raise BrowserUnavailable("chromium cannot be started: %s" % error)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.writer = os.fdopen(to_browser_write, "wb", buffering=0)
        self.reader = os.fdopen(from_browser_read, "rb", buffering=0)
        self.pending = b""
        self.next_id = 0
        self.events = []
        self.session = None
        try:
            version = self.call("Browser.getVersion", timeout=20)
        except (OSError, TimeoutError, ConnectionError) as error:
            self.close()
            raise BrowserUnavailable("chromium does not answer on its DevTools pipe: %s" % error)
        self.version = version.get("product", "")
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable")

    # ---- the protocol
    def _read_message(self, deadline):
        while b"\0" not in self.pending:
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from the browser")
            ready, _, _ = select.select([self.reader], [], [], 0.2)
            if ready:
                chunk = self.reader.read(1 << 16)
                if not chunk:
                    raise ConnectionError("the browser closed its pipe")
                self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, timeout=30, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.writer.write(json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def browser_call(self, method, params=None):
        """A call to the browser itself rather than to the page."""
        return self.call(method, params, session=False)

    # ---- the page
    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("script failed: %s" % json.dumps(result["exceptionDetails"])[:500])
        return result["result"].get("value")

    def evaluate_bytes(self, expression):
        """The bytes of a Uint8Array (or a promise of one) in the page; None for null."""
        encoded = self.evaluate(
            "Promise.resolve(%s).then((b) => { if (b === null || b === undefined) return null;"
            " let s = ''; for (const x of b) s += String.fromCharCode(x); return btoa(s); })" % expression)
        return None if encoded is None else base64.b64decode(encoded)

    def wait_for(self, expression, timeout=20, what=None):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for %s" % (what or expression))
            time.sleep(0.02)

    def open(self, url):
        self.call("Page.navigate", {"url": url})

    def wait_until_idle(self, timeout=20):
        """Until the program has taken every key and waits for the next one."""
        self.wait_for("typeof VslPage !== 'undefined' && VslPage.state.waitingForKey && "
                      "Module.web.takeKey !== undefined && VslPage.pendingKeys() === 0", timeout,
                      "the program to wait for a key")

    def type(self, script):
        """Presses the keys of a key script one by one, each as a key down and up, each
        when the program waits for it (as a person would, so no key is typed ahead into
        the program's checks for Esc while it draws)."""
        for event in key_events(script):
            down = dict(event, type="keyDown" if "text" in event else "rawKeyDown")
            self.call("Input.dispatchKeyEvent", down)
            up = {k: v for k, v in event.items() if k != "text"}
            self.call("Input.dispatchKeyEvent", dict(up, type="keyUp"))
            self.wait_until_idle()

    def screen_text(self):
        return self.evaluate("document.getElementById('screen-text').textContent")

    def canvas_rgb(self):
        """The canvas's 640 x 350 pixels as bytes, three a pixel."""
        return self.evaluate_bytes(
            "(() => { const c = document.getElementById('screen');"
            " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            " const rgb = new Uint8Array(d.length / 4 * 3);"
            " for (let i = 0, j = 0; i < d.length; i += 4, j += 3) rgb.set(d.subarray(i, i + 3), j);"
            " return rgb; })()")

    def close(self):
        try:
            if self.session:
                self.browser_call("Browser.close")
        except (OSError, RuntimeError, TimeoutError, ConnectionError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for stream in (self.writer, self.reader):
            try:
                stream.close()
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)
