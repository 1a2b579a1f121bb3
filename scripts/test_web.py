#!/usr/bin/env python3
"""The browser build's test (`make test-web`).

1. node: the headless mode of the web build gives the same summary as the native build for the
   same seed (wall time aside).
2. headless Chromium at a phone's size (390x844, touch): the page loads, a tap starts the game,
   the home page shows (its pixels are not a black canvas), a scripted tap sequence reaches a
   fight, and the profile written in the browser's storage survives a reload.

Prints timings: page load to first frame, and the frame time of a real fight in the page.
Binds only to 127.0.0.1. Usage: test_web.py NATIVE_BUILD_DIR [DIST_DIR]
"""
import base64
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import struct
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import web_serve  # noqa: E402

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
WALL_KEYS = {"wall_seconds"}


def fail(message):
    print(f"test-web: FAIL: {message}")
    sys.exit(1)


# --- 1. the headless mode in node --------------------------------------------------------------

def headless_summary(command, cwd=None):
    out = subprocess.run(command, capture_output=True, text=True, timeout=600, cwd=cwd)
    if out.returncode != 0:
        fail(f"{' '.join(command)} exited {out.returncode}: {out.stderr.strip()[-400:]}")
    lines = [line for line in out.stdout.splitlines() if line.startswith("{")]
    if not lines:
        fail(f"{' '.join(command)} printed no summary")
    summary = json.loads(lines[-1])
    return {k: v for k, v in summary.items() if k not in WALL_KEYS}, summary


def check_node(native, dist):
    args = ["--headless", "--level", "1", "--autoplay", "--seed", "7", "--seconds", "30"]
    native_summary, _ = headless_summary([os.path.join(os.path.abspath(native), "torvik")] + args)
    node = shutil.which("node") or "node"
    # node finds torvik.data in the folder it runs in.
    web_summary, raw = headless_summary([node, "--no-experimental-fetch", "torvik.js"] + args,
                                        cwd=dist)
    if native_summary != web_summary:
        diff = {k: (native_summary.get(k), web_summary.get(k))
                for k in set(native_summary) | set(web_summary)
                if native_summary.get(k) != web_summary.get(k)}
        fail(f"node's summary differs from the native one: {diff}")
    print(f"test-web: node headless level 1 matches native ({raw['frames']} frames, "
          f"{raw['wall_seconds']} s of wall time)")


# --- 2. the page in headless Chromium, over the DevTools protocol on a pipe -------------------

