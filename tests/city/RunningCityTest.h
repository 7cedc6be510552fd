#pragma once

#include "FixtureCity.h"

#include "city/economy/CityState.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "support/SessionTest.h"

namespace ember::test {

// A session whose "city1" is the fixture city. "city2" is listed too, with the same content.
class RunningCityTest : public SessionTest {
protected:
    RunningCityTest() {
        AddContent("Configs/AllCityConfigs.json",
                   R"({"$type": "AllCityConfigs", "cities": [["city1", "Fixture/City"], ["city2", "Fixture/City"]]})");
        FixtureCity();
    }
    ~RunningCityTest() override { StopCity(); }

    // From its record if it has been saved, as the game would.
    void StartCity() {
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
