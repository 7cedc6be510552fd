#pragma once

#include "city/RunningCityTest.h"
#include "city/root/CitySimulation.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/GlobalEventManager.h"

#include <gmock/gmock.h>

namespace ember::city {

// Keeps what the bus delivers of one kind of event.
template <class Event>
struct Inbox final : ISubscriber<Event> {
    Inbox() { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const Event& event) override { Events.push_back(event); }

    std::vector<Event> Events;
};

// The fixture city with its view models, new at six in the morning. Less than two minutes' fuel counts as low.
class ViewModelTest : public test::RunningCityTest {
protected:
    ViewModelTest() {
        AddContent("Configs/CityNotificationsConfig.json", R"({"$type": "CityNotificationsConfig",
            "configs": [{"$type": "LowFuelNotificationConfig", "duration": 120}]})");
        LoadCities();
        _news.emplace();
        _simulation.emplace(test::FixtureCity(), PreviousCitySimulationState(), /*createViewModel=*/true);
        Town().OnSave += [this](City&) { ++_saves; };
        Run(2);
        _news->Events.clear();
    }

    CityViewModel& Root() const { return *_simulation->ViewModel(); }
    City& Town() const { return _simulation->GetCity(); }
    BuildingViewModel& House(std::string_view id) const { return Required(Root().GetBuilding(id)); }
    CitizenViewModel& Person(int index) const { return *At(Root().Citizens(), index); }

    static const CityResourceConfig* Wood() { return test::FixtureResource("Wood"); }
    double Stock(const std::string& name) const {
        return Town().Resources().Check(test::FixtureResource(name)).Count.ToDouble();
    }
    void SetStock(const std::string& name, double count) const {
        Town().Resources().Set({test::FixtureResource(name), count});
    }

    // One frame for each tick.
    void Run(int64_t ticks) {
        while (ticks-- > 0)
            _simulation->Processor().UpdateWithRealTime(Town().Time().RealTime() + CityTime::TickMilliseconds, 0,
                                                        UpdateMode::Precise);
    }

    template <class Condition>
    [[nodiscard]] bool RunUntil(Condition condition, int64_t limit = CityTime::Day) {
        for (; limit > 0 && !condition(); --limit)
            Run(1);
        return condition();
    }

    // With no tick, so that nothing changes but what the test has changed.
    void Sample() const { Root().BeforeSimulationTick(); }

    int64_t Posted(CityNews news) const { return std::ranges::count(_news->Events, news, &CityNewsEvent::News); }

    std::optional<Inbox<CityNewsEvent>> _news;
    std::optional<CitySimulation> _simulation;
    int _saves = 0;
};

} // namespace ember::city
