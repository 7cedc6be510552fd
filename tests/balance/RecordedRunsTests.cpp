// Long runs of the game's cities and of generated towns, each reduced to digests of what it leaves behind: the saved
// state of the city, the updates it took, and everything that its view models show and raise along the way. The
// digests are kept beside this file, so that a change meant to make the simulation faster shows that it changed
// nothing else. A change that is meant to change the results writes them again, from the code before the change:
//
//     EMBERLINE_RECORD=1 build/sanitize/bin/balance-tests --gtest_filter='Recorded*'

#include "Player.h"
#include "city/config/CityConfig.h"
#include "city/root/CitySimulation.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/SimulationObserver.h"
#include "city/viewmodels/ViewModelsHelper.h"
#include "engine/assets/AssetCatalogue.h"
#include "foundation/GlobalEventManager.h"
#include "support/BenchmarkCity.h"
#include "support/SessionTest.h"
#include "json/JsonHelper.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace ember::test {
namespace {

using namespace city;

// Relative to the working directory, so the tests have to be started from the folder that holds
// tests. File names are appended directly, which is why the slash at the end is needed.
constexpr const char* RecordsFolder = "tests/balance/records/";
// The middle entry is also used by its index, for the kept snapshot and for the absence after
// play, whose record name has 10d written out. Reordering the list would change what those records
// mean.
constexpr int64_t CatchUps[] = {2 * CityTime::Hour, 10 * CityTime::Day, 40 * CityTime::Day};
// An hour of play, in frames of one tick each.
constexpr int64_t PlayTicks = 36'000;
// An hour is 36,000 ticks, so 30 ticks are three seconds and an hour holds 1,200 turns to press.
constexpr int64_t PressEveryTicks = 30;
// One minute, which gives 60 snapshots in an hour of play.
constexpr int64_t SnapshotEveryTicks = 600;

// A digest that changes with any byte of what it is given.
class Digest {
public:
    // The state carries over between calls, so adding "ab" equals adding "a" and then "b". Whoever
    // needs the pieces kept apart has to add a separator.
    void Add(std::string_view text) {
        for (const char c : text) {
            // The cast to unsigned char gives bytes above 127 the same value whether or not char
            // is signed on the platform. The multiplications wrap at 64 bits, which is well
            // defined for unsigned numbers.
            _hash = (_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
            // The added 1 makes a zero byte count even while the sum is still zero.
            _second = (_second + static_cast<unsigned char>(c)) * 0x9e3779b97f4a7c15ULL + 1;
        }
        _bytes += text.size();
    }
    // Two hashes padded to 16 hex digits each, then the number of bytes. The length tells at once
    // whether differing runs wrote different amounts.
    std::string Text() const { return fmt::format("{:016x}{:016x} {}", _hash, _second, _bytes); }

private:
    // Must not start at zero, or leading zero bytes would leave it unchanged. A change to the
    // starting values or the factors makes the stored records invalid.
    uint64_t _hash = 0xcbf29ce484222325ULL;
    uint64_t _second = 0;
    uint64_t _bytes = 0;
};

// Without formatting, so that the text holds nothing but the state. The digests and the kept files
// both use this same text.
std::string Snapshot(const City& city) {
    return JsonHelper::SerializeToStringNoFormatting(city.GetState());
}

// Mantissa and exponent are written separately, so a number too large for a double is not rounded
// or lost on the way to the digest.
std::string Describe(BigDouble number) {
    return fmt::format("{}e{}", number.Mantissa(), number.Exponent());
}

std::string Describe(const ProcessTime& time) {
    return fmt::format("{}/{}/{}", time.Running, time.Duration, time.Remaining);
}

// Names each object that it is shown by the order in which it was first shown.
class Ordinals {
public:
    // Addresses differ from run to run, but the order of first showing repeats. Objects A, B and A
    // again give 0, 1 and 0, and null gives -1. The size is read before the insertion, so
    // numbering starts at 0, and a known object keeps its number.
    int Of(const void* object) {
        if (!object)
            return -1;
        return _known.try_emplace(object, static_cast<int>(_known.size())).first->second;
    }

private:
    std::map<const void*, int> _known;
};

// Turns a subscription to one type of event into a call of a function, so that one class can
// listen to many types without inheriting from each subscriber.
template <class Event>
struct Tap final : ISubscriber<Event> {
    using Write = std::function<void(const Event&)>;
    // The function is stored before the subscription is made, so an event can be handled from then
    // on. The subscription is made with this very object, which must therefore stay where it is.
    explicit Tap(Write write) : _write(std::move(write)) { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const Event& event) override { _write(event); }
    Write _write;
};

// Everything that a city's view models show after each frame, and every event that they and the observer raise.
class ViewModelStream {
public:
    // The taps subscribe without naming a city, while the handlers in the body hang on this city's
    // view model. All of them capture this, so the stream must not be moved, and it has to exist
    // as long as the city can raise events. The tests keep one stream at a time.
    explicit ViewModelStream(CitySimulation& simulation)
        : _city(*simulation.ViewModel()),
          _observer(simulation.GetCity()),
          _citizenAdded([this](const AddCitizenEvent& e) { Line("add citizen {}", e.Delta); }),
          _eat([this](const CitizenEatEvent& e) { Line("eat {}", e.Delta); }),
          _sunrise([this](const CitizenSunriseEvent& e) { Line("sunrise {} {}", e.CitizenCount, e.Delta); }),
          _construct([this](const BuildingConstructEvent& e) { Line("construct {}", Name(e.Id)); }),
          _levelUp([this](const BuildingLevelUpEvent& e) { Line("level up {} {}", Name(e.Id), e.Delta); }),
          _assign([this](const AssignWorkerEvent& e) { Line("assign {} {}", Name(e.Id), e.Delta); }),
          _upgrade([this](const BuildingUpgradeEvent& e) {
              Line("upgrade {} {} {}", Name(e.Id), _ordinals.Of(e.UpgradeId), e.Delta);
          }),
          _collect(
              [this](const CollectResourceEvent& e) { Line("collect {} {}", Name(e.Resource), Describe(e.Delta)); }) {
        _city.OnResourceChanged += [this](const CityResourceConfig* resource, BigDouble delta) {
            Line("resource {} {}", Name(resource), Describe(delta));
        };
        // States go in as plain numbers, so renumbering the enum changes the digests even if the
        // city behaves the same.
        _city.OnBuildingStateUpdated += [this](const auto& building, BuildingState now, BuildingState before) {
            Line("building {} {} {}", building->Id(), static_cast<uint32_t>(now), static_cast<uint32_t>(before));
        };
        _city.OnBuildingLevelUpFinished +=
            [this](const auto& building, int level) { Line("level {} {}", building->Id(), level); };
        _city.OnCitizenAdded += [this](const auto& citizen) { Line("citizen added {}", citizen->Id()); };
        _city.OnCitizenRemoved += [this](const auto& citizen) { Line("citizen removed {}", citizen->Id()); };
        // Heroes are named by the order in which they appear, where buildings and citizens give
        // their own ids.
        _city.OnHeroAdded += [this](const auto& hero) { Line("hero added {}", _ordinals.Of(hero.get())); };
    }

