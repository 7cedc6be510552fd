#pragma once

#include "city/FixtureCity.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/CityGameStates.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::city {

// A session whose "city1" and "city2" are the fixture city, which it enters as the game does: scene, root and all.
class CityCoreTest : public test::SessionTest {
protected:
    CityCoreTest() {
        AddContent("Configs/AllCityConfigs.json",
                   R"({"$type": "AllCityConfigs", "cities": [["city1", "Fixture/City"], ["city2", "Fixture/City"]]})");
    }

    void EnterCity() { EnterCurrentCity(); }

    // Quits, and comes back to the city that much later.
    void ReturnAfter(double seconds) {
        RestartGame();
        _clock.SetUtcMilliseconds(_clock.UtcMilliseconds() + static_cast<int64_t>(seconds * 1000));
        EnterCity();
    }

    // Time passes in few frames, and then the views catch up.
    void Skip(double seconds) {
        _clock.Advance(seconds);
        StepSeconds(0.3f);
    }

    static Handle<CityCore> Core() { return session::GameSession::GetManager<CityCoresManager>().TryGetFirst(); }
    static City& Town() { return Core()->GetCity(); }
    static BuildingViewModel& House(std::string_view id) { return Required(Core()->ViewModel().GetBuilding(id)); }
    static const CityState& Record() { return Required(Progress().CitiesState.GetCurrentCityState()); }

    static double Stock(const std::string& name) {
        return Town().Resources().Check(test::FixtureResource(name)).Count.ToDouble();
    }
    static void SetStock(const std::string& name, double count) {
        Town().Resources().Set({test::FixtureResource(name), count});
    }
};

} // namespace ember::city
