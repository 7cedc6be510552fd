#!/usr/bin/env python3
"""Runs the real program in a real window under Xvfb. Usage: check.py BIN_FOLDER"""
import contextlib
import ctypes
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAMS = pathlib.Path(sys.argv.pop(1)).resolve()
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PATIENCE = 120

# A red button in the top right corner, which darkens while it is pressed.
STAGE = """{"children": [{"name": "Panel", "Canvas": {"referenceSize": 400}, "EventSystem": {}, "children": [
    {"name": "Red", "RectTransform": {"anchor": "TopRight", "size": 100}, "Image": {"color": "#FF0000"}, "Button": {}}
]}]}"""
RED = 0xFF0000


def setUpModule():
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1000x24", "-noreset"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    unittest.addModuleCleanup(server.communicate)
    unittest.addModuleCleanup(server.terminate)
    os.environ["DISPLAY"] = ":" + server.stdout.readline().strip()
    os.environ["ALSOFT_DRIVERS"] = "null"
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        os.environ.pop(name, None)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True).stdout.strip()


@contextlib.contextmanager
def x_connection():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    yield x11, display
    x11.XCloseDisplay(display)


def pixel(window, x, y):
    with x_connection() as (x11, display):
        image = ctypes.c_void_p(x11.XGetImage(display, ctypes.c_ulong(window), x, y, 1, 1, ctypes.c_ulong(0xFFFFFF), 2))
        color = x11.XGetPixel(image, 0, 0)
        x11.XDestroyImage(image)
        return color


