/*
 * Writes the content of a town as JSON, starts an engine on it and makes staffed simulations of
 * that town. WriteTown decides how many buildings and pieces of furniture the citizens need;
 * TownWriter turns them into JSON fragments, one list for each part of the config, and Finish
 * joins the lists into a single document. The parts refer to each other by name with "#", so a
 * name must be the same wherever it is used and unique in the town. The constructor writes the
 * document before it creates the engine, and CreateStaffed then loads it as "Town".
 */
#include "support/BenchmarkCity.h"

#include "city/config/CityConfig.h"
#include "city/root/CitySimulation.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"

#include <fmt/format.h>

#include <algorithm>

namespace ember::bench {
namespace {

// Count objects of one Type, each mapped to Process. A Count of 0 gives the building the process
// without an object for it, and Type is then unused.
struct Furniture {
    const char* Type;
    const char* Process;
    int Count;
};

// Writes one content file: buildings in two rows along a street, each with its furniture along a corridor.
class TownWriter {
public:
    // The train takes index 0 on the street, so the first building added gets index 1, on the
    // south side.
    TownWriter() { Place("Train", "Fixture/Train", "Fixture/Layout#Train"); }

    void AddBuilding(const std::string& name, const char* type, std::initializer_list<Furniture> furniture) {
        std::vector<std::string> processes, objects, mappings, spots;
        for (const Furniture& kind : furniture) {
            processes.push_back(fmt::format(R"("{}")", kind.Process));
            for (int i = 0; i < kind.Count; ++i) {
                const std::string object = AddObject(kind.Type);
                // The side follows the object's place in its kind: -1 for even, 1 for odd. The
                // depth follows its place in the building and starts over after twelve: the first
                // object of the second kind, with two before it, stands at x -1 and z 0.5 + 2 *
                // 0.3 = 1.1.
                spots.push_back(
                    fmt::format("[{}, [{}, 0, {}]]", object, i % 2 * 2 - 1, 0.5 + objects.size() % 12 * 0.3));
                mappings.push_back(fmt::format(R"([{}, "{}"])", object, kind.Process));
                objects.push_back(object);
            }
        }
        // One entry in the list holds three assets: structure, config and layout. Doubled braces
        // come out of fmt as single ones.
        _assets.push_back(fmt::format(R"("{0}Structure": {{"$type": "BuildingStructureBase", "type": "{1}"}},
            "{0}": {{"$type": "BuildingConfig", "structure": "#{0}Structure", "startLevel": 1, "processes": [{2}],
                "objectToProcessMappings": [{3}], "initialObjects": [{4}], "levels": [{{"upgradeStageRequirement": false}}]}},
            "{0}Layout": {{"$type": "BuildingLayout", "doorstep": [0, 0, -2], "door": [0, 0, -1], "spots": [{5}],
                "waypoints": {{"hall": [0, 0, 1], "back": [0, 0, 3]}}, "paths": [["door", "hall", "back"]]}})",
                                      name, type, Join(processes), Join(mappings), Join(objects), Join(spots)));
        Place(name, "#" + name, "#" + name + "Layout");
    }

    // The lodge must be a name given to AddBuilding. Hunting happens out here, which is why the
    // lodge lists its Hunt process with no object indoors. Places line up at x -8, one unit apart.
    void AddHuntingPlace(const char* lodge) {
        const std::string object = AddObject("HuntingPlace");
        _outdoorSpots.push_back(fmt::format("[{}, [-8, 0, {}]]", object, _outdoorSpots.size()));
        _outdoorObjects.push_back(fmt::format(R"([{}, "#{}", "Fixture/Lodge#Hunt"])", object, lodge));
    }

    // Joins what has been added so far and changes nothing. The shared Saw process turns 1 wood
    // into 3, so the sawmills gain wood and do not run out of their input.
    std::string Finish() const {
        return fmt::format(R"({{"$type": "CityConfig", "id": "town", "layout": "#Layout",
            "resources": ["{0}Wood", "{0}Meat", "{0}Meal", "{0}Exp"], "heroExpResource": "{0}Exp",
            "initialResources": [["{0}Wood", 1000], ["{0}Meat", 1000], ["{0}Meal", 2000]],
            "weatherConfig": "Fixture/City#Weather", "heroCollection": "Fixture/Heroes",
            "buildings": [{1}], "outdoorObjects": [{2}],
            "$assets": {{{3},
                "Saw": {{"$type": "BuildingProcessConfig", "requiredResources": [["{0}Wood", 1]],
                    "resultResources": [["{0}Wood", 3]], "duration": 5}},
                "Layout": {{"$type": "CityLayout", "waypoints": {{{4}}}, "paths": [{5}], "spots": [{6}], "buildings": {{{7}}}}}
            }}}})",
                           "Fixture/Resources#", Join(_buildings), Join(_outdoorObjects), Join(_assets),
                           Join(_waypoints), Join(_paths), Join(_outdoorSpots), Join(_placements));
    }

private:
    static std::string Join(const std::vector<std::string>& items) { return fmt::to_string(fmt::join(items, ", ")); }

