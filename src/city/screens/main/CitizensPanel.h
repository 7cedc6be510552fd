#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Text;
}

namespace ember::city {

class CitizenViewModel;
class CityViewModel;
class CounterBadge;

// How many people the city has and has beds for, and how many of them are worn out or hungry.
class CitizensPanel final : public Component {
public:
    void Initialize(CityViewModel& city);

private:
    void OnDestroy() override;

    void OnCitizenAdded(const std::shared_ptr<CitizenViewModel>& citizen);
    void OnCitizenRemoved(const std::shared_ptr<CitizenViewModel>& citizen);
    void OnCitizenStatusChanged() { Recount(nullptr); }
    void Recount(const CitizenViewModel* leaver);

    Handle<Text> _citizensCountText;
    Handle<CounterBadge> _citizensStatusOverworkPanel;
    Handle<CounterBadge> _citizensStatusHungerPanel;
    DESCRIBE(CitizensPanel, Component, _citizensCountText, _citizensStatusOverworkPanel, _citizensStatusHungerPanel);

    Handle<CityViewModel> _city;
};

} // namespace ember::city
