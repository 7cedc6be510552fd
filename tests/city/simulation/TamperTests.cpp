#include "city/simulation/SimulationTest.h"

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

class Tamper : public SimulationTest {};

// A snapshot is read from a file that anyone can edit. Whatever is changed in it, the city is either refused with the
// invalid-data error, which starts it anew, or lives on as a city should.
TEST_F(Tamper, AnEditedSnapshotIsRefusedOrLivesOn) {
    Staff();
    Town().SpawnCitizen(true, true);
    House("sawmill").LevelUp();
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
            const std::string trace = fmt::format("{} = {}", at.to_string(), changed[at].dump());
            std::unique_ptr<CitySimulation> simulation;
            try {
                simulation = std::make_unique<CitySimulation>(FixtureCity(),
                                                              JsonHelper::Deserialize<City::State>(changed.dump()));
            } catch (const InvalidDataError&) {
                ++refused;
                continue;
            } catch (const std::exception& error) {
                ADD_FAILURE() << trace << " is refused with " << error.what();
                continue;
            }
            try {
                simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + CityTime::Hour, 0, UpdateMode::Fast);
                ++lived;
            } catch (const std::exception& error) {
                ADD_FAILURE() << trace << " stops the city: " << error.what();
            }
        }
    }
    EXPECT_GT(refused, 500);
    EXPECT_GT(lived, 500);
}

} // namespace
} // namespace ember::city
