#!/usr/bin/env python3
"""Kills the game at random moments while heroes work on the land and a fight runs, while quests are claimed and while
a city's end plays its cutscenes, and checks that nothing paid, won or carried is lost or doubled.

Usage: kill_while_busy.py BIN_FOLDER [KILLS [SEED]]

The kills take turns among three kinds of round, each from its own kept game, while the game saves as it goes:
- On the land, from the wilds, whose two heroes can beat the husks by the ravine together: busy-player sends them to
  the two wrecks nearest the city, fights the husks and collects the win. The energy and the gems must be what the
  kept game had, less the price of every obstacle that a hero began and of at most one fight, plus the rewards of the
  fight if the husks are gone; the iron that the wrecks hold is not counted, since the city makes it by then.
- In the quest book, from the game kept just after the opening: busy-player claims the two quests that come done, the
  second of which reaches the book's first milestone, and collects its chest. A quest claimed stays claimed, and the
  heroes' experience is the kept game's plus the chest's exactly when the book records the chest as taken.
- At the city's end, from the first city with every quest claimed: busy-player completes the city, taps through the
  end cutscene, rides to the second city's stop and taps through its arrival. The game is then in one city or the
  other, never both or neither; the heroes with their levels and the gems are the kept game's, the energy no less
  (what it lacked of its capacity grows back), and the tutorials' record the kept game's but for the end's own
  tutorial; while it is still in the first city, every quest there stays claimed.
Each round is killed with SIGKILL at a random moment: one in four anywhere from the start, loading included, and the
rest once busy-player says that the city takes input, within the time that its kind then takes. emberline-drive then
plays the game on for a few seconds. A restart that cannot read the save logs an error, which fails its play, and a
save set aside fails the check. One more round on the land is killed just after the win has paid, before the fight has
returned to the land, a moment that the player may draw out as long as he likes but a random kill seldom meets.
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
RESTART = "wait 5\n"

# The entities of the first city's land that the rounds on it work, and their configurations.
WOLVES = 227145
WOLVES_CONFIG = "Adventure/Obstacles/Wolf"
OBSTACLE_CONFIGS = {150598: "Adventure/Obstacles/Wreck", 142631: "Adventure/Obstacles/Wreck"}


def content(key):
    return json.loads((ROOT / "content" / f"{key}.json").read_text(encoding="utf-8-sig"))


def component(config, kind):
    return next(c for c in config["components"] if c["$type"] == kind)


def energy_price(config):
    return sum(p["price"]["count"] for p in component(config, "InteractionCost")["prices"]
               if p["price"]["itemId"] == "Energy")


# What each costs and pays, as the content says.
OBSTACLES = {id: {"price": energy_price(content(key))}
             for id, key in OBSTACLE_CONFIGS.items()}
FIGHT_PRICE = energy_price(content(WOLVES_CONFIG))
FIGHT_REWARDS = {r["itemId"]: r["count"]
                 for r in content(component(content(WOLVES_CONFIG), "AdventureMob")["battleConfig"])["rewards"]}

# What the energy grows back to while the player is away, and the tutorial that leads to the first city's end.
ENERGY_CAPACITY = content("Configs/EnergyConfig")["generationInitialCapacity"]
END_TUTORIAL = "9FinishCity"

# The first milestone of the first city's book, and the experience that its chest gives the heroes.
BOOK = content("Cities/City1/Quests")
(FIRST_MILESTONE, FIRST_CHEST) = next((i, m) for i, m in enumerate(BOOK["cityProgressRewards"]))
CHEST_EXPERIENCE = sum(r["count"] for r in BOOK["$assets"][FIRST_CHEST["reward"].lstrip("#")]["constantRewards"]
                       if r["$type"] == "CityHeroExpReward")
CLAIMED = 300


def read_save(data):
    return json.loads((data / "PlayerProgress").read_text(encoding="utf-8-sig"))


def big(number):
    """A saved BigDouble: zero is left out of the file."""
    return 0.0 if number is None else number.get("_mantissa", 0.0) * 10.0 ** number.get("_exponent", 0)


def items(save):
    return {state["_id"]: state["_count"] for state in save["ItemsState"]["_states"]}


def resources(city):
    return {r["Identifier"]: big(r.get("Count")) for r in city["_state"]["Resources"]["Resources"]}


def claimed(city):
    return {id for id, stage in city["_quests"]["Stage"].items() if stage == CLAIMED}


class Land:
    """Heroes at work on the land and a fight, from the wilds."""
    name = "on the land"
    kept = ROOT / "tests/play/wilds.data"
    args = [str(WOLVES)] + [str(id) for id in OBSTACLES]
    done = "won"

    @staticmethod
    def counted(save):
        """What the ledger counts: the items, the loot's resources, and how far each piece of work went."""
        mine = items(save)
        city = save["CitiesState"]["_states"][0]
        land = city["_adventureState"]
        gone = set(land["RemovedEntities"]) | set(land["PendingRemovedEntities"])
        begun = {int(key) for key in land["EntityInteractions"]}
        return {
            "energy": mine.get("Energy", 0), "gems": mine.get("Gem", 0),
            "cleared": {id for id in OBSTACLES if id in gone}, "paid": {id for id in OBSTACLES if id in gone | begun},
            "won": WOLVES in gone,
        }

    @staticmethod
    def faults(kept, now):
        """How the save differs from every state that honest work could have left, or nothing."""
        # The city makes the wrecks' iron by now, and goes on making it through the time away since it was kept, so
        # the loot is told by the wrecks gone, and the prices by the energy.
        found = []
        gems = kept["gems"] + (FIGHT_REWARDS.get("Gem", 0) if now["won"] else 0)
        if now["gems"] != gems:
            found.append(f"the gems are {now['gems']}, not {gems}")
        energy = kept["energy"] - sum(OBSTACLES[id]["price"] for id in now["paid"])
        fights = [1] if now["won"] else [0, 1]
        allowed = [energy - FIGHT_PRICE * fight + (FIGHT_REWARDS.get("Energy", 0) if now["won"] else 0)
                   for fight in fights]
        if now["energy"] not in allowed:
            found.append(f"the energy is {now['energy']}, not {' or '.join(map(str, allowed))}")
        return found

    @staticmethod
    def complete(now):
        return now["cleared"] == set(OBSTACLES) and now["won"]

    @staticmethod
    def stage(now):
        if now["won"]:
            return "the fight won"
        return f"{len(now['cleared'])} obstacles cleared and {len(now['paid'] - now['cleared'])} at work"


