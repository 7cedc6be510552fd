#!/usr/bin/env python3
"""Kills the game at random moments while heroes work on the land and a fight runs, and checks that nothing paid or
won is lost or doubled.

Usage: kill_while_busy.py BIN_FOLDER [KILLS [SEED]]

Each round starts from the same kept game, the wilds, whose heroes can beat the wolves by the ravine. busy-player
sends two heroes to the wreck and the cache by the city, fights the wolves and collects the win, while the game saves
as it goes. It is killed with SIGKILL at a random moment, and emberline-drive plays the game on for a few seconds. A
restart that cannot read the save logs an error, which fails its play, and a save set aside fails the check. The save
it leaves is then counted: the energy, the gems, the iron and the boards must be what the kept game had, less the
price of every obstacle that a hero began and of at most one fight, plus the loot of every obstacle cleared and the
rewards of the fight if the wolves are gone. One more round is killed just after the win has paid, before the fight
has returned to the land, a moment that the player may draw out as long as he likes but a random kill seldom meets.
"""
import collections
import json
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
KEPT = ROOT / "tests/play/wilds.data"
RESTART = "wait 5\n"

# The entities of the first city's land that the rounds work, and their configurations.
WOLVES = 227145
WOLVES_CONFIG = "Adventure/Obstacles/Wolf"
OBSTACLE_CONFIGS = {102: "Adventure/Obstacles/StartMetal", 103: "Adventure/Obstacles/StartBoard"}


def content(key):
    return json.loads((ROOT / "content" / f"{key}.json").read_text(encoding="utf-8-sig"))


def component(config, kind):
    return next(c for c in config["components"] if c["$type"] == kind)


def energy_price(config):
    return sum(p["price"]["count"] for p in component(config, "InteractionCost")["prices"]
               if p["price"]["itemId"] == "Energy")


def loot(config):
    (only,) = component(config, "InteractionReward")["loot"]
    return only["reward"]["guid"], only["reward"]["count"]


# What each costs and pays, as the content says.
OBSTACLES = {id: {"price": energy_price(content(key)), "loot": loot(content(key))}
             for id, key in OBSTACLE_CONFIGS.items()}
FIGHT_PRICE = energy_price(content(WOLVES_CONFIG))
FIGHT_REWARDS = {r["itemId"]: r["count"]
                 for r in content(component(content(WOLVES_CONFIG), "AdventureMob")["battleConfig"])["rewards"]}


def read_save(data):
    return json.loads((data / "PlayerProgress").read_text(encoding="utf-8-sig"))


def big(number):
    """A saved BigDouble: zero is left out of the file."""
    return 0.0 if number is None else number.get("_mantissa", 0.0) * 10.0 ** number.get("_exponent", 0)


def counted(save):
    """What the ledger counts in a save: the items, the loot's resources, and how far each piece of work went."""
    items = {state["_id"]: state["_count"] for state in save["ItemsState"]["_states"]}
    city = save["CitiesState"]["_states"][0]
    resources = {r["Identifier"]: big(r.get("Count")) for r in city["_state"]["Resources"]["Resources"]}
    land = city["_adventureState"]
    gone = set(land["RemovedEntities"]) | set(land["PendingRemovedEntities"])
    begun = {int(key) for key in land["EntityInteractions"]}
    return {
        "energy": items.get("Energy", 0), "gems": items.get("Gem", 0),
        "resources": {o["loot"][0]: resources.get(o["loot"][0], 0.0) for o in OBSTACLES.values()},
        "cleared": {id for id in OBSTACLES if id in gone}, "paid": {id for id in OBSTACLES if id in gone | begun},
        "won": WOLVES in gone,
    }


def faults(kept, now):
    """How the save differs from every state that honest work could have left, or nothing."""
    found = []
    for guid in now["resources"]:
        loot = sum(o["loot"][1] for id, o in OBSTACLES.items() if id in now["cleared"] and o["loot"][0] == guid)
        if now["resources"][guid] != kept["resources"][guid] + loot:
            found.append(f"{guid} is {now['resources'][guid]:g}, not {kept['resources'][guid] + loot:g}")
    gems = kept["gems"] + (FIGHT_REWARDS.get("Gem", 0) if now["won"] else 0)
    if now["gems"] != gems:
        found.append(f"the gems are {now['gems']}, not {gems}")
    energy = kept["energy"] - sum(OBSTACLES[id]["price"] for id in now["paid"])
    fights = [1] if now["won"] else [0, 1]
    allowed = [energy - FIGHT_PRICE * fight + (FIGHT_REWARDS.get("Energy", 0) if now["won"] else 0) for fight in fights]
    if now["energy"] not in allowed:
        found.append(f"the energy is {now['energy']}, not {' or '.join(map(str, allowed))}")
    return found