    std::string AddObject(const char* type) {
        // The list only grows, so its size is a fresh number each time. Buildings take numbers too
        // and leave gaps: after a lodge with the single Object0, the kitchen starts at Object2.
        const size_t number = _assets.size();
        _assets.push_back(
            fmt::format(R"("Object{}": {{"$type": "InteractableObjectId", "type": "{}"}})", number, type));
        // The quotes are part of the result, so callers can put it into JSON as it is.
        return fmt::format(R"("#Object{}")", number);
    }

    // Sets a building beside the street and ties it to the walkable paths. Index 3, for example,
    // stands at x 6, z -5, facing 180, and is joined to street3 at x 6, which is joined to
    // street2.
    void Place(const std::string& name, const std::string& config, const std::string& layout) {
        // Taken before anything is added, so that the building, its position and its street point
        // share one number.
        const int index = static_cast<int>(_buildings.size());
        const bool north = index % 2 == 0;
        _buildings.push_back(fmt::format(R"("{}")", config));
        _placements.push_back(
            fmt::format(R"("{}": {{"config": "{}", "layout": "{}", "position": [{}, 0, {}], "facing": {}}})", name,
                        config, layout, index * 2, north ? 5 : -5, north ? 0 : 180));
        _waypoints.push_back(fmt::format(R"("street{}": [{}, 0, 0])", index, index * 2));
        _paths.push_back(fmt::format(R"(["{}", "street{}"])", name, index));
        if (index > 0)
            _paths.push_back(fmt::format(R"(["street{}", "street{}"])", index - 1, index));
    }

    std::vector<std::string> _assets, _buildings, _placements, _waypoints, _paths, _outdoorObjects, _outdoorSpots;
};

// Of every ten citizens one hunts, one cooks and eight saw. A town of fewer than ten has the buildings of ten and
// beds for its own.
std::string WriteTown(int citizens) {
    // Rounds up: 25 citizens make 34 / 10 = 3 tens. With one hunter, one cook and eight sawyers to
    // each ten, that is 30 work places.
    const int tens = (citizens + 9) / 10;
    TownWriter town;
    town.AddBuilding("Lodge", "HuntingLodge",
                     {{"WorkPlace", "Fixture/Lodge#Prepare", tens}, {"", "Fixture/Lodge#Hunt", 0}});
    // Three tens get 3 cooks, 3 / 2 = 1 buffet and 6 dining places. For a single ten the division
    // gives 0, and max keeps the one buffet without which nobody could be served.
    town.AddBuilding("Kitchen", "Kitchen",
                     {{"WorkPlace", "Fixture/Kitchen#Cook", tens},
                      {"ResourceStorage", "Fixture/Kitchen#Deliver", 1},
                      {"Buffet", "Fixture/Kitchen#Serve", std::max(tens / 2, 1)},
                      {"DiningPlace", "Fixture/Kitchen#Eat", tens * 2}});
    for (int i = 0; i < tens; ++i) {
        // The last dwelling takes the remainder: 25 citizens get 10, 10 and 5 beds.
        const int beds = std::min(citizens - i * 10, 10);
        town.AddBuilding(fmt::format("Dwelling{}", i), "Dwelling",
                         {{"Bed", "Fixture/Dwelling#Sleep", beds}, {"RestingObject", "Fixture/Dwelling#Rest", 2}});
        town.AddBuilding(fmt::format("Sawmill{}", i), "Factory", {{"WorkPlace", "#Saw", 8}});
        town.AddHuntingPlace("Lodge");
    }
    return town.Finish();
}

} // namespace

BenchmarkCity::BenchmarkCity(int citizens) {
    // The town must be on disk before the engine starts on the folder, which also serves as its
    // data folder.
    _folder.Write("Town.json", WriteTown(citizens));
    _engine = std::make_unique<Engine>(EngineSetup{.contentFolders = {_folder.Path(), "tests/content", "content"},
                                                   .dataFolder = _folder.Path(),
                                                   .clock = &_clock});
}

// Defined here because the header only declares Engine, and unique_ptr needs the whole type to
// delete it.
BenchmarkCity::~BenchmarkCity() = default;

std::unique_ptr<city::CitySimulation> BenchmarkCity::CreateStaffed() const {
    auto simulation = std::make_unique<city::CitySimulation>(Assets().Load<city::CityConfig>("Town"));
    const city::City& town = simulation->GetCity();
    int hired = 0;
    for (const auto& building : town.Buildings()) {
        for (const auto& object : building->Objects()) {
            // Rounding up can leave more work places than citizens, so hiring stops when the
            // citizens run out and the remaining places stay empty.
            if (object->Type() == city::InteractableObjectType::WorkPlace && hired < town.Citizens().Count())
                town.Citizens()[hired++]->SetWork(object.get());
        }
    }
    return simulation;
}

} // namespace ember::bench