class Claims:
    """Quests claimed and a milestone's chest collected, from the game kept just after the opening."""
    name = "in the book"
    kept = ROOT / "tests/play/tutorial-done.data"
    args = []
    done = "claimed 2"

    @staticmethod
    def counted(save):
        city = save["CitiesState"]["_states"][0]
        return {"gems": items(save).get("Gem", 0), "experience": resources(city).get("hero_exp", 0.0),
                "claimed": claimed(city), "chest": FIRST_MILESTONE in city["_quests"]["TakenProgressRewards"]}

    @staticmethod
    def faults(kept, now):
        found = []
        if lost := kept["claimed"] - now["claimed"]:
            found.append(f"{', '.join(sorted(lost))} no longer claimed")
        experience = kept["experience"] + (CHEST_EXPERIENCE if now["chest"] else 0)
        if now["experience"] != experience:
            found.append(f"the heroes' experience is {now['experience']:g}, not {experience:g}, with the chest "
                         + ("taken" if now["chest"] else "not taken"))
        if now["chest"] and len(now["claimed"]) < FIRST_CHEST["questCount"]:
            found.append(f"the chest is taken with only {len(now['claimed'])} quests claimed")
        if now["gems"] != kept["gems"]:
            found.append(f"the gems are {now['gems']}, not {kept['gems']}")
        return found

    @staticmethod
    def complete(now):
        return now["chest"] and len(now["claimed"]) >= FIRST_CHEST["questCount"]

    @staticmethod
    def stage(now):
        return f"{len(now['claimed'])} claimed, the chest {'taken' if now['chest'] else 'not taken'}"


class Ending:
    """The first city's end, its cutscene, the ride and the second city's arrival, from the first city complete."""
    name = "at the city's end"
    kept = ROOT / "tests/play/complete-city.data"
    args = []
    done = "arrived"

    @staticmethod
    def counted(save):
        cities = save["CitiesState"]
        states = [city["_id"] for city in cities["_states"]]
        current = next((city for city in cities["_states"] if city["_id"] == cities["_currentCityId"]), None)
        heroes = []
        if current:
            # Until the next city's arrival places them, the heroes travel in its record of the city before.
            heroes = current["_state"]["Heroes"]["UnlockedHeroes"] or (current.get("_previousState") or {}).get(
                "UnlockedHeroes", [])
        mine = items(save)
        return {
            "city": cities["_currentCityId"], "states": states, "started": cities["_cityStarted"],
            "heroes": sorted((h["Identifier"], h["Level"], h["Grade"]) for h in heroes),
            "claimed": claimed(current) if current else set(), "gems": mine.get("Gem", 0),
            "energy": mine.get("Energy", 0), "tutorials": sorted(save["TutorialState"]["_completedTutors"]),
        }

    @staticmethod
    def faults(kept, now):
        found = []
        if len(set(now["states"])) != len(now["states"]) or now["city"] not in now["states"]:
            found.append(f"the game is in {now['city']} with the records of {', '.join(now['states'])}")
        if now["city"] == kept["city"] and now["claimed"] != kept["claimed"]:
            found.append(f"the first city has {len(now['claimed'])} quests claimed, not {len(kept['claimed'])}")
        for what in ("heroes", "gems"):
            if now[what] != kept[what]:
                found.append(f"the {what} are {now[what]}, not {kept[what]}")
        # Nothing is spent on the way; what the kept game lacked of the energy's capacity grows back.
        if not kept["energy"] <= now["energy"] <= max(kept["energy"], ENERGY_CAPACITY):
            found.append(f"the energy is {now['energy']}, not {kept['energy']} to {ENERGY_CAPACITY}")
        # The end's own tutorial is the one that the way through the end completes.
        if set(now["tutorials"]) - {END_TUTORIAL} != set(kept["tutorials"]) - {END_TUTORIAL}:
            found.append(f"the tutorials are {now['tutorials']}, not {kept['tutorials']} and {END_TUTORIAL}")
        return found

    @staticmethod
    def complete(now):
        return now["city"] == "city2" and now["started"]

    @staticmethod
    def stage(now):
        if now["city"] == "city1":
            return "in the first city"
        return "in the second city" if now["started"] else "at the second city's stop"


