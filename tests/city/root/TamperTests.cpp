#include "city/viewmodels/ViewModelTest.h"
#include "json/JsonHelper.h"

#include <nlohmann/json.hpp>

namespace ember::city {
namespace {

using Json = nlohmann::ordered_json;

// Every value of a record, by where it lies; objects are reached through their members.
void CollectValues(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            CollectValues(item, at / key, out);
        return;
    }
    out.push_back(at);
    for (size_t i = 0; value.is_array() && i < value.size(); ++i)
        CollectValues(value[i], at / i, out);
}

// The ways a damaged or edited file can differ from one the game wrote: a number below zero, beyond any list or
// close to overflowing; a list one short or one long; a blank name; a flag turned over.
std::vector<Json> Tamperings(const Json& value) {
    if (value.is_number_float())
        return {-1.0, 1e30};
    if (value.is_number())
        return {-1, 1000, int64_t{1} << 62};
    if (value.is_array() && !value.empty()) {
        Json shorter = value, longer = value;
        shorter.erase(shorter.size() - 1);
        longer.push_back(value[0]);
        return {shorter, longer};
    }
    if (value.is_string())
        return {""};
    if (value.is_boolean())
        return {!value.get<bool>()};
    return {};
}

class Tamper : public ViewModelTest {
protected:
    // As the game restores a city: with its view models.
    static std::unique_ptr<CitySimulation> Restore(const Json& snapshot) {
        return std::make_unique<CitySimulation>(
            test::FixtureCity(), JsonHelper::Deserialize<City::State>(snapshot.dump()), /*createViewModel=*/true);
    }

    // An hour of catching up and a few frames of play.
    static void Play(CitySimulation& simulation) {
        const int64_t start = simulation.GetCity().Time().RealTime();
        const int64_t hour = CityTime::TicksToRealTime(CityTime::Hour);
        simulation.Processor().UpdateWithRealTime(start + hour, 0, UpdateMode::Fast);
        for (int64_t frame = 1; frame <= 3; ++frame)
            simulation.Processor().UpdateWithRealTime(start + hour + frame * CityTime::TickMilliseconds, 0,
                                                      UpdateMode::Precise);
    }
};

// A snapshot is read from a file that anyone can edit. Whatever is changed in it, the city is either refused with the
// invalid-data error, after which it begins anew, or lives on and is shown as a city should be.
TEST_F(Tamper, AnEditedSnapshotIsRefusedOrLivesOn) {
    ASSERT_TRUE(House("sawmill").AssignNewWorker());
    Town().SpawnCitizen(true, true);
    Run(1500);
    const Json document = Json::parse(JsonHelper::SerializeToStringNoFormatting(Town().GetState()));
    std::vector<Json::json_pointer> places;
    CollectValues(document, Json::json_pointer(), places);

    int refused = 0;
    int lived = 0;
    for (const Json::json_pointer& at : places) {
        for (Json& tampered : Tamperings(document[at])) {
            Json changed = document;
            changed[at] = std::move(tampered);
            const std::string trace = at.to_string() + " = " + changed[at].dump();
            std::unique_ptr<CitySimulation> simulation;
            try {
                simulation = Restore(changed);
            } catch (const InvalidDataError&) {
                ++refused;
                continue;
            } catch (const std::exception& error) {
                ADD_FAILURE() << trace << " is refused with " << error.what();
                continue;
            }
            try {
                Play(*simulation);
                ++lived;
            } catch (const std::exception& error) {
                ADD_FAILURE() << trace << " stops the city: " << error.what();
            }
            EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty()) << trace;
        }
    }
    EXPECT_GT(refused, 500);
    EXPECT_GT(lived, 500);
}

} // namespace
} // namespace ember::city
