/*
 * Builds an adventure context for tests out of plain members, with a simulation that answers zero
 * to everything but the number of citizens. The fixture owns the state, the configuration and the
 * observer, and the context is built over them last. Tests reach the context through the optional
 * and may end it early.
 */
#pragma once

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "city/viewmodels/SimulationEvents.h"

#include <optional>

namespace ember::adventure {

// A city of a set number of citizens, and nothing else.
class CitizensObserver final : public city::ISimulationObserver {
public:
    int GetCitizenCount() const override { return Citizens; }
    BigDouble GetCurrentResourceCount(const city::CityResourceConfig*) const override { return 0; }
    BigDouble GetTotalReceivedResourceCount(const city::CityResourceConfig*) const override { return 0; }
    BigDouble GetResourceProduction(const city::CityResourceConfig*) const override { return 0; }
    int GetBuildingWorkersCount(const city::BuildingConfig*) const override { return 0; }
    int GetBuildingLevel(const city::BuildingConfig*) const override { return 0; }
    int GetBuildingUpgradeLevel(const city::BuildingConfig*, const city::BuildingUpgradeConfig*) const override {
        return 0;
    }
    int GetHeroLevel(const city::HeroConfig*) const override { return 0; }
    int GetHeroGrade(const city::HeroConfig*) const override { return 0; }
    int GetMaxOfAllHeroesLevel() const override { return 0; }
    int GetMaxOfAllHeroesGrade() const override { return 0; }

    int Citizens = 0;
};

// An adventure context of an unlisted city with no camera, input or screens.
struct ContextFixture {
    explicit ContextFixture(int citizens = 0) {
        // The count goes in before the context is made, so even a read during construction finds
        // it.
        observer.Citizens = citizens;
        context.emplace(state, config, nullptr, nullptr, nullptr, observer, "city_test");
    }

    AdventureState state;
    AdventureRuntimeConfig config;
    CitizensObserver observer;
    // Declared last, so it is destroyed first, while what it was given still stands.
    std::optional<AdventureContext> context;
};

} // namespace ember::adventure