KINDS = [Land, Claims, Ending]


def main():
    bin_folder = pathlib.Path(sys.argv[1]).resolve()
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(1 << 32)
    chance = random.Random(seed)
    player = str(bin_folder / "busy-player")

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        data = folder / "data"
        restart = folder / "restart.play"
        restart.write_text(RESTART)

        def restart_on(data):
            return subprocess.run([str(bin_folder / "emberline-drive"), str(restart), "--data-dir", str(data),
                                   "--content-dir", str(ROOT / "content")], cwd=ROOT, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, timeout=PATIENCE)

        def fresh(kind, mode=None):
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(kind.kept, data)
            mode = mode or {Land: [], Claims: ["--claims"], Ending: ["--ending"]}[kind]
            return [player] + mode + [str(data)] + kind.args

        # The rounds of each kind that are not killed measure how long its work takes, the quicker of two, since the
        # first may wait on a cold disk; each must end as the content says, and its kills fall within that time.
        spans = {}
        kept = {}
        for kind in KINDS:
            kept[kind] = kind.counted(read_save(kind.kept))
            for _ in range(2):
                began = time.monotonic()
                whole = subprocess.Popen(fresh(kind), cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         text=True)
                ready = whole.stdout.readline().strip() == "ready"
                loaded = time.monotonic()
                output, errors = whole.communicate(timeout=PATIENCE)
                span = (loaded - began, time.monotonic() - loaded)
                spans[kind] = min(spans.get(kind, span), span, key=sum)
                if whole.returncode != 0 or not ready or output.strip() != kind.done:
                    sys.exit(f"The whole round {kind.name} failed ({whole.returncode}, {output.strip()}): {errors}")
                done = kind.counted(read_save(data))
                if not kind.complete(done) or kind.faults(kept[kind], done):
                    sys.exit(f"The whole round {kind.name} does not end as the content says: "
                             f"{kind.faults(kept[kind], done)}, {done}")

        # A kill as soon as the win has paid, long before the fight returns to the land, where the player may wait
        # as long as he likes.
        at_the_win = subprocess.run(fresh(Land, ["--killed-at-the-win"]), cwd=ROOT, capture_output=True, text=True,
                                    timeout=PATIENCE)
        if at_the_win.returncode != -signal.SIGKILL:
            sys.exit(f"The round killed at the win ended with {at_the_win.returncode}: {at_the_win.stderr}")
        again = restart_on(data)
        if again.returncode != 0:
            sys.exit(f"The restart after the win failed: {again.stderr}")
        now = Land.counted(read_save(data))
        if found := Land.faults(kept[Land], now) or ([] if now["won"] else ["the wolves are back"]):
            sys.exit(f"Killed at the win: {'; '.join(found)}")

        stages = {kind: collections.Counter() for kind in KINDS}
        for kill in range(1, kills + 1):
            kind = KINDS[(kill - 1) % len(KINDS)]
            game = subprocess.Popen(fresh(kind), cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            # One kill in four falls anywhere from the start, loading included; the rest while the city is busy.
            load, busy = spans[kind]
            if kill % 4 == 0:
                time.sleep(chance.uniform(0, load + busy))
            else:
                game.stdout.readline()
                time.sleep(chance.uniform(0, busy))
            game.send_signal(signal.SIGKILL)
            ended = game.wait(PATIENCE)
            where = f"Kill {kill} (seed {seed}) {kind.name}"
            if ended not in (0, -signal.SIGKILL):
                sys.exit(f"{where}: the busy game failed with {ended}: {game.stderr.read()}")
            game.stdout.close()
            game.stderr.close()
            again = restart_on(data)
            if again.returncode != 0:
                sys.exit(f"{where}: the restart failed: {again.stderr}")
            aside = sorted(path.name for path in data.iterdir() if path.name.startswith("PlayerProgress."))
            if aside:
                sys.exit(f"{where}: the save was set aside as {', '.join(aside)}")
            now = kind.counted(read_save(data))
            if found := kind.faults(kept[kind], now):
                sys.exit(f"{where}, {kind.stage(now)}: {'; '.join(found)}")
            stages[kind][kind.stage(now) if ended else "after the end"] += 1
        print(f"{kills} kills, seed {seed}: nothing lost or doubled; the restarts found "
              + "; ".join(f"{kind.name} ({spans[kind][0]:.1f} s loading, {spans[kind][1]:.1f} s busy) "
                          + ", ".join(f"{name}: {count}" for name, count in sorted(stages[kind].items()))
                          for kind in KINDS))


main()
