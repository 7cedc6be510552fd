#pragma once

#include "adventure/AdventureEvents.h"
#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestEvents.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/scripts/CitySteps.h"
#include "tutorial/ui/TutorialSteps.h"
#include "ui/UiEvents.h"

namespace ember::city {
class BuildingViewModel;
class CityCore;
enum class BuildingState : uint32_t;
} // namespace ember::city

// The tutorials of the obstacles on the land round the first city: how to search for what the bridge lacks, how to
// clear it once the city can pay for it, and the way to the funicular once the watchtower stands.
namespace ember::tutorial {

// Each time the bridge's popup opens while its planks are lacking, the search button of that slot is shown. Done
// only once the bridge is cleared, so it may run many times.
class Tutorial7Blocker final : public TutorialBase, public ISubscriber<ui::UIShowEvent, adventure::EntityEvent> {
public:
    static constexpr std::string_view BridgeConfig = "Bridge_state_1";
    // The resource of the slot whose search it shows.
    static constexpr std::string_view PlanksGuid = "76d47471c6f794547ac7e3d6dac9a944";

    std::string_view ID() const override { return "7Blocker"; }
    void OnEvent(const ui::UIShowEvent& event) override;
    void OnEvent(const adventure::EntityEvent& event) override;

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial7BlockerUI final : public TutorUIBase {
public:
    // The search button of the lacking slot was pressed.
    Event<> SearchTap;

private:
    DESCRIBE(Tutorial7BlockerUI, TutorUIBase);
};

// The search button of the lacking slot, lit, with an arrow that follows it.
class Tutorial7BlockerStep1 final : public TutorStepMaskedBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;
    void Disable() override;

    const Handle<SceneObject>& Arrow() const { return _arrow; }

private:
    void OnTap(ui::UniversalButton& button);

    // Carries a `UiAttachTarget`.
    const Template* _arrowTemplate = nullptr;
    DESCRIBE(Tutorial7BlockerStep1, TutorStepMaskedBase, _arrowTemplate);

    Handle<Tutorial7BlockerUI> _tutorUi;
    Handle<SceneObject> _arrow;
    Handle<ui::UniversalButton> _targetButton;
};

// Once the watchtower's quest is finished, the camera is brought to the funicular and only it answers a tap; its
// popup is explained, and a tap anywhere closes both.
class TutorialRepairFunicular final : public TutorialStartedBy<quests::QuestFinishedEvent> {
public:
    static constexpr std::string_view TRIGGER_QUEST_ID = "254fbbeeddd1443ea7827835eae0210c";
    static constexpr std::string_view FUNICULAR_TAG = "Funicular_st1_destroy";

    std::string_view ID() const override { return "RepairFunicular"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class TutorialRepairFunicularUI final : public TapAnyPlaceUI {
    DESCRIBE(TutorialRepairFunicularUI, TapAnyPlaceUI);
};

class TutorialRepairFunicularStep1 final : public TapAnyPlaceTextStep {
    DESCRIBE(TutorialRepairFunicularStep1, TapAnyPlaceTextStep);
};

// Once the watchtower stands, the bridge can be reached and the city can pay all it costs: the camera is brought to
// the bridge, and in its popup the player is led to fill its slots and to clear it. Also done as soon as the bridge
// is cleared some other way.
class Tutorial72BlockerBuild final : public TutorialStartedBy<city::ResourceCountChangedEvent, ui::UIClosedEvent>,
                                     public ISubscriber<adventure::EntityBecomeReachableEvent, adventure::EntityEvent> {
public:
    static constexpr std::string_view BRIDGE_TAG = "TAG_BRIDGE";
    // The building whose standing opens the way to the bridge.
    static constexpr std::string_view Watchtower = "Watchtower";

    std::string_view ID() const override { return "72BlockerBuild"; }
    void OnEvent(const adventure::EntityBecomeReachableEvent& event) override;
    void OnEvent(const adventure::EntityEvent& event) override;

    void OnBuildingState(const std::shared_ptr<city::BuildingViewModel>& building, city::BuildingState state,
                         city::BuildingState oldState);

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
    // Follows the buildings of the city loaded at that moment, if any.
    void InitializeInternal() override;
    void DisposeInternal() override;

private:
    Handle<city::CityCore> _city;
    Delegate<void(const std::shared_ptr<city::BuildingViewModel>&, city::BuildingState, city::BuildingState)>
        _buildingStateListener;
};

class Tutorial72BlockerBuildUI final : public TutorUIBase {
public:
    // Nothing raises it: the bridge's search is another tutorial's.
    Event<> SearchTap;

private:
    DESCRIBE(Tutorial72BlockerBuildUI, TutorUIBase);
};

class Tutorial72BlockerBuildUIStep0 final : public TutorialStepText {
    DESCRIBE(Tutorial72BlockerBuildUIStep0, TutorialStepText);
};

// Every slot's fill button.
class Tutorial72BlockerBuildUIStep1 final : public TutorStepMaskedBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(Tutorial72BlockerBuildUIStep1, TutorStepMaskedBase);
};

// The popup's button that clears the obstacle.
class Tutorial72BlockerBuildUIStep2 final : public TutorStepMaskedBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(Tutorial72BlockerBuildUIStep2, TutorStepMaskedBase);
};

} // namespace ember::tutorial
