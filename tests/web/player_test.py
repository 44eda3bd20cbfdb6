#!/usr/bin/env python3
"""The web page of tessary-convert played in headless Chromium.

Usage: player_test.py TESSARY_CONVERT MAKE_PUZZLE ARTIFACTS

Exports a 15 x 15 puzzle to HTML, then types its answers through the keys,
checks, reveals, reloads, pauses, pencils and clears as a solver would;
checks that the page fetched nothing and logged no error, that the clues
show their curly quotes and dashes, that dark mode gives a dark page and
that it prints on one page. Screenshots (desktop and phone, light and dark)
and the printed page go to ARTIFACTS.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.wait import WebDriverWait
except ImportError:
    sys.exit("player_test.py: python3-selenium is missing (scripts/deps test installs it)")

CONVERT, MAKE_PUZZLE, ARTIFACTS = sys.argv[1:4]
WORK = tempfile.mkdtemp(prefix="tessary-web-")
PUZZLE = os.path.join(WORK, "SUNDAY.txt")
PAGE = os.path.join(WORK, "sunday.html")
URL = "file://" + PAGE

GRID = subprocess.run([MAKE_PUZZLE, PUZZLE], check=True, capture_output=True,
                      text=True).stdout.split()
N = len(GRID)
subprocess.run([CONVERT, "export", PUZZLE, PAGE], check=True, capture_output=True)
SOURCE = open(PAGE, encoding="utf-8").read()


def across_answers():
    """The across answers in clue order, with the squares of each."""
    out = []
    for r in range(N):
        c = 0
        while c < N:
            if GRID[r][c] == "$":
                c += 1
                continue
            start = c
            while c < N and GRID[r][c] != "$":
                c += 1
            if c - start > 1:
                out.append(("".join(GRID[r][start:c]), [(r, k) for k in range(start, c)]))
    return out


ACROSS = across_answers()


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for arg in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--window-size=1280,900",
                "--user-data-dir=" + profile):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


class Player(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(ARTIFACTS, exist_ok=True)
        cls.profile = tempfile.mkdtemp(prefix="profile-", dir=WORK)
        cls.driver = browser(cls.profile)
        cls.driver.execute_cdp_cmd("Network.enable", {})
        cls.driver.get(URL)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(WORK, ignore_errors=True)

    # ---- helpers ----

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def keys(self, keys):
        """Types `keys`; a tuple (MODIFIER, KEY) is the two held together."""
        # Keys go where the focus is: a click's focusing must have happened.
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.activeElement.id") == "typing")
        chain = ActionChains(self.driver)
        if isinstance(keys, tuple):
            chain.key_down(keys[0]).send_keys(keys[1]).key_up(keys[0])
        else:
            chain.send_keys(keys)
        chain.perform()

    def square(self, r, c):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-row="{r}"][data-col="{c}"]')

    def letters(self):
        return self.js("""return Array.from(document.querySelectorAll('[data-row]'),
                            e => e.querySelector('.letter').textContent);""")

    def wrong_squares(self):
        return self.js("""return Array.from(document.querySelectorAll('[data-wrong]'),
                            e => [Number(e.dataset.row), Number(e.dataset.col)]);""")

    def current(self):
        return self.js("""const e = document.querySelector('.cell.current');
                          return [Number(e.dataset.row), Number(e.dataset.col)];""")

    def solved(self):
        return self.js("return document.body.dataset.solved === 'true';")

    def button(self, label):
        return self.driver.find_element(By.XPATH, f'//button[normalize-space()="{label}"]')

    def clue(self, direction, number):
        return self.driver.find_element(
            By.XPATH, f'//h2[.="{direction}"]/following-sibling::ol/li'
                      f'[span[@class="clue-number"]="{number}"]')

    def kept(self):
        """What the page has kept in local storage, less the running timer."""
        text = self.js("return localStorage.getItem(JSON.parse("
                       "document.getElementById('puzzle').textContent).key)")
        kept = json.loads(text) if text else {}
        kept.pop("elapsed", None)
        return kept

    def reload(self):
        # The page writes its progress at once; a loaded browser may still
        # hand a new page the copy from its last commit to disk for a moment
        # (seen under a full test run). Reload until the browser gives back
        # what the page kept, so that a failure below is the page's.
        before = self.kept()
        for _ in range(20):
            self.driver.refresh()
            self.assertEqual(self.js("return document.readyState"), "complete")
            if self.kept() == before:
                return
            time.sleep(0.5)
        self.fail("the browser never gave back the progress the page kept")

    def clear_puzzle(self):
        self.button("Clear Puzzle").click()
        self.driver.switch_to.alert.accept()
        self.assertEqual(self.letters().count(""), len(self.letters()))

    def assert_no_console_errors(self):
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def expected(self):
        return ["" if ch == "$" else ch for row in GRID for ch in row if ch != "$"]

    # ---- the tests, in the order a solver meets them ----

    def test_1_page_shows_the_puzzle(self):
        self.assertEqual(self.driver.title, "Sunday \u201cSpecial\u201d & more \u2014 by the Tessary crew")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "h1").text,
                         "Sunday \u201cSpecial\u201d & more")
        squares = self.js("""return Array.from(document.querySelectorAll('[data-row]'),
                               e => [Number(e.dataset.row), Number(e.dataset.col)]);""")
        self.assertEqual(squares, [[r, c] for r in range(N) for c in range(N) if GRID[r][c] != "$"])
        shown = self.js("""return Array.from(document.querySelectorAll('.clue-list')[0]
                             .querySelectorAll('.clue-text'), e => e.textContent);""")
        self.assertEqual(shown[:6], [
            "\u201cQuoted\u201d clue \u2013 with an en dash",
            "Em dash\u2014then an ellipsis\u2026",
            "</script><script>document.title='broken'</script>",
            "Tom & Jerry's \"cat\" <b>not bold</b> <!-- no comment",
            "@SCRIPT@ and @DATA@ stay as written",
            "Blanks around",
        ])
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".clue-list b")), 0)
        # Screen readers hear the number, the direction, the clue and the letter.
        label = self.square(0, 0).get_attribute("aria-label")
        self.assertIn("Square 1", label)
        self.assertIn("1 Across: \u201cQuoted\u201d clue", label)
        self.assertIn("1 Down:", label)
        self.assertIn("empty", label)
        for label in ("Check Square", "Check Word", "Check Puzzle", "Reveal Square", "Reveal Word",
                      "Reveal Puzzle"):
            self.assertTrue(self.button(label).is_displayed(), label)

    def test_2_answers_hidden_in_the_source(self):
        longest = sorted((a for a, _ in ACROSS), key=len, reverse=True)[:3]
        self.assertEqual(len(longest[0]), N)
        for answer in longest:
            self.assertNotIn(answer.lower(), SOURCE.lower())
        self.assertIn("default-src 'none'", SOURCE)

    def test_3_typing_checking_and_reload(self):
        # Every answer typed in one go from 1 Across: each entry's last
        # letter leads on to the next entry. Two letters typed wrong.
        wrong = [ACROSS[0][1][-1], ACROSS[5][1][1]]
        typed = {}
        for answer, squares in ACROSS:
            for (r, c), letter in zip(squares, answer):
                typed[(r, c)] = "Z" if letter == "Y" else "Y"
                typed[(r, c)] = letter if (r, c) not in wrong else typed[(r, c)]
        self.clue("Across", 1).click()
        self.keys("".join(typed[sq].lower() for _, squares in ACROSS for sq in squares))
        self.assertEqual(self.letters(), [typed[(r, c)] for r in range(N) for c in range(N)
                                          if GRID[r][c] != "$"])
        self.assertFalse(self.solved())
        self.assertEqual(self.wrong_squares(), [])

        self.square(*wrong[1]).click()
        self.button("Check Square").click()
        self.assertEqual(self.wrong_squares(), [list(wrong[1])])
        self.clue("Across", 1).click()
        self.button("Check Word").click()
        self.assertEqual(sorted(self.wrong_squares()), sorted(map(list, wrong)))
        self.button("Check Puzzle").click()
        self.assertEqual(sorted(self.wrong_squares()), sorted(map(list, wrong)))

        self.reload()
        self.assertEqual(self.letters(), [typed[(r, c)] for r in range(N) for c in range(N)
                                          if GRID[r][c] != "$"])
        self.assertEqual(sorted(self.wrong_squares()), sorted(map(list, wrong)))

        # A marked letter stays marked until it is changed.
        r, c = wrong[0]
        self.square(r, c).click()
        self.keys(typed[(r, c)].lower())
        self.assertIn([r, c], self.wrong_squares())
        self.square(r, c).click()
        self.keys(GRID[r][c].lower())
        self.assertEqual(self.wrong_squares(), [list(wrong[1])])
        self.assertFalse(self.solved())

        self.square(*wrong[1]).click()
        self.button("Reveal Square").click()
        self.assertTrue(self.solved())
        self.assertIn("Solved", self.driver.find_element(By.ID, "message").text)
        self.assertEqual(self.letters(), self.expected())
        self.reload()
        self.assertTrue(self.solved())
        self.assertEqual(self.letters(), self.expected())
        self.assertEqual(self.js("return document.querySelectorAll('.cell.revealed').length"), 1)
        self.assert_no_console_errors()

    def test_4_keys_move_as_solvers_expect(self):
        self.clear_puzzle()
        self.clue("Across", 1).click()
        self.assertEqual(self.current(), [0, 0])
        steps = [
            # keys, the letters of row 0 then, the current square after
            ("ab", "AB", [0, 2]),
            (Keys.BACKSPACE, "A", [0, 1]),           # on an empty square: the one before goes
            (Keys.ARROW_DOWN, "A", [0, 1]),          # across the direction: turns, stays
            ("z", "AZ", [1, 1]),                     # now down
            (Keys.ARROW_UP, "AZ", [0, 1]),
            (" ", "AZ", [0, 1]),                     # space turns to across
            (Keys.ARROW_RIGHT, "AZ", [0, 2]),
            (Keys.ARROW_LEFT, "AZ", [0, 1]),
            (Keys.DELETE, "A", [0, 1]),              # clears, stays
            ("q" + Keys.BACKSPACE, "A", [0, 1]),      # typed, then cleared with the cursor back
            (Keys.TAB, "A", [1, 0]),                 # 1 Across to the next across entry, row 1
            ((Keys.SHIFT, Keys.TAB), "A", [0, 1]),  # back to 1 Across, its first empty square
        ]
        for keys, row0, square in steps:
            self.keys(keys)
            got = "".join(self.letters()[:N])
            self.assertEqual((got, self.current()), (row0, square), repr(keys))
        # A second click on the current square changes direction.
        self.square(0, 1).click()
        self.keys("k")
        self.assertEqual(self.current(), [1, 1])
        self.assertEqual(self.letters()[1], "K")

    def test_5_reveal_word_and_puzzle(self):
        self.clear_puzzle()
        answer, squares = ACROSS[2]
        self.clue("Across", self.js("return Number(document.querySelectorAll('.clue-list')[0]"
                                    ".querySelectorAll('.clue-number')[2].textContent)")).click()
        self.button("Reveal Word").click()
        shown = [self.square(*sq).find_element(By.CLASS_NAME, "letter").text for sq in squares]
        self.assertEqual("".join(shown), answer)
        self.assertEqual(self.letters().count(""), len(self.letters()) - len(answer))
        self.assertFalse(self.solved())
        self.button("Reveal Puzzle").click()
        self.assertEqual(self.letters(), self.expected())
        self.assertTrue(self.solved())

    def test_6_pencil_pause_and_progress_kept(self):
        self.clear_puzzle()
        self.assertFalse(self.solved())
        self.clue("Across", 1).click()
        self.button("Pencil").click()
        self.assertEqual(self.button("Pencil").get_attribute("aria-pressed"), "true")
        self.keys("xy")
        self.button("Pencil").click()
        self.keys("w")
        self.assertEqual(self.letters()[:3], ["X", "Y", "W"])
        self.button("Pause").click()
        self.assertTrue(self.driver.find_element(By.ID, "cover").is_displayed())
        self.assertIn("stopped", self.driver.find_element(By.ID, "timer").get_attribute("class"))
        self.button("Resume").click()
        self.assertFalse(self.driver.find_element(By.ID, "cover").is_displayed())
        saved = json.loads(self.js("return localStorage.getItem(JSON.parse("
                                   "document.getElementById('puzzle').textContent).key)"))
        self.assertIsInstance(saved["elapsed"], int)
        self.assertEqual(saved["letters"][:3], ["X", "Y", "W"])
        self.reload()
        self.assertEqual(self.letters()[:3], ["X", "Y", "W"])
        pencilled = self.js("""return Array.from(document.querySelectorAll('[data-row]'))
                                 .slice(0, 3).map(e => e.classList.contains('pencil'));""")
        self.assertEqual(pencilled, [True, True, False])
        timer = self.driver.find_element(By.ID, "timer").text
        minutes, seconds = timer.split(":")
        self.assertGreaterEqual(int(minutes) * 60 + int(seconds), saved["elapsed"])

    def test_7_nothing_fetched_and_no_errors(self):
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length"), 0)
        asked = set()
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            # The browser's own pages (its new tab) ask for theirs.
            if (message["method"] == "Network.requestWillBeSent" and
                    message["params"].get("documentURL", "").startswith("file:")):
                asked.add(message["params"]["request"]["url"])
        self.assertEqual(asked, {URL})
        self.assert_no_console_errors()

    def test_8_colours_screens_and_print(self):
        self.clear_puzzle()
        self.clue("Across", 1).click()
        answer, _ = ACROSS[0]
        self.keys(answer[:-3].lower())
        self.button("Pencil").click()
        self.keys(ACROSS[1][0][:4].lower())
        self.button("Pencil").click()
        self.square(0, 1).click()
        self.keys("q")
        self.button("Check Word").click()
        self.square(*ACROSS[3][1][0]).click()
        self.button("Reveal Word").click()
        self.square(4, 2).click()

        def background():
            rgb = self.js("""const m = getComputedStyle(document.body).backgroundColor
                                .match(/\\d+/g).map(Number);
                             return (0.2126 * m[0] + 0.7152 * m[1] + 0.0722 * m[2]) / 255;""")
            return rgb

        for width, height, mobile, name in ((1280, 900, False, "desktop"),
                                            (390, 844, True, "phone")):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
            for scheme in ("light", "dark"):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                luminance = background()
                if scheme == "dark":
                    self.assertLess(luminance, 0.2)
                else:
                    self.assertGreater(luminance, 0.8)
                shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "captureBeyondViewport": name == "phone"})
                with open(os.path.join(ARTIFACTS, f"web-{name}-{scheme}.png"), "wb") as f:
                    f.write(base64.b64decode(shot["data"]))
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})

        pdf = os.path.join(ARTIFACTS, "web-print.pdf")
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(self.driver.print_page()))
        info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
        self.assertRegex(info, r"\nPages: +1\n")
        text = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                              text=True).stdout
        self.assertIn("\u201cQuoted\u201d clue \u2013 with an en dash", " ".join(text.split()))
        for label in ("Check Puzzle", "Reveal Square", "Pause"):
            self.assertNotIn(label, text)
        subprocess.run(["pdftoppm", "-png", "-r", "100", "-singlefile", pdf,
                        os.path.join(ARTIFACTS, "web-print")], check=True)
        self.assert_no_console_errors()

    def test_9_a_big_puzzle_prints_on_one_page_too(self):
        big_puzzle, big_page = os.path.join(WORK, "BIG.txt"), os.path.join(WORK, "big.html")
        subprocess.run([MAKE_PUZZLE, big_puzzle, "21"], check=True, capture_output=True)
        subprocess.run([CONVERT, "export", big_puzzle, big_page], check=True, capture_output=True)
        self.driver.get("file://" + big_page)
        self.button("Reveal Puzzle").click()
        self.assertTrue(self.solved())
        pdf = os.path.join(ARTIFACTS, "web-print-21.pdf")
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(self.driver.print_page()))
        info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
        self.assertRegex(info, r"\nPages: +1\n")
        text = " ".join(subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                                       text=True).stdout.split())
        self.assertIn("Clue number 82", text)  # the last down clue
        subprocess.run(["pdftoppm", "-png", "-r", "100", "-singlefile", pdf,
                        os.path.join(ARTIFACTS, "web-print-21")], check=True)
        self.assert_no_console_errors()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
