#pragma once

#include "adventure/AdventureEvents.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/scripts/CitySteps.h"
#include "tutorial/ui/TutorialSteps.h"

// The tutorials of the first city that lead the player out onto the land round it: a hero sent to work the first
// deposit of iron, and later the first board; and what energy is, once the land's first source of it is in reach.
namespace ember::tutorial {

class Tutorial01CollectIron final : public TutorialBase {
public:
    std::string_view ID() const override { return "01CollectIron"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial4Collect final : public TutorialBase {
public:
    std::string_view ID() const override { return "1Collect"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

// Starts as soon as the entity that opens the way to the first energy source can be reached.
class Tutorial6Energy final : public TutorialBase, public ISubscriber<adventure::EntityBecomeReachableEvent> {
public:
    static constexpr int EntityId = 1380;
    // The source of energy that it points at.
    static constexpr std::string_view EnergyTag = "TAG_energy_3";

    std::string_view ID() const override { return "6Energy"; }
    void OnEvent(const adventure::EntityBecomeReachableEvent& event) override;

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial6EnergyUI final : public TapAnyPlaceUI {
    DESCRIBE(Tutorial6EnergyUI, TapAnyPlaceUI);
};

// The energy counter of the main screen, pointed at; a tap anywhere goes on.
class Tutorial6EnergyStep1 final : public TapAnyPlace<TutorialStepMaskedPointerBase> {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(Tutorial6EnergyStep1, TutorialStepMaskedPointerBase, _tapAnyPlaceButton);
};

class Tutorial01CollectIronStep1 final : public TutorialStepText {
    DESCRIBE(Tutorial01CollectIronStep1, TutorialStepText);
};
class Tutorial4CollectStep1 final : public TutorialStepText {
    DESCRIBE(Tutorial4CollectStep1, TutorialStepText);
};

} // namespace ember::tutorial
