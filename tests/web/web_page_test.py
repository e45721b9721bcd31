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

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_session import Browser, BrowserUnavailable, StaticServer  # noqa: E402

SITE = NATIVE_VISTREL = SAMPLES = None
SETTINGS = b'15,1,0,"DATA\\","GOOG","","",".VSL",1\r\n'
# The standard 16 colours, as the display shows colour indices 0-15.
COLOURS = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def native_run(keys, files):
    """Runs the native headless program on the same files as the page's first visit;
    returns the bytes of `files` (names in its folder) it wrote."""
    folder = tempfile.mkdtemp(prefix="vsl-native-")
    try:
        os.mkdir(os.path.join(folder, "DATA"))
        for name in os.listdir(SAMPLES):
            if name.endswith(".VSL"):
                shutil.copy(os.path.join(SAMPLES, name), os.path.join(folder, "DATA", name))
        with open(os.path.join(folder, "vistrel.cfg"), "wb") as settings:
            settings.write(SETTINGS)
        environment = {k: v for k, v in os.environ.items() if k != "VISTREL"}
        subprocess.run([NATIVE_VISTREL, "--frontend=headless", "--printer", "raw:printed", "--keys", keys],
                       cwd=folder, env=environment, check=True, timeout=120)
        written = []
        for name in files:
            with open(os.path.join(folder, name), "rb") as file:
                written.append(file.read())
        return written
    finally:
        shutil.rmtree(folder)


def native_pixels(keys):
    """The native headless program's picture of the same key script on the same files."""
    return native_run(keys + "{pixels px.bin}", ["px.bin"])[0]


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


