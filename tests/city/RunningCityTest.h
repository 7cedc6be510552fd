#pragma once

#include "FixtureCity.h"

#include "city/config/AllCityConfigs.h"
#include "city/economy/CityState.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "session/Configs.h"
#include "support/SessionTest.h"

namespace ember::test {

// A session whose "city1" is the fixture city. "city2" is listed too, with the same content.
class RunningCityTest : public SessionTest {
protected:
    RunningCityTest() {
        AddContent("Configs/AllCityConfigs.json",
                   R"({"$type": "AllCityConfigs", "cities": [["city1", "Fixture/City"], ["city2", "Fixture/City"]]})");
        LoadCities();
    }
    ~RunningCityTest() override { StopCity(); }

    // As the game does before it runs a city. Again after each new session, whose catalogue has loaded nothing.
    void LoadCities() {
        const city::AllCityConfigs& cities = session::GameSession::GetConfigs().AllCitiesConfig();
        for (const char* id : {"city1", "city2"})
            Await(cities.LoadCityConfig(id));
    }

    // From its record if it has been saved, as the game would.
    void StartCity() {
        LoadCities();
        _city = std::make_unique<city::City>(std::make_unique<city::CityRuntimeConfig>(FixtureCity()));
        if (Record().HasState())
            _city->SetState(Record().State());
        else
            _city->SetInitialState(Record().PreviousState());
        session::GameSession::GetManager<city::RunningCities>().Add(*_city);
    }

    // Without saving it.
    void StopCity() {
        if (_city)
            session::GameSession::GetManager<city::RunningCities>().Remove(*_city);
        _city.reset();
    }

    static const city::CityState& Record() { return Required(Progress().CitiesState.GetCurrentCityState()); }
    double Stock(const std::string& name) const {
        return _city->Resources().Check(FixtureResource(name)).Count.ToDouble();
    }

    static void Grant(const session::RewardBase& reward) {
        ChangeProgress([&](auto& progress) { reward.Apply(progress, session::ItemChangeReason::Quest); });
    }

    std::unique_ptr<city::City> _city;
};

} // namespace ember::test
