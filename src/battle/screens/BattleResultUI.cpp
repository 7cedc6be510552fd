/*
 * Runs the win and lose screens: a sound, a tween in, then a choice that tweens out, tells the
 * core how the attempt ends and closes the screen. The win screen reveals its rewards one by one
 * but has the core give them only on leaving. In both, a flag lets just the first choice through.
 */
#include "battle/screens/BattleResultUI.h"

#include "battle/BattleConfig.h"
#include "battle/BattleCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "session/Descriptions.h"
#include "shop/RewardSlot.h"
#include "sound/SoundManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::battle {
namespace {

constexpr float CellSeconds = 0.35f;

} // namespace

Task<> BattleWinUI::InitializeInternal() {
    sound::SoundManager::Instance().Play(sound::SoundId::BattleWin);
    BattleCore& core = *Model<BattleUIModel>().Core;
    SetCloseCallback(Bind<&BattleWinUI::Leave>(this));
    _template->Owner().SetActive(false);
    // Taken before the rewards are given, which may happen at any moment from here on.
    std::vector<session::RewardDescription> descriptions;
    for (const auto& reward : core.Context().Config->Rewards()) {
        for (session::RewardDescription& description :
             reward->GetDescriptionAfterApply(session::RewardDescriptionType::Common))
            descriptions.push_back(std::move(description));
    }
    co_await TweenInAsync();
    const Handle<SceneObject> container = _template->Owner().Parent();
    // Each cell is awaited before the next is made, so three rewards take about 3 × 0.35 = 1.05
    // seconds.
    for (session::RewardDescription& description : descriptions)
        co_await CreateSlot(std::move(description), container);
}

Task<> BattleWinUI::CreateSlot(session::RewardDescription description, Handle<SceneObject> container) {
    const Handle<SceneObject> cell = _template->Owner().Clone(container);
    Required(cell->GetComponent<shop::RewardSlot>().Get()).Initialize(description, false);
    // Zeroed before the cell is switched on, so it grows from nothing instead of flashing at full
    // size.
    cell->SetLocalScale(Vec3(0));
    cell->SetActive(true);
    co_await TweenScale(cell, Vec3(1), CellSeconds).SetEase(Ease::OutBack).SetUnscaled().Wait(DestroyToken());
}

void BattleWinUI::Leave() {
    // The exchange returns the old value: the first call sees false and goes on, later ones see
    // true and stop, so repeated taps during the tween don't give the rewards twice.
    if (std::exchange(_leaving, true))
        return;
    TweenOut(Bind<&BattleWinUI::ExitBattle>(this));
}

void BattleWinUI::ExitBattle() {
    BattleCore& core = *Model<BattleUIModel>().Core;
    // Given before the exit is requested, while the attempt they belong to is still open.
    core.GiveRewards();
    core.ExitBattle(BattleResult::Win).Forget();
    CloseUI();
}

Task<> BattleLoseUI::InitializeInternal() {
    sound::SoundManager::Instance().Play(sound::SoundId::BattleLose);
    _exit->SetCallback({this, [this] { Leave(&BattleLoseUI::ExitBattle); }});
    _replay->SetCallback({this, [this] { Leave(&BattleLoseUI::ReplayBattle); }});
    SetCloseCallback({this, [this] { Leave(&BattleLoseUI::ExitBattle); }});
    co_await TweenInAsync();
}

// Exit, replay and close share one flag, so the first choice wins, and `then` runs only when the
// tween out calls back.
void BattleLoseUI::Leave(void (BattleLoseUI::*then)()) {
    if (std::exchange(_leaving, true))
        return;
    TweenOut({this, [this, then] { (this->*then)(); }});
}

void BattleLoseUI::ExitBattle() {
    Model<BattleUIModel>().Core->ExitBattle(BattleResult::Lose).Forget();
    CloseUI();
}

void BattleLoseUI::ReplayBattle() {
    Model<BattleUIModel>().Core->ExitBattle(BattleResult::Replay).Forget();
    CloseUI();
}

} // namespace ember::battle