    // After each frame.
    void Frame() {
        // Comes first, so that what the observer raises for this tick stands in the digest ahead
        // of the values of the same frame.
        _observer.UpdateAfterSimulationTick();
        // The wording and the order of the fields are part of the record. Numbers are printed with
        // enough digits to read back exactly, so even the smallest drift in a value shows.
        Line("city {} {} {} {} {} {}", static_cast<int>(_city.Routine().Value()), _city.RoutineProgress().Value(),
             _city.TotalMinutes().Value(), _city.NormalizedTimeOfDay().Value(), _city.Temperature().Value(),
             _city.MaxCitizenCount().Value());
        Line("overall {} {} {}", _city.OverallCitizensTemperature().Value(), _city.OverallCitizensSatiety().Value(),
             _city.OverallCitizensStamina().Value());
        // The lines carry no resource name, so the order of the list is recorded along with the
        // amounts.
        for (const auto& resource : _city.Resources())
            Line("stock {} {}", Describe(resource->Count().Value()), Describe(resource->ProductionSpeed().Value()));
        for (const auto& building : _city.Buildings()) {
            Line("house {} {} {} {} {} {} {}", building->Id(), static_cast<uint32_t>(building->State().Value()),
                 building->Level().Value(), Describe(building->LevelUpTimer().Value()),
                 building->ProgressToNextLevelUp().Value(), building->Overtime().Value(),
                 building->ActiveWorkersCount().Value());
            for (const auto& object : building->Objects()) {
                Line("object {} {}", object->Active().Value(), object->IsLocked().Value());
                // An object without a process writes no line here, so gaining or losing one
                // changes the digest as well.
                if (object->Process())
                    Line("process {} {}", Describe(object->Process()->Progress().Value()),
                         object->Process()->FinishedCount().Value());
            }
        }
        for (const auto& citizen : _city.Citizens()) {
            const Vec3 position = citizen->Position().Value();
            // A citizen without a target, process, home or work shows -1 in that place.
            Line("citizen {} {} {} {} {} {} {} {} {} {} {} {}", citizen->Id(), citizen->Stamina().Value(),
                 citizen->Satiety().Value(), citizen->Warmness().Value(), position.x, position.y, position.z,
                 static_cast<uint32_t>(citizen->Status().Value()), _ordinals.Of(citizen->Target().Value().get()),
                 _ordinals.Of(citizen->Process().Value().get()), _ordinals.Of(citizen->Home().Value().get()),
                 _ordinals.Of(citizen->Work().Value().get()));
        }
    }