def stage(now):
    if now["won"]:
        return "the fight won"
    return f"{len(now['cleared'])} obstacles cleared and {len(now['paid'] - now['cleared'])} at work"


def main():
    bin_folder = pathlib.Path(sys.argv[1]).resolve()
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(1 << 32)
    chance = random.Random(seed)
    busy = [str(bin_folder / "busy-player"), None, str(WOLVES)] + [str(id) for id in OBSTACLES]
    kept = counted(read_save(KEPT))

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        data = folder / "data"
        restart = folder / "restart.play"
        restart.write_text(RESTART)

        def restart_on(data):
            return subprocess.run([str(bin_folder / "emberline-drive"), str(restart), "--data-dir", str(data),
                                   "--content-dir", str(ROOT / "content")], cwd=ROOT, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, timeout=PATIENCE)

        def fresh():
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(KEPT, data)
            return busy[:1] + [str(data)] + busy[2:]

        # The round that is not killed measures how long the work takes, and must win and pay what it should; the kills
        # fall anywhere in that time.
        began = time.monotonic()
        whole = subprocess.run(fresh(), cwd=ROOT, capture_output=True, text=True, timeout=PATIENCE)
        span = time.monotonic() - began
        if whole.returncode != 0 or whole.stdout.strip() != "won":
            sys.exit(f"The whole round failed ({whole.returncode}, {whole.stdout.strip()}): {whole.stderr}")
        done = counted(read_save(data))
        if done["cleared"] != set(OBSTACLES) or not done["won"] or faults(kept, done):
            sys.exit(f"The whole round does not end as the content says: {faults(kept, done)}, {done}")

        # A kill as soon as the win has paid, long before the fight returns to the land, where the player may wait
        # as long as he likes.
        at_the_win = subprocess.run(busy[:1] + ["--killed-at-the-win"] + fresh()[1:], cwd=ROOT,
                                    capture_output=True, text=True, timeout=PATIENCE)
        if at_the_win.returncode != -signal.SIGKILL:
            sys.exit(f"The round killed at the win ended with {at_the_win.returncode}: {at_the_win.stderr}")
        again = restart_on(data)
        if again.returncode != 0:
            sys.exit(f"The restart after the win failed: {again.stderr}")
        now = counted(read_save(data))
        if found := faults(kept, now) or ([] if now["won"] else ["the wolves are back"]):
            sys.exit(f"Killed at the win: {'; '.join(found)}")

        stages = collections.Counter()
        for kill in range(1, kills + 1):
            game = subprocess.Popen(fresh(), cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            time.sleep(chance.uniform(0, span))
            game.send_signal(signal.SIGKILL)
            ended = game.wait(PATIENCE)
            if ended not in (0, -signal.SIGKILL):
                sys.exit(f"Kill {kill} (seed {seed}): the busy game failed with {ended}: {game.stderr.read()}")
            again = restart_on(data)
            if again.returncode != 0:
                sys.exit(f"Kill {kill} (seed {seed}): the restart failed: {again.stderr}")
            aside = sorted(path.name for path in data.iterdir() if path.name.startswith("PlayerProgress."))
            if aside:
                sys.exit(f"Kill {kill} (seed {seed}): the save was set aside as {', '.join(aside)}")
            now = counted(read_save(data))
            if found := faults(kept, now):
                sys.exit(f"Kill {kill} (seed {seed}), {stage(now)}: {'; '.join(found)}")
            stages[stage(now) if ended else "after the end"] += 1
        print(f"{kills} kills in {span:.1f} s rounds, seed {seed}: nothing lost or doubled; the restarts found "
              + "; ".join(f"{name}: {count}" for name, count in sorted(stages.items())))


main()