def png_rgb(data):
    """The pixels of a PNG (8-bit RGB or RGBA, or a 4- or 8-bit palette) as (width,
    height, three bytes a pixel)."""
    import struct
    import zlib
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, chunks, idat = 8, {}, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IDAT":
            idat += body
        chunks.setdefault(kind, body)
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (colour in (2, 6) and depth == 8) or (colour == 3 and depth in (4, 8)), "unexpected PNG form"
    palette = chunks.get(b"PLTE", b"")
    step = {2: 3, 6: 4, 3: 1}[colour]
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8 if colour == 3 else width * step
    previous = bytearray(stride)
    rgb = bytearray()
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        for x in range(width):
            if colour != 3:
                rgb += line[x * step:x * step + 3]
            else:
                index = line[x] if depth == 8 else (line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15
                rgb += palette[3 * index:3 * index + 3]
        previous = line
    return width, height, bytes(rgb)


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
        return self.browser.evaluate_bytes("(() => { try { return Module.FS.readFile(%r); } catch (e) { return null; } })()"
                                           % path)

    def stored_file(self, path):
        """A file as the browser's storage holds it, or None."""
        return self.browser.evaluate_bytes(
            "new Promise((resolve, reject) => { const r = indexedDB.open('vsl-files');"
            " r.onerror = () => reject(r.error); r.onsuccess = () => {"
            " const get = r.result.transaction('files').objectStore('files').get(%r);"
            " get.onsuccess = () => { r.result.close(); resolve(get.result === undefined ? null : get.result); }; }; })"
            % path)

    def store_as_another_tab(self, path, content):
        """Saves a file into the browser's storage as another tab of the page would."""
        import base64
        self.browser.evaluate(
            "new Promise((resolve, reject) => { const r = indexedDB.open('vsl-files'); r.onsuccess = () => {"
            " const tx = r.result.transaction(['files', 'versions'], 'readwrite');"
            " const versions = tx.objectStore('versions'); const now = versions.get(%r);"
            " now.onsuccess = () => { versions.put((now.result || 0) + 1, %r);"
            "   tx.objectStore('files').put(Uint8Array.from(atob(%r), (c) => c.charCodeAt(0)), %r); };"
            " tx.oncomplete = () => { r.result.close(); resolve(true); }; tx.onerror = () => reject(tx.error); }; })"
            % (path, path, base64.b64encode(content).decode(), path))

    def add_files(self, files, answers=()):
        """Chooses files (name, content) in the add-file button at once, answering the
        questions the page asks with `answers` in turn ("Merge", "Replace", "Cancel");
        returns the page's list of how each file went, once it has a line for each."""
        folder = tempfile.mkdtemp(prefix="vsl-upload-")
        self.addCleanup(shutil.rmtree, folder)
        paths = []
        for name, content in files:
            paths.append(os.path.join(folder, name))
            with open(paths[-1], "wb") as file:
                file.write(content)
        document = self.browser.call("DOM.getDocument")["root"]["nodeId"]
        node = self.browser.call("DOM.querySelector", {"nodeId": document, "selector": "#add-files"})["nodeId"]
        self.browser.call("DOM.setFileInputFiles", {"files": paths, "nodeId": node})
        self.questions = []
        for answer in answers:
            self.questions.append(self.browser.wait_for(
                "(() => { const q = document.getElementById('add-question');"
                " return q.hidden ? null : document.getElementById('add-question-text').textContent; })()",
                what="the question before " + answer))
            choice = {"Merge": 0, "Replace": 1, "Cancel": 2}[answer]
            self.click("#add-question button[data-choice='%d']" % choice)
        return self.added_lines(len(files))

    def added_lines(self, count):
        return self.browser.wait_for(
            "(() => { const lines = [...document.querySelectorAll('#added-files li')].map(li => li.textContent);"
            " return lines.length >= %d ? lines : null; })()" % count, what="%d lines of added files" % count)

    def add_file(self, name, content):
        return self.add_files([(name, content)])[0]

    def click(self, selector):
        """A real click of the mouse in the middle of an element; then until the program waits."""
        x, y = self.browser.evaluate(
            "(() => { const r = document.querySelector(%r).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        self.browser.wait_until_idle()

    # ---- tests
    def screen_point(self, x, y):
        """The page point over pixel (x, y) of the 640 x 350 screen (its middle)."""
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.x + (%d + 0.5) * r.width / 640, r.y + (%d + 0.5) * r.height / 350]; })()" % (x, y))

    def test_a_click_on_a_bar_and_the_wheel_give_what_the_native_program_gives(self):
        self.open_page()
        self.keys(" {F10}")
        x, y = self.screen_point(400, 140)
        self.browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        self.browser.wait_until_idle()
        shown = indices_of(self.browser.canvas_rgb())
        self.assertEqual(shown, native_pixels(" {F10}{click 400 140}"), "the data cursor on the bar clicked")
        self.assertTrue(self.row(1).split()[0] == "Date:")
        self.keys("{Esc}")
        self.browser.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100})
        self.browser.wait_until_idle()
        self.assertEqual(indices_of(self.browser.canvas_rgb()), native_pixels(" {F10}{click 400 140}{Esc}+"),
                         "zoomed in by the wheel")

    def test_title_setup_and_chart_match_the_native_picture(self):
        started = time.monotonic()
        self.open_page()
        title_ms = self.browser.evaluate("VslPage.state.firstPictureAt")
        print("title box %.0f ms after the page load started (%.2f s with the test's waits); %s" %
              (title_ms, time.monotonic() - started, self.browser.version))
        self.assertLess(title_ms, 2000)
        text = self.browser.screen_text()
        self.assertIn("Technical Charting Program", text)
        self.assertIn("Strike any key to continue...", text)

        text = self.keys(" ")
        self.assertIn("Stock Ticker Symbol --------------  GOOG", text)
        self.assertIn("Data file path -------------------  DATA\\", text)
        # The field's cursor blinks while the program waits: the canvas is drawn again
        # every quarter of a second with nothing typed.
        drawn = self.browser.evaluate("VslPage.state.pictures")
        time.sleep(1.1)
        self.assertGreaterEqual(self.browser.evaluate("VslPage.state.pictures") - drawn, 3)
        # The screen fills the window at the display's 4:3 shape.
        width, height = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect(); return [r.width, r.height]; })()")
        self.assertGreater(width, 640)
        self.assertAlmostEqual(width / height, 4 / 3, delta=0.01)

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
        # The Esc button under the screen is the Esc key.
        self.click("#keys button[data-key=Escape]")
        self.assertIn("Stock Ticker Symbol --------------  GOOG", self.browser.screen_text())
        self.keys("{F10}TR14{Enter}{Esc}D")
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

    def downloaded(self, name):
        """The bytes of a download the page offers (a picture is made a moment later)."""
        self.browser.wait_for("VslPage.state.downloads.some(d => d.name === %r)" % name, timeout=10,
                              what="the download %s among %s" % (
                                  name, self.browser.evaluate("VslPage.state.downloads.map(d => d.name)")))
        return self.browser.evaluate_bytes(
            "VslPage.state.downloads.find(d => d.name === %r).blob.arrayBuffer().then(a => new Uint8Array(a))" % name)

    def test_printed_pages_are_downloads(self):
        self.open_page()
        self.keys(" {F10}PS")
        width, height, rgb = png_rgb(self.downloaded("print-0001-001.png"))
        self.assertEqual((width, height), (640, 350))
        native_width, native_height, native_rgb = png_rgb(native_run(" {F10}PS", ["printed-dump-1.png"])[0])
        self.assertEqual((native_width, native_height), (640, 350))
        # Below the first text row, which holds the time of day of each run.
        below_title = 640 * 14 * 3
        self.assertEqual(rgb[below_title:], native_rgb[below_title:], "the dump is the native printer's picture")
        self.assertNotEqual(rgb[:below_title], bytes(below_title), "the title row is printed")
        self.keys("DF")
        listing = self.downloaded("print-0001-002.txt")
        lines = listing.decode().split("\n")
        self.assertEqual(lines[0].split(), ["Date", "Open", "High", "Low", "Close", "Vol.", "Op.Int."])
        self.assertEqual(lines[1].split(), ["10/14/08", "393.53", "394.5", "357", "362.71", "7784800", "0"])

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
        # Any file of the data folder can be had back as a download.
        self.browser.evaluate("document.getElementById('files').focus()")
        self.assertIn("DATA/MSFTCOPY.VSL", self.browser.evaluate("[...document.getElementById('files').options].map(o => o.text)"))
        self.browser.evaluate("document.getElementById('files').value = '/vsl/DATA/MSFTCOPY.VSL'")
        self.click("#download")
        self.assertEqual(self.downloaded("MSFTCOPY.VSL"), read_sample("MSFT.VSL"))
        # Text that is not a price file is refused in the programs' words; nothing is written.
        for name, content, refusal in [
                ("NOTES.VSL", b"Buy low, sell high.\nRemember the milk.\n", "This file was not in good order:"),
                ("notes.csv", b"Buy low, sell high.\n", "This file was not in good order: No date column in line 1."),
                ("EMPTY.VSL", b"", "Sorry, that file cannot be read."),
                ("notes.txt2", b"x", "Sorry, that is not the name of a price file."),
                ("QUOTES.DAT", b"x" * 48, "Sorry, only price files of 26-byte records (like .VSL) and CSV files")]:
            notice = self.add_file(name, content)
            self.assertIn(name + ": " + refusal, notice)
            ticker = name.split(".")[0].upper()
            self.assertEqual(self.browser.evaluate("VslStorage.files().filter(f => f.includes(%r))" % ticker), [])
            self.assertIsNone(self.stored_file("/vsl/DATA/%s.VSL" % ticker))

    def test_adding_asks_before_an_existing_file_and_lists_every_file(self):
        self.open_page()
        sample = read_sample("GOOG.VSL")
        days = len(sample) // 26
        later = b"Date,Open,High,Low,Close,Volume\n" + b"".join(
            b"2008-10-%d,1,2,1,2,100\n" % day for day in (15, 16, 17))
        # Every file of one choice is listed, the refused ones with their reasons; the
        # file there already is kept as it was when the answer is Cancel.
        lines = self.add_files([("goog.csv", later), ("..csv", later), ("notes.csv", b"Buy low.\n"),
                                ("msftcopy.csv", read_sample("msft.csv"))], answers=["Cancel"])
        self.assertEqual(self.questions, ["goog.csv: DATA\\GOOG.VSL exists (%d days). Merge, Replace or Cancel?" % days])
        self.assertEqual(lines[:3], ["goog.csv: not added; DATA\\GOOG.VSL is as it was.",
                                     "..csv: Sorry, that is not the name of a price file.",
                                     "notes.csv: This file was not in good order: No date column in line 1."])
        self.assertTrue(lines[3].startswith("msftcopy.csv: added as DATA\\MSFTCOPY.VSL, "), lines[3])
        self.assertEqual(self.page_file("/vsl/DATA/GOOG.VSL"), sample)
        self.assertEqual(self.stored_file("/vsl/DATA/GOOG.VSL"), sample)
        # Merge keeps the old days and adds the new ones; Replace puts the new file in place.
        self.assertEqual(self.add_files([("goog.csv", later)], answers=["Merge"]),
                         ["goog.csv: merged into DATA\\GOOG.VSL, now %d days." % (days + 3)])
        self.assertEqual(self.page_file("/vsl/DATA/GOOG.VSL")[:len(sample)], sample)
        self.assertEqual(self.add_files([("goog.csv", later)], answers=["Replace"]),
                         ["goog.csv: added as DATA\\GOOG.VSL in place of the old one, 3 days."])
        # A file too large for its reader is refused before the browser reads a byte of it.
        self.browser.evaluate("window.reads = 0; const read = Blob.prototype.arrayBuffer;"
                              " Blob.prototype.arrayBuffer = function () { window.reads += 1; return read.call(this); }")
        self.assertEqual(self.add_file("BIG.VSL", b"\0" * (4 * 65536 * 26 + 26)),
                         "BIG.VSL: Sorry, that file is too large (more than 6656 KB).")
        self.assertEqual(self.browser.evaluate("window.reads"), 0)
        # What was reported added is there after a reload.
        self.browser.call("Page.reload")
        time.sleep(0.2)
        self.browser.wait_for("typeof VslPage !== 'undefined' && "
                              "document.getElementById('screen-text').textContent.includes('V I S T R E L')",
                              what="the title box after the reload")
        self.assertEqual(len(self.page_file("/vsl/DATA/GOOG.VSL")), 3 * 26)
        self.assertEqual(self.page_file("/vsl/DATA/MSFTCOPY.VSL"), read_sample("MSFT.VSL"))
        self.assertIsNone(self.page_file("/vsl/DATA/BIG.VSL"))

    def test_another_tabs_save_is_read_and_a_save_over_it_refused(self):
        self.open_page()
        sample = read_sample("GOOG.VSL")
        shorter = sample[:100 * 26]
        # The data entry program has read GOOG when another tab saves it: the edit here
        # is refused, and the other tab's file stays as it stored it.
        self.keys(" {F2}D")
        self.keys("goog{Enter}")
        self.store_as_another_tab("/vsl/DATA/GOOG.VSL", shorter)
        self.keys("{Down}{Right}{Right}{Right}400")
        text = self.keys("{Esc}")
        # The refusal's words, as the save's message box wraps them.
        self.assertIn("GOOG.VSL was changed in another tab:", text)
        self.assertIn(" not saved. ", text)
        self.assertEqual(self.stored_file("/vsl/DATA/GOOG.VSL"), shorter)
        # The file opened next is the stored one.
        self.assertEqual(self.page_file("/vsl/DATA/GOOG.VSL"), shorter)
        self.keys("{F10}")
        self.assertIn("Hit <Return> to go to Vistrel", self.keys("{Esc}"))
        self.keys("{Enter}")
        self.store_as_another_tab("/vsl/DATA/GOOG.VSL", sample[:50 * 26])
        self.keys(" {F10}D")
        self.assertNotEqual(self.row(3)[:30], "GOOG  03/13/08 to 10/14/08    ")
        self.assertEqual(self.page_file("/vsl/DATA/GOOG.VSL"), sample[:50 * 26])
        # What this tab saves after reading the stored file is saved.
        self.keys("{Esc}{Esc}{F2}D")
        self.keys("goog{Enter}{Down}{Right}{Right}{Right}400")
        self.keys("{Esc}")
        stored = self.stored_file("/vsl/DATA/GOOG.VSL")
        self.assertEqual(len(stored), 50 * 26)
        self.assertNotEqual(stored, sample[:50 * 26])

    def test_a_save_into_a_full_storage_fails_and_keeps_the_old_file(self):
        # The browser holds this origin to a quota from its first use (it takes no change
        # later, and counts what is stored only some time after): room for the samples
        # (29 kB), not for a price file of 150 kB even on its own.
        origin = self.server.url.rstrip("/")
        self.browser.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 100000})
        self.open_page()
        self.assertEqual(self.stored_file("/vsl/DATA/GOOG.VSL"), read_sample("GOOG.VSL"))
        notice = self.add_files([("goog.csv", long_history_csv(5800))], answers=["Replace"])[0]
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
