#!/usr/bin/env python3
"""Both programs in a real browser: the page of `make web` served on 127.0.0.1 and
driven through chromium's DevTools protocol with real key events.

    web_page_test.py SITE_FOLDER NATIVE_VISTREL SAMPLE_FOLDER [unittest names...]

Exits 77 (a skipped test for ctest) when chromium cannot start on this machine.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_session import Browser, BrowserUnavailable, StaticServer  # noqa: E402

SITE = NATIVE_VISTREL = SAMPLES = None
SETTINGS = b'15,1,0,"DATA\\","GOOG","","",".VSL",1\r\n'
# The standard 16 colours, as the display shows colour indices 0-15.
COLOURS = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def native_pixels(keys):
    """The native headless program's picture of the same key script on the same files."""
    folder = tempfile.mkdtemp(prefix="vsl-native-")
    try:
        os.mkdir(os.path.join(folder, "DATA"))
        for name in os.listdir(SAMPLES):
            if name.endswith(".VSL"):
                shutil.copy(os.path.join(SAMPLES, name), os.path.join(folder, "DATA", name))
        with open(os.path.join(folder, "vistrel.cfg"), "wb") as settings:
            settings.write(SETTINGS)
        environment = {k: v for k, v in os.environ.items() if k != "VISTREL"}
        subprocess.run([NATIVE_VISTREL, "--frontend=headless", "--printer", "none", "--keys", keys + "{pixels px.bin}"],
                       cwd=folder, env=environment, check=True, timeout=120)
        with open(os.path.join(folder, "px.bin"), "rb") as dump:
            return dump.read()
    finally:
        shutil.rmtree(folder)


def indices_of(rgb):
    """Canvas pixels (three bytes each) as colour indices; 255 for a colour not of the 16."""
    index = {colour: k for k, colour in enumerate(COLOURS)}
    return bytes(index.get((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2], 255) for i in range(0, len(rgb), 3))


def long_history_csv(days):
    """A CSV price history of `days` weekdays from 1990 on, its prices wandering so that
    the browser cannot store the file compressed to a fraction of its size."""
    import datetime
    import random
    wander = random.Random(18)
    rows = ["Date,Open,High,Low,Close,Volume"]
    day = datetime.date(1990, 1, 1)
    close = 50.0
    while len(rows) <= days:
        if day.weekday() < 5:
            close = max(1.0, close + wander.uniform(-1, 1))
            low, high = close - wander.uniform(0, 1), close + wander.uniform(0, 1)
            rows.append("%s,%.2f,%.2f,%.2f,%.2f,%d" % (day.isoformat(), close, high, low, close,
                                                      wander.randrange(1000, 900000)))
        day += datetime.timedelta(days=1)
    return ("\n".join(rows) + "\n").encode()


def read_sample(name):
    with open(os.path.join(SAMPLES, name), "rb") as file:
        return file.read()


