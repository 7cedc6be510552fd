#include "city/root/CityCore.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "base/Log.h"
#include "base/ScopeExit.h"
#include "battle/BattleConfig.h"
#include "battle/BattleCore.h"
#include "city/effects/CitySoundController.h"
#include "city/screens/main/CityMainUI.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "session/AssetHelper.h"

namespace ember::city {

using battle::BattleResult;

Task<BattleResult> CityCore::StartBattle(std::string battleKey, int battleCost) {
    const auto* config = co_await session::AssetHelper::LoadAssetAsync<battle::BattleConfig>(battleKey, _cts.Token());
    co_return co_await StartBattle(config, battleCost);
}

Task<BattleResult> CityCore::StartBattle(AssetRef<battle::BattleConfig> battleConfig, int battleCost) {
    const auto* config = co_await session::AssetHelper::LoadAssetAsyncByRef(battleConfig, _cts.Token());
    co_return co_await StartBattle(config, battleCost);
}

Task<BattleResult> CityCore::StartBattle(const battle::BattleConfig* battleConfig, int battleCost) {
    const battle::BattleConfig& config = Required(battleConfig);
    // One fight at a time: the curtain and the battle's screens are one each, and a second attempt would close them
    // under the first, which would then wait for ever for a result that only its screen can give.
    if (_battleRunning) {
        Log::Warning("[CityCore] The battle {} is refused: another battle is on.", config.Name());
        co_return BattleResult::Exit;
    }
    _battleRunning = true;
    const ScopeExit settled([this] { _battleRunning = false; });
    const CancellationToken token = _cts.Token();
    auto context = std::make_shared<battle::BattleContext>();
    context->Config = &config;
    context->BattleCost = battleCost;
    for (const std::shared_ptr<CityHeroViewModel>& hero : ViewModel().Heroes()) {
        if (!hero->Hidden().Value())
            context->Heroes.push_back(hero->GetBattleHeroData());
    }
    if (context->Heroes.empty()) {
        Log::Warning("[CityCore] No hero can fight the battle {}.", config.Name());
        co_return BattleResult::Exit;
    }

    // The land's labels would stand over the field, and heroes sent out before stay where they are.
    const Handle<Canvas> worldCanvas = _adventure ? _adventure->Context().WorldCanvas() : Handle<Canvas>();
    if (_adventure)
        _adventure->Context().CancelTasksAndPath();
    if (worldCanvas)
        worldCanvas->Owner().SetActive(false);
    const ScopeExit showWorldCanvas([worldCanvas] {
        if (worldCanvas)
            worldCanvas->Owner().SetActive(true);
    });

    BattleResult result = BattleResult::None;
    while (result == BattleResult::None || result == BattleResult::Replay) {
        const auto core = std::make_shared<battle::BattleCore>();
        result = co_await core->Play(context, token);
    }
    co_return result;
}

void CityCore::OnEvent(const battle::BattleStartedEvent& /*event*/) {
    _isBattle = true;
    if (_ui)
        _ui->Hide();
    if (_soundController)
        _soundController->StopAmbient();
    // The whole rig goes, with what shows its picture: the field brings its own.
    if (_camera) {
        _camera->SetInputEnabled(false);
        _camera->Owner().SetActive(false);
    }
}

void CityCore::OnEvent(const battle::BattleFinishedEvent& /*event*/) {
    _isBattle = false;
    if (_ui)
        _ui->Show();
    if (_soundController)
        _soundController->StartAmbient();
    if (_camera) {
        _camera->Owner().SetActive(true);
        _camera->SetInputEnabled(true);
    }
}

} // namespace ember::city