    // Can be read at any time and does not reset anything: a later text covers all that came
    // before it too.
    std::string Text() const { return _digest.Text(); }

private:
    // The line end keeps neighbours apart, or "eat 1" followed by "2" would give the same bytes as
    // "eat 12". The format is checked against the arguments when the code is compiled.
    template <class... Arguments>
    void Line(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        _digest.Add(fmt::format(format, std::forward<Arguments>(arguments)...));
        _digest.Add("\n");
    }
    // The guid is the same in each run, which the address of the config is not.
    template <class Config>
    std::string Name(const Config* config) {
        return config ? config->Guid() : "none";
    }

    CityViewModel& _city;
    SimulationObserver _observer;
    // The numbering and the digest are declared before the taps, so they exist when the first tap
    // subscribes and are destroyed after the last one is gone.
    Ordinals _ordinals;
    Digest _digest;
    Tap<AddCitizenEvent> _citizenAdded;
    Tap<CitizenEatEvent> _eat;
    Tap<CitizenSunriseEvent> _sunrise;
    Tap<BuildingConstructEvent> _construct;
    Tap<BuildingLevelUpEvent> _levelUp;
    Tap<AssignWorkerEvent> _assign;
    Tap<BuildingUpgradeEvent> _upgrade;
    Tap<CollectResourceEvent> _collect;
};

// The records of one group of runs, one line each: a name, then digests. In record mode the file is written anew.
class Records {
public:
    explicit Records(std::string name) : _path(RecordsFolder + name + ".txt") {}

    // The file is written once, at the end of the test that owns the object, from all the lines
    // gathered by then. As the old content is dropped, a run that is no longer checked disappears
    // from the records.
    ~Records() {
        if (!Recording())
            return;
        std::ofstream file(_path, std::ios::binary | std::ios::trunc);
        for (const auto& [run, line] : _lines)
            file << run << ' ' << line << '\n';
    }