class Browser:
    """Chromium with --remote-debugging-pipe: JSON messages split by NUL on fds 3 and 4."""

    def __init__(self, profile_dir):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            fail("chromium is not installed (WITH_WEB=1 scripts/deps.sh installs it)")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        os.set_inheritable(to_child_r, True)
        os.set_inheritable(from_child_w, True)

        def wire():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        self._proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--remote-debugging-pipe",
             "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
             "--no-default-browser-check", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--autoplay-policy=user-gesture-required",
             f"--user-data-dir={profile_dir}", "--window-size=390,844", "about:blank"],
            preexec_fn=wire, close_fds=False, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self._next = 0
        self._buffer = b""
        self._events = []
        self.session = None

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.time() > deadline:
                raise TimeoutError("no answer from chromium")
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def send(self, method, params=None, session=True, timeout=60):
        self._next += 1
        msg = {"id": self._next, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self._to_child, json.dumps(msg).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._events.append(reply)

    def open_page(self):
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride", PHONE)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def eval(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.eval(expression):
                    return
            except RuntimeError:
                pass  # the page is between two documents (a reload)
            time.sleep(0.1)
        fail(f"timed out waiting for {what}")

    def tap(self, x, y):
        point = [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.08)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        raw = base64.b64decode(data)
        with open(path, "wb") as f:
            f.write(raw)
        return raw

    def console_lines(self):
        lines = []
        for e in self._events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", "")) for a in e["params"]["args"]))
            if e.get("method") == "Runtime.exceptionThrown":
                details = e["params"]["exceptionDetails"]
                lines.append(str(details.get("exception", {}).get("description")
                                 or details.get("text")))
        return lines

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()


def png_stats(raw):
    """(distinct colours sampled, share of near-black pixels) of an 8-bit RGB(A) PNG."""
    pos = 8
    width = height = 0
    channels = 4
    idat = b""
    while pos < len(raw):
        length, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}.get(colour, 0)
            if depth != 8 or not channels:
                fail("unexpected screenshot format")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    data = zlib.decompress(idat)
    stride = width * channels
    rows = []
    prev = bytearray(stride)
    i = 0
    for _ in range(height):
        f = data[i]
        line = bytearray(data[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    colours = set()
    dark = total = 0
    for y in range(0, height, 7):
        row = rows[y]
        for x in range(0, width, 7):
            r, g, b = row[x * channels:x * channels + 3]
            colours.add((r >> 3, g >> 3, b >> 3))
            dark += r < 12 and g < 12 and b < 12
            total += 1
    return len(colours), dark / max(total, 1), width, height


def check_picture(raw, what):
    colours, dark, _, _ = png_stats(raw)
    if colours < 12 or dark > 0.9:
        fail(f"{what}: the canvas looks empty ({colours} colours, {dark:.0%} black)")
    return colours


# Where the page's buttons are at 390x844 (CSS pixels): the game letterboxes its interface into
# the phone's width, so these stay put whatever the device pixel ratio.
TAP_TO_START = (195, 422)
HOW_TO_FIGHT_BUTTON = (195, 492)  # the first-play card's "FIGHT!"
PAUSE_BUTTON = (193, 15)
PAUSE_MENU_BUTTON = (195, 460)  # the pause popup's "MENU": back to the level map
BACK_BUTTON = (17, 15)  # the level map's arrow: back to the home page
ATTACK_BUTTON = (345, 800)
PROFILE = "/home/web_user/.local/share/torvik/profile.db"

# Times every frame of the game's loop: the page calls these around each one.
FRAME_HOOKS = """
  window.torvikFrames = [];
  window.torvikFrameTimes = [];
  window.torvikFirstFrame = 0;
  Module.preMainLoop = function () { window.torvikFrameStart = performance.now(); };
  Module.postMainLoop = function () {
    var now = performance.now();
    if (!window.torvikFirstFrame) window.torvikFirstFrame = now;
    window.torvikFrames.push(now - window.torvikFrameStart);
    window.torvikFrameTimes.push(now);
  };
  true"""
PROFILE_BYTES = f"""(function () {{
  try {{
    var b = FS.readFile('{PROFILE}');
    var h = 0;
    for (var i = 0; i < b.length; i++) h = (h * 31 + b[i]) >>> 0;
    return b.length + ':' + h;
  }} catch (e) {{ return ''; }}
}})()"""
READY = ("document.getElementById('status') && "
         "document.getElementById('status').textContent == 'Tap to start'")
STARTED = "window.torvikFirstFrame > 0 && !document.getElementById('cover')"


def load_and_start(browser, url, navigate=True):
    """Opens the page and taps to start: (seconds to "Tap to start", ms from the tap to the
    first frame, the stored profile's size and hash as the page found it)."""
    t0 = time.time()
    if navigate:
        browser.send("Page.navigate", {"url": url})
    else:
        browser.send("Page.reload", {"ignoreCache": True})
    browser.wait_for(READY, 120, "the data to load")
    loaded = time.time() - t0
    profile = browser.eval(PROFILE_BYTES)
    browser.eval(FRAME_HOOKS)
    tapped = browser.eval("performance.now()")
    browser.tap(*TAP_TO_START)
    browser.wait_for(STARTED, 30, "the game's first frame")
    first = browser.eval("window.torvikFirstFrame") - tapped
    return loaded, first, profile


def check_page(dist, out_dir):
    server = web_serve.start(dist, "127.0.0.1", 0)
    # The local ad network off: whether an interstitial is ready when the fight is left depends
    # on how long the page took, and the taps must meet the same pages every run.
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?arg=--ads&arg=none"
    profile_dir = tempfile.mkdtemp(prefix="torvik-chromium-")
    browser = Browser(profile_dir)
    shot = lambda name: browser.screenshot(os.path.join(out_dir, f"web-{name}.png"))  # noqa: E731
    try:
        browser.open_page()
        loaded, first, _ = load_and_start(browser, url)
        time.sleep(2)
        check_picture(shot("first-play"), "the first-play card")
        # Into the fight; the player presses attack now and then while its frames are timed.
        browser.tap(*HOW_TO_FIGHT_BUTTON)
        time.sleep(3)
        browser.eval("window.torvikFrames = []; window.torvikFrameTimes = []; true")
        for _ in range(12):
            browser.tap(*ATTACK_BUTTON)
            time.sleep(0.4)
        frames = browser.eval("window.torvikFrames")
        stamps = browser.eval("window.torvikFrameTimes")
        rate = (len(stamps) - 1) * 1000.0 / max(stamps[-1] - stamps[0], 1)
        fight_colours = check_picture(shot("fight"), "the fight")
        # Back out through the pause popup and the level map to the home page.
        browser.tap(*PAUSE_BUTTON)
        time.sleep(1.5)
        shot("pause")
        browser.tap(*PAUSE_MENU_BUTTON)
        time.sleep(2)
        shot("level-map")
        browser.tap(*BACK_BUTTON)
        time.sleep(2)
        home_colours = check_picture(shot("home"), "the home page")
        saved = browser.eval(PROFILE_BYTES)
        if not saved:
            fail(f"no profile at {PROFILE} after a fight")
        time.sleep(1.5)  # the last save's sync to the browser's storage
        _, _, reloaded = load_and_start(browser, url, navigate=False)
        if reloaded != saved:
            fail(f"the profile did not survive a reload ({saved} before, {reloaded!r} after)")
        time.sleep(2)
        check_picture(shot("home-after-reload"), "the home page after a reload")
        # The phone turned: the canvas follows the viewport at the device's pixel ratio.
        browser.send("Emulation.setDeviceMetricsOverride",
                     dict(PHONE, width=PHONE["height"], height=PHONE["width"]))
        time.sleep(1.5)
        size = browser.eval("[Module.canvas.width, Module.canvas.height]")
        want = [PHONE["height"] * PHONE["deviceScaleFactor"], PHONE["width"] * PHONE["deviceScaleFactor"]]
        if size != want:
            fail(f"the canvas is {size} after turning the phone, not {want}")
        check_picture(shot("home-landscape"), "the home page turned to landscape")
        errors = [line for line in browser.console_lines() if "Error" in line or "Abort" in line]
        if errors:
            fail(f"the page reported errors: {errors[:3]}")
        frames.sort()
        median = statistics.median(frames)
        p95 = frames[int(len(frames) * 0.95)]
        print(f"test-web: data loaded and ready to tap in {loaded:.2f} s; first frame "
              f"{first:.0f} ms after the tap")
        print(f"test-web: fight frame (the game's step) over {len(frames)} frames: median "
              f"{median:.2f} ms, p95 {p95:.2f} ms, {rate:.0f} frames a second; fight {fight_colours} colours, home "
              f"{home_colours} colours; profile {saved.split(':')[0]} bytes kept over a reload")
    finally:
        for line in browser.console_lines()[-10:]:
            print(f"test-web: page said: {line}")
        browser.close()
        server.shutdown()
        shutil.rmtree(profile_dir, ignore_errors=True)


def report_sizes(dist):
    sizes = {}
    for name in ("index.html", "torvik.js", "torvik.wasm", "torvik.data"):
        with open(os.path.join(dist, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    total = sum(sizes.values())
    parts = ", ".join(f"{n} {v / 1e6:.2f} MB" for n, v in sizes.items())
    print(f"test-web: download {total / 1e6:.2f} MB gzipped ({parts})")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    native = sys.argv[1]
    dist = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "web", "dist")
    out_dir = os.path.join(ROOT, os.environ.get("BUILD_WEB", "build-web"), "test-web")
    os.makedirs(out_dir, exist_ok=True)
    report_sizes(dist)
    check_node(native, dist)
    check_page(dist, out_dir)
    print("test-web: 2 passed, 0 failed")


if __name__ == "__main__":
    main()
