#!/usr/bin/env python3
"""Kills the game at random moments while it saves, and checks that every restart loads what is there.

Usage: kill_while_saving.py BIN_FOLDER [KILLS [SEED]]

The game is played by emberline-drive, which turns a temperature switch over and over, so that most frames end with a
write. A restart that cannot read the save logs an error, which fails its play; a save that was set aside
fails the check too.
"""
import pathlib
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
PATIENCE = 120

# A return shows what happened meanwhile, which Escape dismisses.
BUSY = "\n".join(["wait 5", "key escape", "await CityMainUI/SafeArea/Side/Settings",
                  "tap CityMainUI/SafeArea/Side/Settings",
                  "await SettingsUI/Celsius/Switch"] +
                 ["tap SettingsUI/Celsius/Switch\nwait 0.2"] * 5000) + "\n"
RESTART = "wait 5\n"
# The game is a new player's, kept past the arrival and the tutorial: every start goes straight to the city. The
# first comes back after months, which the report of the time away tells at length.
KEPT = ROOT / "tests/play/tutorial-done.data"
FIRST = "wait 5\nkey escape\nwait 5\n"


def play(drive, script, data, **options):
    return subprocess.Popen([drive, script, "--data-dir", data], cwd=ROOT, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, **options)


def main():
    drive = pathlib.Path(sys.argv[1]).resolve() / "emberline-drive"
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(1 << 32)
    chance = random.Random(seed)

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        data = folder / "data"
        shutil.copytree(KEPT, data)
        busy, restart, start = folder / "busy.play", folder / "restart.play", folder / "first.play"
        busy.write_text(BUSY)
        restart.write_text(RESTART)
        start.write_text(FIRST)

        # The first start measures how long a start takes; the kills fall in four times that, from the
        # first frame to well into the play.
        began = time.monotonic()
        first = play(drive, start, data)
        if first.wait(PATIENCE) != 0:
            sys.exit(f"The first start failed: {first.stderr.read()}")
        span = 4 * (time.monotonic() - began)

        for kill in range(1, kills + 1):
            game = play(drive, busy, data)
            time.sleep(chance.uniform(0, span))
            game.send_signal(signal.SIGKILL)
            if game.wait(PATIENCE) != -signal.SIGKILL:
                sys.exit(f"Kill {kill} (seed {seed}): the game ended by itself with {game.returncode}: "
                         f"{game.stderr.read()}")
            again = play(drive, restart, data)
            if again.wait(PATIENCE) != 0:
                sys.exit(f"Kill {kill} (seed {seed}): the restart failed: {again.stderr.read()}")
            aside = sorted(path.name for path in data.iterdir() if path.name.startswith("PlayerProgress."))
            if aside:
                sys.exit(f"Kill {kill} (seed {seed}): the save was set aside as {', '.join(aside)}")
        print(f"{kills} kills, seed {seed}: every restart loaded its save")


main()