def processor_seconds(game, over):
    """The processor time that the game's threads take in the next OVER seconds."""

    def used():
        fields = pathlib.Path(f"/proc/{game.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    before = used()
    time.sleep(over)
    return used() - before


def send_close_request(window):
    """What a window manager sends when the close button is clicked. Xvfb has no window manager."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("sent", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("kind", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 24)]

    with x_connection() as (x11, display):
        message = ClientMessage(type=33, window=window, kind=x11.XInternAtom(display, b"WM_PROTOCOLS", 0), format=32)
        message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, ctypes.c_ulong(window), 0, ctypes.c_long(0), ctypes.byref(message))


def skip_arrival(window):
    """Clicks the skip button of a new game's arrival, once its letterbox shows in a 320 x 480 window. Gives False."""
    color = pixel(window, 4, 4)
    if all((color >> shift) & 0xFF < 0x20 for shift in (0, 8, 16)):
        xdotool("mousemove", "--window", window, 272, 25, "click", 1)
    return False


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.home = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.data = self.home / "emberline"
        self.environment = {**os.environ, "XDG_DATA_HOME": str(self.home)}

    def launch(self, *options, program=PROGRAMS / "emberline", **variables):
        game = subprocess.Popen([program, *options], cwd="/", env={**self.environment, **variables},
                                stderr=subprocess.PIPE, text=True,
                                preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.addCleanup(game.__exit__, None, None, None)
        self.addCleanup(game.kill)
        return game

    def wait_for(self, game, condition):
        deadline = time.monotonic() + PATIENCE
        while not (result := condition()):
            if game.poll() is not None:
                self.fail(f"the game ended with {game.returncode}: {game.stderr.read()}")
            self.assertLess(time.monotonic(), deadline)
            time.sleep(0.1)
        return result

    def find_window(self, game):
        return int(self.wait_for(game, lambda: xdotool("search", "--onlyvisible", "--name", "^Emberline$")))

    def start_game(self, *options):
        game = self.launch(*options)
        self.wait_for(game, (self.data / "preferences.json").exists)
        return game, self.find_window(game)

    def assert_clean_exit(self, game):
        errors = game.communicate(timeout=PATIENCE)[1]
        self.assertEqual((game.returncode, errors), (0, ""))

    def assert_refusal(self, game, reason):
        errors = game.communicate(timeout=PATIENCE)[1]
        self.assertGreater(game.returncode, 0)
        self.assertRegex(errors, rf"\Aemberline: .*{reason}.*\n\Z")

    def test_what_stops_the_start_is_one_line_and_touches_nothing(self):
        for options, variables, reason in [
            (["--fast"], {}, "--fast"),
            (["--size", "540x0"], {}, "--size"),
            (["--content-dir", self.home], {}, "content"),
            (["--data-dir", "/dev/null/saves"], {}, "data folder"),
            ([], {"DISPLAY": ""}, "no display"),
            # Mesa keeps what it allocated for the context that it could not make, in a library that SDL unloads.
            ([], {"MESA_GLES_VERSION_OVERRIDE": "2.0", "ASAN_OPTIONS": "detect_leaks=0"}, "OpenGL ES 3"),
        ]:
            with self.subTest(reason):
                self.assert_refusal(self.launch(*options, **variables), reason)
                self.assertEqual(list(self.home.iterdir()), [])

    def test_the_window_fits_the_display_and_closes(self):
        game, window = self.start_game()
        self.assertIn("600x900", xdotool("getwindowgeometry", window))
        send_close_request(window)
        self.assert_clean_exit(game)

    def test_a_resized_window_is_redrawn_and_takes_a_click(self):
        content = shutil.copytree(CONTENT, self.home / "content")
        (content / "Scenes/Start.json").write_text(STAGE)
        game = self.launch("--size", "400x400", "--content-dir", content)
        self.wait_for(game, self.data.exists)
        window = self.find_window(game)
        self.wait_for(game, lambda: pixel(window, 350, 50) == RED)

        xdotool("windowsize", "--sync", window, 700, 400)
        self.wait_for(game, lambda: pixel(window, 650, 50) == RED)
        xdotool("mousemove", "--window", window, 650, 50, "mousedown", 1)
        self.wait_for(game, lambda: pixel(window, 650, 50) != RED)
        xdotool("mouseup", 1)
        self.wait_for(game, lambda: pixel(window, 650, 50) == RED)
        game.terminate()
        self.assert_clean_exit(game)

    def test_a_second_copy_is_refused_and_sigint_ends_the_first(self):
        game, _ = self.start_game("--size", "320x480")
        self.assert_refusal(self.launch(), "in use")
        game.send_signal(signal.SIGINT)
        self.assert_clean_exit(game)

    def test_closing_the_window_or_sigterm_keeps_the_last_tick(self):
        self.data.mkdir()
        (self.data / "preferences.json").write_text('{"gdpr_accepted": 1}')
        save = self.data / "PlayerProgress"

        def ticks():
            text = save.read_text(encoding="utf-8-sig") if save.exists() else ""
            return int(match[1]) if (match := re.search(r'"Ticks": (\d+)', text)) else None

        for name, end in [("close", lambda game, window: send_close_request(window)),
                          ("sigterm", lambda game, window: game.terminate())]:
            with self.subTest(name):
                # A loaded city saves at once, with the ticks of the time it was away: until then the game may still
                # be loading, and the save is the one that the last run left.
                kept = ticks()
                game, window = self.start_game("--size", "320x480")
                self.wait_for(game, lambda: ticks() not in (None, kept) or skip_arrival(window))
                time.sleep(5)
                # The city also saves as it goes, perhaps in the very frame that the end comes. A second later ten
                # more ticks have run, and the save must hold more than it did then.
                before = ticks()
                time.sleep(1)
                end(game, window)
                self.assert_clean_exit(game)
                self.assertGreater(ticks(), before)

    def test_a_minimised_game_sleeps_and_sigterm_ends_it(self):
        game, window = self.start_game("--size", "320x480")
        xdotool("windowunmap", "--sync", window)
        # Once what it was loading is done, a paused game wakes only to look for events. A loop that spun would burn
        # a whole core for ever.
        self.wait_for(game, lambda: processor_seconds(game, over=1) < 0.1)
        game.terminate()
        self.assert_clean_exit(game)

    def test_an_installed_game_runs_from_wherever_its_tree_is_moved(self):
        prefix = self.home / "prefix"
        subprocess.run(["cmake", "--install", PROGRAMS.parent, "--prefix", prefix], check=True, capture_output=True)
        for installed in ["share/applications/emberline.desktop", "share/icons/hicolor/scalable/apps/emberline.svg"]:
            self.assertTrue((prefix / installed).is_file(), installed)
        moved = prefix.rename(self.home / "moved")
        game = self.launch(program=moved / "bin/emberline")
        self.wait_for(game, (self.data / "preferences.json").exists)
        self.find_window(game)
        game.terminate()
        self.assert_clean_exit(game)


unittest.main()