class WebPage(unittest.TestCase):
    def setUp(self):
        self.server = StaticServer(SITE)
        self.addCleanup(self.server.stop)
        try:
            self.browser = Browser()
        except BrowserUnavailable as reason:
            self.skipTest(str(reason))
        self.addCleanup(self.browser.close)

    # ---- helpers
    def open_page(self, query=""):
        self.browser.open(self.server.url + "index.html" + query)
        self.browser.wait_for("document.getElementById('screen-text') && "
                              "document.getElementById('screen-text').textContent.includes('V I S T R E L')",
                              timeout=30, what="the title box")
        self.browser.wait_until_idle()

    def keys(self, script):
        self.browser.type(script)
        return self.browser.screen_text()

    def row(self, number):
        return self.browser.screen_text().split("\n")[number - 1]

    def page_file(self, path):
        """A file of the page's file system as bytes, or None."""
        encoded = self.browser.evaluate(
            "(() => { try { const b = Module.FS.readFile(%r); let s = '';"
            " for (const x of b) s += String.fromCharCode(x); return btoa(s); } catch (e) { return null; } })()" % path)
        return None if encoded is None else __import__("base64").b64decode(encoded)

    def stored_file(self, path):
        """A file as the browser's storage holds it, or None."""
        encoded = self.browser.evaluate(
            "new Promise((resolve, reject) => { const r = indexedDB.open('vsl-files', 1);"
            " r.onerror = () => reject(r.error); r.onsuccess = () => {"
            " const get = r.result.transaction('files').objectStore('files').get(%r);"
            " get.onsuccess = () => { const b = get.result; r.result.close();"
            " if (b === undefined) { resolve(null); return; } let s = '';"
            " for (const x of b) s += String.fromCharCode(x); resolve(btoa(s)); }; }; })" % path)
        return None if encoded is None else __import__("base64").b64decode(encoded)

    def add_file(self, name, content):
        folder = tempfile.mkdtemp(prefix="vsl-upload-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(content)
        document = self.browser.call("DOM.getDocument")["root"]["nodeId"]
        node = self.browser.call("DOM.querySelector", {"nodeId": document, "selector": "#add-files"})["nodeId"]
        self.browser.evaluate("document.getElementById('notice').textContent = ''")
        self.browser.call("DOM.setFileInputFiles", {"files": [path], "nodeId": node})
        return self.browser.wait_for("document.getElementById('notice').textContent", what="the notice of " + name)

    # ---- tests
    def test_title_setup_and_chart_match_the_native_picture(self):
        started = time.monotonic()
        self.open_page()
        title_ms = self.browser.evaluate("VslPage.state.firstPictureAt")
        print("title box %.0f ms after the page load started (%.2f s with the test's waits); %s" %
              (title_ms, time.monotonic() - started, self.browser.version))
        self.assertLess(title_ms, 3000)
        text = self.browser.screen_text()
        self.assertIn("Technical Charting Program", text)
        self.assertIn("Strike any key to continue...", text)

        text = self.keys(" ")
        self.assertIn("Stock Ticker Symbol --------------  GOOG", text)
        self.assertIn("Data file path -------------------  DATA\\", text)

        self.keys("{F10}")
        self.assertEqual(self.row(3)[:30], "GOOG  03/13/08 to 10/14/08    ")
        shown = indices_of(self.browser.canvas_rgb())
        native = native_pixels(" {F10}")
        self.assertEqual(len(shown), 640 * 350)
        differing = [k for k in range(len(native)) if shown[k] != native[k]]
        self.assertEqual(differing[:5], [], "%d pixels differ; first at x=%s y=%s" % (
            len(differing), differing[0] % 640 if differing else "", differing[0] // 640 if differing else ""))

    def test_study_readout_function_key_and_alt_key(self):
        self.open_page()
        text = self.keys(" {F3}")
        self.assertIn("Files Matching DATA\\*.VSL", text)
        self.assertIn("GOOG", text)
        self.assertIn("MSFT", text)
        self.keys("{Esc}{F10}TR14{Enter}{Esc}D")
        self.assertEqual(self.row(1).split(), ["Date:", "10/14/08", "Close=", "362.71", "Tech", "=", "40.74401"])
        self.assertIn("Open= 393.53", self.row(2))
        self.keys("{Esc}T{Alt-B}")
        self.assertIn("Enter a name for saving this screen: GOOG", self.row(1))
        self.keys("{Enter}")
        self.assertTrue(self.row(1).startswith("Avg  EMA  DMA"))
        for strip in range(1, 5):
            name = "/vsl/GOOG%d.pic" % strip
            picture = self.page_file(name)
            self.assertIsNotNone(picture, name)
            self.assertGreater(len(picture), 1000)
            self.assertEqual(self.stored_file(name), picture, name + " in the browser's storage")

    def test_switch_to_data_entry_and_back_and_the_edit_survives_a_reload(self):
        self.open_page()
        self.browser.evaluate("window.sameDocument = true")
        text = self.keys(" {F2}D")
        self.assertIn("Lodemar - Data Entry Program", text)
        self.assertEqual(self.browser.evaluate("VslPage.state.program"), "lodemar")
        self.keys("goog{Enter}{Down}{Right}{Right}{Right}400")
        self.assertIn("10/14/08  393.53     394.5      357        400", self.browser.screen_text())
        text = self.keys("{Esc}{Esc}")
        self.assertIn("Hit <Return> to go to Vistrel", text)
        text = self.keys("{Enter}")
        self.assertIn("V I S T R E L", text)
        self.assertEqual(self.browser.evaluate("VslPage.state.program"), "vistrel")
        self.assertTrue(self.browser.evaluate("window.sameDocument === true"), "the page was not reloaded")
        self.keys(" {F10}D")
        self.assertEqual(self.row(1).split()[:4], ["Date:", "10/14/08", "Close=", "400"])

        self.browser.call("Page.reload")
        time.sleep(0.2)
        self.browser.wait_for("typeof VslPage !== 'undefined' && "
                              "document.getElementById('screen-text').textContent.includes('V I S T R E L')",
                              what="the title box after the reload")
        self.assertFalse(self.browser.evaluate("window.sameDocument === true"))
        self.browser.wait_until_idle()
        self.keys(" {F10}D")
        self.assertEqual(self.row(1).split()[:4], ["Date:", "10/14/08", "Close=", "400"])

    def test_added_files_refused_or_taken(self):
        self.open_page()
        # A CSV price history becomes the same price file as the import tool makes of it.
        notice = self.add_file("msftcopy.csv", read_sample("msft.csv"))
        self.assertIn("added as DATA\\MSFTCOPY.VSL, ", notice)
        self.assertEqual(self.page_file("/vsl/DATA/MSFTCOPY.VSL"), read_sample("MSFT.VSL"))
        self.assertEqual(self.stored_file("/vsl/DATA/MSFTCOPY.VSL"), read_sample("MSFT.VSL"))
        # Text that is not a price file is refused in the programs' words; nothing is written.
        for name, content, refusal in [
                ("NOTES.VSL", b"Buy low, sell high.\nRemember the milk.\n", "This file was not in good order:"),
                ("notes.csv", b"Buy low, sell high.\n", "This file was not in good order: line 1:"),
                ("EMPTY.VSL", b"", "Sorry, that file cannot be read."),
                ("notes.txt2", b"x", "Sorry, that is not the name of a price file.")]:
            notice = self.add_file(name, content)
            self.assertIn(name + ": " + refusal, notice)
            ticker = name.split(".")[0].upper()
            self.assertEqual(self.browser.evaluate("VslStorage.files().filter(f => f.includes(%r))" % ticker), [])
            self.assertIsNone(self.stored_file("/vsl/DATA/%s.VSL" % ticker))

    def test_a_save_into_a_full_storage_fails_and_keeps_the_old_file(self):
        # The browser holds this origin to a quota from its first use (it takes no change
        # later, and counts what is stored only some time after): room for the samples
        # (29 kB), not for a price file of 150 kB even on its own.
        origin = self.server.url.rstrip("/")
        self.browser.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 100000})
        self.open_page()
        self.assertEqual(self.stored_file("/vsl/DATA/GOOG.VSL"), read_sample("GOOG.VSL"))
        notice = self.add_file("goog.csv", long_history_csv(5800))
        self.assertIn("goog.csv: Sorry, the file could not be saved: the browser's storage is full", notice)
        self.assertEqual(self.page_file("/vsl/DATA/GOOG.VSL"), read_sample("GOOG.VSL"))
        self.assertEqual(self.stored_file("/vsl/DATA/GOOG.VSL"), read_sample("GOOG.VSL"))
        self.assertEqual(self.browser.evaluate("Module.FS.readdir('/vsl/DATA').filter(n => n.includes('.tmp'))"), [])
        # The program still charts the old file.
        self.keys(" {F10}")
        self.assertEqual(self.row(3)[:30], "GOOG  03/13/08 to 10/14/08    ")

def main():
    global SITE, NATIVE_VISTREL, SAMPLES
    SITE, NATIVE_VISTREL, SAMPLES = sys.argv[1:4]
    names = sys.argv[4:]
    loader = unittest.defaultTestLoader
    suite = loader.loadTestsFromNames(names, sys.modules[__name__]) if names else loader.loadTestsFromTestCase(WebPage)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped and len(result.skipped) == result.testsRun:
        print("skipped: " + result.skipped[0][1])
        sys.exit(77)


if __name__ == "__main__":
    main()
