#pragma once

#include "engine/assets/AssetRef.h"
#include "session/GameStateBase.h"

#include <optional>

namespace ember::inline engine {
class Template;
}

namespace ember::session {
class BaseQueueAction;
}

namespace ember::city {

class CityConfig;
class CityCore;

// Takes the player to the city that their progress names as the current one.
Task<> GoToCity();
// Enters a city whose configuration is loaded: through its start cutscene, the first time, when it has one.
void EnterCity(const CityConfig& config);

// The player is in a city. The root that it loads is disposed by the next state, under that state's curtain.
class CityGameState final : public session::GameStateBase {
public:
    explicit CityGameState(std::string cityId) : _cityId(std::move(cityId)) {}

    void OnUpdate() override;
    void OnLateUpdate() override;
    Action GetDisposableUnderCurtain() override;
    bool IsCity() const override { return true; }

private:
    Task<> OnEnter(std::shared_ptr<GameStateBase> from) override;
    Task<> OnExit() override;
    Task<std::shared_ptr<CityCore>> LoadWithCurtain(std::shared_ptr<GameStateBase> from);
    Task<std::shared_ptr<CityCore>> LoadCity(bool mayBeginAnew);

    std::string _cityId;
    std::shared_ptr<CityCore> _core;
    // A city that was being left when the game quit plays its end again, once the state has entered.
    bool _resumeEnd = false;
};

// Plays a cutscene that has a scene of its own, before a city or after it. Its callback then sets the next state.
class CityCutsceneState final : public session::GameStateBase {
public:
    struct Cutscene {
        std::shared_ptr<session::BaseQueueAction> QueueAction;
        // Empty for a cutscene that is not dedicated, which cannot be played here.
        AssetRef<Template> Environment;
    };

    // With no cutscene it only puts the previous state away.
    CityCutsceneState(std::optional<Cutscene> cutscene, Action setNextStateCallback)
        : _cutscene(std::move(cutscene)), _setNextStateCallback(std::move(setNextStateCallback)) {}

private:
    Task<> OnEnter(std::shared_ptr<GameStateBase> from) override;
    Task<> OnExit() override { return {}; }
    Task<> PlayCutsceneAction();
    bool IsDedicatedCutscene() const { return _cutscene && _cutscene->Environment; }

    std::optional<Cutscene> _cutscene;
    Action _setNextStateCallback;
};

} // namespace ember::city