    // Only the presence of the variable counts, so setting it to 0 records too.
    static bool Recording() { return std::getenv("EMBERLINE_RECORD") != nullptr; }

    // While recording nothing is compared, so the checks cannot fail. Otherwise a mismatch is
    // reported and the test goes on, which shows all differing runs at once.
    void Check(const std::string& run, const std::string& line) {
        _lines.emplace_back(run, line);
        if (Recording())
            return;
        EXPECT_EQ(line, Expected(run)) << run << " differs from its record in " << _path;
    }

    // A whole snapshot, for reading when a digest differs.
    void Keep(const std::string& run, const std::string& snapshot) const {
        // The file takes its name from the run alone, without the group, so run names must differ
        // between groups. Opening the file does not create a missing folder.
        if (Recording())
            std::ofstream(RecordsFolder + run + ".json", std::ios::binary | std::ios::trunc) << snapshot;
        else
            EXPECT_EQ(snapshot, Read(RecordsFolder + run + ".json")) << run;
    }

private:
    // Read in binary mode, as it was written, so line ends are not translated. A file that cannot
    // be opened gives an empty text, which then fails the comparison.
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string Expected(const std::string& run) const {
        std::istringstream lines(Read(_path));
        for (std::string line; std::getline(lines, line);) {
            // The space after the name matters: "City1-play" is also the beginning of
            // "City1-play-away-8h". The rest of the line is returned without the name and that
            // space.
            if (line.starts_with(run + ' '))
                return line.substr(run.size() + 1);
        }
        // No digest looks like this, so a run without a record fails with a readable message.
        return "(no record)";
    }

    std::string _path;
    std::vector<std::pair<std::string, std::string>> _lines;
};

// The plain counts stand beside the digest so that a failure gives a hint of what moved. The
// number of updates is included because the same final state can be reached in a different number
// of steps.
std::string Outcome(CitySimulation& simulation) {
    Digest snapshot;
    snapshot.Add(Snapshot(simulation.GetCity()));
    const City& city = simulation.GetCity();
    return fmt::format("{} updates {} meals {} deaths {} citizens {}", snapshot.Text(),
                       simulation.Processor().UpdatesCount(), city.TotalMealCount(), city.DeathCount(),
                       city.Citizens().Count());
}

// The division drops the rest, so a span should be whole hours: 90 minutes would be named 1h. 24
// hours give 1d.
std::string Span(int64_t ticks) {
    return ticks % CityTime::Day == 0 ? fmt::format("{}d", ticks / CityTime::Day)
                                      : fmt::format("{}h", ticks / CityTime::Hour);
}

// The generated towns of the benchmarks, everybody at work, left alone.
TEST(RecordedRuns, Towns) {
    // Lives outside the loops, so that the lines of all the towns end up in one file.
    Records records("towns");
    for (const int citizens : {4, 40, 100}) {
        const bench::BenchmarkCity town(citizens);
        for (const int64_t away : CatchUps) {
            // A new simulation for each absence, so each one starts from the town's first state
            // and not from the end of the one before.
            const auto simulation = town.CreateStaffed();
            simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + away, 0, UpdateMode::Fast);
            const std::string run = fmt::format("town{}-away-{}", citizens, Span(away));
            records.Check(run, Outcome(*simulation));
            // One whole snapshot is enough to read a difference by, and the smallest town keeps
            // the file short.
            if (citizens == 4 && away == CatchUps[1])
                records.Keep(run, Snapshot(simulation->GetCity()));
        }

        // Tick by tick, a snapshot each minute of play, then a night away.
        const auto simulation = town.CreateStaffed();
        Digest play;
        for (int64_t tick = 1; tick <= PlayTicks; ++tick) {
            simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + 1, 0, UpdateMode::Precise);
            if (tick % SnapshotEveryTicks == 0)
                play.Add(Snapshot(simulation->GetCity()));
        }
        // Checked before the absence below, so a failure tells whether the play or the catch-up
        // differs.
        records.Check(fmt::format("town{}-play", citizens), play.Text() + " " + Outcome(*simulation));
        // Continues from the hour just played, unlike the absences above, which start from a new
        // town.
        simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + CatchUps[1], 0, UpdateMode::Fast);
        records.Check(fmt::format("town{}-play-away-10d", citizens), Outcome(*simulation));
    }
}

