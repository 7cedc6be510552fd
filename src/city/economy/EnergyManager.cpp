#include "city/economy/EnergyManager.h"

#include "base/Checked.h"
#include "city/economy/EnergyCommands.h"
#include "city/economy/EnergyConfig.h"
#include "city/economy/FreeEnergyOfferAction.h"
#include "foundation/TimeHelper.h"
#include "session/Configs.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/PlayerProgress.h"
#include "shop/BankEvents.h"
#include "tutorial/TutorialActionQueueManager.h"

namespace ember::city {
namespace {

using namespace session;

int64_t CurrentTimeStamp() {
    return TimeHelper::NowTotalSeconds() * 1000;
}

int64_t LastGenerationTime() {
    return GameSession::GetPlayerProgress().EnergyState.LastEnergyGenerationTime;
}

} // namespace

void EnergyManager::Initialize() {
    _freeEnergyOfferAction = std::make_shared<FreeEnergyOfferAction>();

    const bool isGenerating = EnergyCount() < MaxCapacity();
    _model.state.SetValue({isGenerating, LastGenerationTime()});
    // A full store waits for no unit, on starting as while playing. Progress that never waited does not start the
    // clock while it is full: the clock would be stored on one start and cleared on the next, so that a game
    // started again would not be the game that was saved.
    if (!isGenerating && LastGenerationTime() != 0)
        LastEnergyGenerationCommand(0).Execute();
    else if (isGenerating && LastGenerationTime() < 1)
        LastEnergyGenerationCommand(CurrentTimeStamp()).Execute();

    GameLoopHelper::AddOnUpdateListener(Bind<&EnergyManager::OnUpdate>(this));
}

void EnergyManager::Dispose() {
    if (_freeEnergyOfferAction)
        _freeEnergyOfferAction->Dispose();
    GameLoopHelper::RemoveOnUpdateListener(Bind<&EnergyManager::OnUpdate>(this));
}

const EnergyConfig& EnergyManager::Config() const {
    return GameSession::GetConfigs().GetEnergyConfig();
}

int EnergyManager::MaxCapacity() const {
    return Config().GenerationInitialCapacity();
}

int EnergyManager::EnergyCount() const {
    const ItemsState& items = GameSession::GetPlayerProgress().ItemsState;
    return items.IsInfinite(ItemId::Energy) ? MaxCapacity() : items.GetItemCount(ItemId::Energy);
}

void EnergyManager::OnUpdate() {
    const int64_t interval = Config().GenerationIntervalMs();
    const bool isBelowCap = EnergyCount() < MaxCapacity();
    if (isBelowCap != _model.state.Value().State) {
        LastEnergyGenerationCommand(isBelowCap ? CurrentTimeStamp() : 0).Execute();
        _model.state.SetValue({isBelowCap, isBelowCap ? interval : 0});
    } else if (isBelowCap) {
        const int64_t elapsed = WrappingSubtract(CurrentTimeStamp(), LastGenerationTime());
        // A clock set back past the last unit gives a negative elapsed time: nothing comes, and the wait shown is
        // longer than an interval, until the clock has caught up.
        if (elapsed >= interval)
            Generate(elapsed / interval);
        else
            _model.state.SetValue({true, WrappingSubtract(interval, elapsed)});
    }
}

void EnergyManager::Generate(int64_t delta) {
    delta = std::min(delta, int64_t{MaxCapacity()} - EnergyCount());
    if (delta < 1)
        return;
    ApplyItemsDeltaCommand(ItemId::Energy, static_cast<int>(delta), ItemChangeReason::EnergyGeneration).Execute();
    const bool isGenerating = EnergyCount() < MaxCapacity();
    _model.state.SetValue({isGenerating, Config().GenerationIntervalMs()});
    LastEnergyGenerationCommand(isGenerating ? CurrentTimeStamp() : 0).Execute();
}

void EnergyManager::HandleLackOfEnergy() {
    if (!TryShowFreeEnergy())
        _model.OpenBank();
}

bool EnergyManager::TryShowFreeEnergy(Action closeCallback) {
    if (!ClaimFreeEnergyCommand(Config().FreeEnergyCount(), Config().FreeEnergyAttempts()).Check())
        return false;
    auto& queue = GameSession::GetManager<tutorial::TutorialActionQueueManager>();
    if (!queue.Contains(Required(_freeEnergyOfferAction))) {
        _freeEnergyOfferAction->CloseCallback = std::move(closeCallback);
        queue.AddAction(_freeEnergyOfferAction);
    }
    return true;
}

void EnergyManager::InternalModel::OpenBank() {
    GlobalEventManager::Publish(
        shop::OpenBankEvent{.GroupId = shop::BankGroupId::Ingame, .Source = shop::BankSourceType::Adventure});
}

} // namespace ember::city
