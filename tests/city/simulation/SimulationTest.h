#pragma once

#include "city/FixtureCity.h"
#include "city/root/CitySimulation.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::city {

using test::FixtureCity;

// The fixture city, new at six in the morning, with no scene and no game session.
class SimulationTest : public test::EngineTest {
protected:
    void SetUp() override { _simulation = std::make_unique<CitySimulation>(FixtureCity()); }

    City& Town() const { return _simulation->GetCity(); }
    int64_t Now() const { return Town().Time().Ticks; }
    Citizen& Person(int index) const { return *Town().Citizens()[index]; }
    Building& House(std::string_view id) const { return Required(Town().GetBuilding(id)); }

    // By its name in content, such as "Bed1".
    InteractableObject& Thing(std::string_view name) const {
        return *Required(Town().Navigation().Nodes().Find([&](const NavGraphNode& node) {
                    return node.GetObject() && node.GetObject()->Config().Balance->Name() == name;
                })).GetObject();
    }

    CityResource Amount(const std::string& resource, double count) const {
        return Town().Resources().Resolve({resource, count});
    }
    double Stock(const std::string& resource) const {
        return Town().Resources().Check(Amount(resource, 0).Config).Count.ToDouble();
    }
    void SetStock(const std::string& resource, double count) const { Town().Resources().Set(Amount(resource, count)); }

    // Two at the saws, one hunting and one cooking.
    void Staff() const {
        int index = 0;
        for (const char* place : {"Saw1", "Saw2", "Rack1", "Stove1"})
            Person(index++).SetWork(&Thing(place));
    }

    // Tick by tick, as in play.
    void Run(int64_t ticks) const {
        while (ticks-- > 0)
            _simulation->Processor().UpdateWithTicks(Now() + 1, 0, UpdateMode::Precise);
    }

    template <class Condition>
    [[nodiscard]] bool RunUntil(Condition condition, int64_t limit = CityTime::Day) const {
        for (; limit > 0 && !condition(); --limit)
            Run(1);
        return condition();
    }

    void Restore(const City::State& state) { _simulation = std::make_unique<CitySimulation>(FixtureCity(), state); }

    std::unique_ptr<CitySimulation> _simulation;
};

} // namespace ember::city