// The game's own cities with their view models, as the game runs them.
class RecordedCities : public SessionTest {
protected:
    std::unique_ptr<CitySimulation> Start(const std::string& name) { return StartCity(name); }

    // Advances the clock by the length of one tick in real time, then records what the view models
    // show. The stream comes second, so it sees the result of this tick.
    static void Frame(CitySimulation& simulation, ViewModelStream& stream) {
        simulation.Processor().UpdateWithRealTime(simulation.Time().RealTime() + CityTime::TickMilliseconds, 0,
                                                  UpdateMode::Precise);
        stream.Frame();
    }
};

TEST_F(RecordedCities, AwayFromANewCity) {
    Records records("cities-away");
    for (const char* name : {"City1", "City2"}) {
        for (const int64_t away : CatchUps) {
            const auto simulation = Start(name);
            ViewModelStream stream(*simulation);
            // Puts the view models of the new city into the stream before the absence begins.
            Frame(*simulation, stream);
            simulation->Processor().UpdateWithRealTime(simulation->Time().RealTime() + CityTime::TicksToRealTime(away),
                                                       0, UpdateMode::Fast);
            // The catch-up itself writes only what is raised during it. This frame adds the values
            // that the view models show afterwards.
            Frame(*simulation, stream);
            records.Check(fmt::format("{}-away-{}", name, Span(away)),
                          Outcome(*simulation) + " stream " + stream.Text());
            // The stream is still in scope here, so the handlers that point to it remain valid.
            // Its text has already been read, and whatever the disposal raises stays out of the
            // record.
            simulation->Dispose();
        }
    }
}

// A press every three seconds, a snapshot each minute, and then a night and ten days away.
TEST_F(RecordedCities, PlayedForAnHourThenLeft) {
    Records records("cities-play");
    for (const char* name : {"City1", "City2"}) {
        const auto simulation = Start(name);
        ViewModelStream stream(*simulation);
        Player player(*simulation->ViewModel());
        Digest play;
        for (int64_t tick = 1; tick <= PlayTicks; ++tick) {
            Frame(*simulation, stream);
            // The first press that succeeds ends the turn. Heat comes before staffing and shifts,
            // and buying gets its turn only when none of those had anything to do. The frame has
            // already run, so the player decides on the state just recorded.
            if (tick % PressEveryTicks == 0) [[maybe_unused]]
                const bool pressed = player.Stoke() || player.Staff() || player.SetShifts() || player.Buy();
            if (tick % SnapshotEveryTicks == 0)
                play.Add(Snapshot(simulation->GetCity()));
        }
        records.Check(fmt::format("{}-play", name),
                      play.Text() + " " + Outcome(*simulation) + " stream " + stream.Text());
        if (std::string(name) == "City1")
            records.Keep("City1-play", Snapshot(simulation->GetCity()));

        // Done after the play has been checked, so these presses show up only in the records of
        // the absences.
        player.PrepareToLeave();
        // The absences add up: the second begins where the first ended, so its record stands 10
        // days and 8 hours after the play, and its stream covers the whole run.
        for (const int64_t away : {8 * CityTime::Hour, 10 * CityTime::Day}) {
            simulation->Processor().UpdateWithRealTime(simulation->Time().RealTime() + CityTime::TicksToRealTime(away),
                                                       0, UpdateMode::Fast);
            Frame(*simulation, stream);
            records.Check(fmt::format("{}-play-away-{}", name, Span(away)),
                          Outcome(*simulation) + " stream " + stream.Text());
        }
        simulation->Dispose();
    }
}

} // namespace
} // namespace ember::test
