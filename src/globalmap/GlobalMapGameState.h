#pragma once

#include "session/GameStateBase.h"

namespace ember::globalmap {

class GlobalMapCore;

// The player looks at the line and its cities. The core that it loads is disposed by the next state, under that state's
// curtain.
class GlobalMapGameState final : public session::GameStateBase {
public:
    // A visit, which shows where the train stands.
    explicit GlobalMapGameState(const std::string& cityId) : GlobalMapGameState(cityId, cityId) {}
    // The ride from a finished city to the next.
    GlobalMapGameState(std::string cityId, std::string nextCityId)
        : _cityId(std::move(cityId)), _nextCityId(std::move(nextCityId)) {}

    Action GetDisposableUnderCurtain() override;

private:
    Task<> OnEnter(std::shared_ptr<GameStateBase> from) override;
    Task<> OnExit() override;
    Task<std::shared_ptr<GlobalMapCore>> LoadWithCurtain(std::shared_ptr<GameStateBase> from);

    std::string _cityId;
    std::string _nextCityId;
    std::shared_ptr<GlobalMapCore> _core;
};

} // namespace ember::globalmap
