#pragma once

#include "adventure/tags/TagSelector.h"
#include "base/Task.h"
#include "quests/QuestActionBase.h"

#include <cstdint>

namespace ember::adventure {
class IAdventureContext;
}

namespace ember::cutscenes {
class CutsceneConfig;
}

namespace ember::city {
class BuildingConfig;
class City;
class CityConfig;
class CityCore;
class HeroConfig;
} // namespace ember::city

// The kinds of quest action. Those that work on the map round the city log and do nothing while the city's adventure
// does not run.
namespace ember::quests {

// The city root of the action's city. Throws "No active city core for ..." when it is not loaded.
city::CityCore& RequireCityCore(const std::string& cityId);
// The running adventure of the city, or null.
adventure::IAdventureContext* FindAdventure(const std::string& cityId);

class QuestBoardConfig;
struct QuestsState;

// Shows each hero that the city's record keeps hidden while no quest of the board, at the stage the record gives it,
// is left to show it again: such a record (a hand-edited save, or one from content since changed) would keep the hero
// from the city for good. Run as the city loads, after its quest book. Gives whether any hero was shown.
bool ShowHeroesNoQuestWillShow(city::City& city, const QuestBoardConfig* board, const QuestsState& record);

class QuestActionChangeHeroHidden final : public QuestActionBase {
public:
    void Execute() const override;
    const city::HeroConfig* Hero() const { return _hero; }
    bool Hidden() const { return _hidden; }

private:
    const city::HeroConfig* _hero = nullptr;
    bool _hidden = false;
    DESCRIBE(QuestActionChangeHeroHidden, QuestActionBase, _hero, _hidden);
};

// Queues a cutscene in the city's action queue; it plays when the queue reaches it.
class QuestActionCutscene final : public QuestActionBase {
public:
    void Execute() const override;
    const cutscenes::CutsceneConfig* Cutscene() const { return _cutscene; }

private:
    const cutscenes::CutsceneConfig* _cutscene = nullptr;
    DESCRIBE(QuestActionCutscene, QuestActionBase, _cutscene);
};

class QuestActionDebugLog final : public QuestActionBase {
public:
    void Execute() const override;

private:
    std::string _message;
    DESCRIBE(QuestActionDebugLog, QuestActionBase, _message);
};

class QuestActionStartDisaster final : public QuestActionBase {
public:
    void Execute() const override;
    int DisasterId() const { return _disasterId; }

private:
    int _disasterId = 0;
    DESCRIBE(QuestActionStartDisaster, QuestActionBase, _disasterId);
};

class QuestActionStopDisaster final : public QuestActionBase {
public:
    void Execute() const override;
    int DisasterId() const { return _disasterId; }

private:
    int _disasterId = 0;
    DESCRIBE(QuestActionStopDisaster, QuestActionBase, _disasterId);
};

class QuestActionDeferredUnlockHighFog final : public QuestActionDeferredBase {
public:
    struct State final : StateBase {
        State() = default;
        State(std::string token, std::string cityId, uint8_t zoneId)
            : StateBase(std::move(token), std::move(cityId)), ZoneId(zoneId) {}

        void Execute() const override;
        // The zone is one of the high fog of the city's land.
        bool Fits(const city::CityConfig& city) const override;

        uint8_t ZoneId = 0;
        DESCRIBE(State, StateBase, ZoneId);
    };

    std::shared_ptr<StateBase> CreateDeferredState() const override;
    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 1;
    DESCRIBE(QuestActionDeferredUnlockHighFog, QuestActionDeferredBase, _zoneId);
};

// The kinds below need the map round the city.

class QuestActionDestroyEntity final : public QuestActionBase {
public:
    void Execute() const override;
    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    DESCRIBE(QuestActionDestroyEntity, QuestActionBase, _tagSelector);
};

class QuestActionShowEntityPermanentArrowEntity final : public QuestActionBase {
public:
    void Execute() const override;
    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    DESCRIBE(QuestActionShowEntityPermanentArrowEntity, QuestActionBase, _tagSelector);
};

class QuestActionHideEntityPermanentArrowEntity final : public QuestActionBase {
public:
    void Execute() const override;
    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    DESCRIBE(QuestActionHideEntityPermanentArrowEntity, QuestActionBase, _tagSelector);
};

class QuestActionShowBuildingPermanentArrowEntity final : public QuestActionBase {
public:
    void Execute() const override;

private:
    const city::BuildingConfig* _building = nullptr;
    DESCRIBE(QuestActionShowBuildingPermanentArrowEntity, QuestActionBase, _building);
};

class QuestActionHideBuildingPermanentArrowEntity final : public QuestActionBase {
public:
    void Execute() const override;

private:
    const city::BuildingConfig* _building = nullptr;
    DESCRIBE(QuestActionHideBuildingPermanentArrowEntity, QuestActionBase, _building);
};

// Stands the goal's tooltip over the city's goal on the land, for as long as the land runs; its press tells the
// player what the city is for.
class QuestActionShowGoalTooltip final : public QuestActionBase {
public:
    void Execute() const override;

    // Opens the city's goal, and is done at once.
    static Task<> OnGoalsTap();

private:
    DESCRIBE(QuestActionShowGoalTooltip, QuestActionBase);
};

class QuestActionUnlockHighFog final : public QuestActionBase {
public:
    void Execute() const override;
    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 1;
    // Of the fog's unlocking animation.
    float _animationDelay = 0;
    DESCRIBE(QuestActionUnlockHighFog, QuestActionBase, _zoneId, _animationDelay);
};

class QuestActionUnlockLowFog final : public QuestActionBase {
public:
    void Execute() const override;
    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 1;
    float _animationDelay = 0;
    DESCRIBE(QuestActionUnlockLowFog, QuestActionBase, _zoneId, _animationDelay);
};

} // namespace ember::quests
