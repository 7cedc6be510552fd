#include "battle/BattleCore.h"

#include "base/Log.h"
#include "battle/BattleCommands.h"
#include "battle/BattleConfig.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/screens/heroes/AllHeroesUI.h"
#include "city/screens/heroes/HeroUI.h"
#include "city/screens/main/NeedsUI.h"
#include "city/screens/popups/InventoryUI.h"
#include "city/simulation/City.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "session/AssetHelper.h"
#include "session/GameSession.h"
#include "session/SessionEvents.h"
#include "shop/screens/BankUI.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorCommands.h"
#include "ui/UiManager.h"
#include "ui/screens/CurtainUI.h"
#include "ui/screens/DaytimeUI.h"

#include <algorithm>

namespace ember::battle {
namespace {

using session::GameSession;
using sound::SoundId;
using sound::SoundManager;

void ReportProgress(float share) {
    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{share});
}

ui::UiManager& Screens() {
    return GameSession::GetUiManager();
}

template <class T>
Task<> CloseIfOpen() {
    if (const Handle<T> screen = co_await Screens().GetUi<T>())
        screen->CloseUI();
}

} // namespace

BattleCore::~BattleCore() {
    Log::Info("BattleCore destructor");
}

Task<BattleResult> BattleCore::Play(std::shared_ptr<const BattleContext> context, CancellationToken token) {
    if (std::exchange(_played, true))
        throw InvalidOperationError("A battle core plays once.");
    _cts = token;
    _context = std::move(context);
    if (_context->Heroes.empty())
        throw InvalidOperationError("A battle needs heroes.");

    const auto curtain = co_await Screens().GetOrCreateUiAsync<ui::CurtainUI>({}, _cts);
    co_await curtain->FadeIn();
    co_await CloseCityUIs();
    GlobalEventManager::Publish(BattleStartedEvent{});
    SoundManager::Instance().PlayFadeIn(SoundId::BattleMusic).Forget();
    ReportProgress(0.25f);

    co_await LoadField(_cts);
    ReportProgress(0.5f);
    for (const HeroData& hero : _context->Heroes)
        _heroResources[&hero] = co_await session::AssetHelper::LoadTemplate(hero.Template, _cts);
    co_await SpawnEnemies(_cts);
    ReportProgress(0.8f);

    _mainUi = co_await Screens().GetOrCreateUiAsync<BattleMainUI>(std::make_shared<BattleUIModel>(this), _cts);
    GlobalEventManager::Subscribe(*this);
    ReportProgress(1);
    co_await curtain->FadeOut();
    curtain->CloseUI();

    co_await WaitUntil({this, [this] { return _battleResult != BattleResult::None; }}, _cts);
    co_return _battleResult;
}

Task<> BattleCore::CloseCityUIs() {
    std::vector<Task<>> closing;
    closing.push_back(CloseIfOpen<city::BuildingUI>());
    closing.push_back(CloseIfOpen<shop::BankUI>());
    closing.push_back(CloseIfOpen<city::ConstructionUI>());
    closing.push_back(CloseIfOpen<city::HeroUI>());
    closing.push_back(CloseIfOpen<city::AllHeroesUI>());
    closing.push_back(CloseIfOpen<city::InventoryUI>());
    closing.push_back(CloseIfOpen<ui::DaytimeUI>());
    closing.push_back(CloseIfOpen<city::NeedsUI>());
    for (Task<>& task : closing)
        co_await task;
}

Task<> BattleCore::LoadField(CancellationToken token) {
    _previousActiveScene = &Scenes().ActiveScene();
    _fieldScene = co_await session::AssetHelper::LoadSceneAsync(_context->Config->BattleFieldScene().Key(),
                                                                LoadMode::Additive, token);
    Scenes().SetActiveScene(_fieldScene);
    _field = _fieldScene->Root().GetComponentInChildren<BattleFieldStructure>();
    if (!_field)
        throw InvalidDataError("The field {} has no BattleFieldStructure.", _fieldScene->Name());
    _field->Initialize();
}

Task<> BattleCore::SpawnEnemies(CancellationToken token) {
    int highestLevel = 0;
    for (const HeroData& hero : _context->Heroes)
        highestLevel = std::max(highestLevel, hero.Level);
    for (EnemyData& data : _context->Config->GetEnemiesData(highestLevel, *_field)) {
        const EnemyData& kept = *_enemyData.emplace_back(std::make_unique<EnemyData>(std::move(data)));
        const Handle<EnemyCharacter> enemy =
            co_await session::AssetHelper::InstantiateAsync<EnemyCharacter>(kept.Template, {}, token);
        Required(enemy.Get()).Initialize(kept, kept.FieldPosition, *this);
        Enemies.push_back(enemy);
    }
}

void BattleCore::StartBattle() {
    if (_leaving || !Heroes.empty())
        return;
    Heroes = SelectedHeroes();
    _field->ClearSlots();
    for (const Handle<HeroCharacter>& hero : Heroes) {
        if (const auto drag = hero->GetComponent<HeroDragComponent>()) {
            drag->SetEnabled(false);
            drag->DestroyComponent();
        }
        hero->SetSelectorState();
    }
    for (const Handle<EnemyCharacter>& enemy : Enemies)
        enemy->SetSelectorState();
    tutorial::SetFirstBattleStartedCommand().TryExecute();
}

void BattleCore::OnEnemyDie(EnemyCharacter& enemy) {
    std::erase(Enemies, &enemy);
    if (Enemies.empty())
        OnBattleFinished(true);
}

void BattleCore::OnHeroDie(HeroCharacter& hero) {
    std::erase(Heroes, &hero);
    if (Heroes.empty())
        OnBattleFinished(false);
}

// A shot that lands after the fight was decided may empty the other side too; the first outcome stands.
void BattleCore::OnBattleFinished(bool won) {
    if (_leaving || std::exchange(_finished, true))
        return;
    _won = won;
    tutorial::SetFirstBattleFinishedCommand().TryExecute();
    if (_mainUi)
        _mainUi->Hide();
    ShowResult(won).Forget();
}

Task<> BattleCore::ShowResult(bool won) {
    SoundManager::Instance().StopFadeOut(SoundId::BattleMusic).Forget();
    co_await Delay(2, _cts);
    if (_leaving)
        co_return;
    if (won) {
        co_await Screens().GetOrCreateUiAsync<BattleWinUI>(std::make_shared<BattleUIModel>(this), _cts);
        GiveRewards();
    } else {
        co_await Screens().GetOrCreateUiAsync<BattleLoseUI>(std::make_shared<BattleUIModel>(this), _cts);
    }
}

void BattleCore::GiveRewards() {
    if (!_won || std::exchange(_rewarded, true))
        return;
    WinBattleCommand(_context->Config->Rewards()).Execute();
    if (const auto city = GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        city && city->HasSimulation())
        city->GetCity().Save();
}

Task<> BattleCore::ExitBattle(BattleResult result) {
    if (std::exchange(_leaving, true))
        co_return;
    Time().SetTimeScale(1);
    GlobalEventManager::Unsubscribe(*this);
    if (_mainUi)
        _mainUi->CloseUI();
    const auto curtain = co_await Screens().GetOrCreateUiAsync<ui::CurtainUI>({}, _cts);
    co_await curtain->FadeIn();
    SoundManager::Instance().StopFadeOut(SoundId::BattleMusic).Forget();
    GlobalEventManager::Publish(BattleFinishedEvent{});
    if (_previousActiveScene)
        Scenes().SetActiveScene(_previousActiveScene);
    Scenes().Unload(_fieldScene);
    co_await NextFrame(_cts);
    co_await curtain->FadeOut();
    curtain->CloseUI();
    _battleResult = result;
}

std::vector<Handle<HeroCharacter>> BattleCore::SelectedHeroes() const {
    return _field ? _field->GetSelectedHeroes() : std::vector<Handle<HeroCharacter>>{};
}

void BattleCore::SelectHero(FieldSlot& slot, const HeroData& hero) {
    const Handle<HeroCharacter> character = Required(_heroResources.at(&hero)).Instantiate<HeroCharacter>();
    Required(character.Get()).Initialize(hero, slot.Position(), *this);
    character->Owner().AddComponent<HeroDragComponent>()->Initialize(
        Required(_field->GetCamera().Get()),
        {_field.Get(), [field = _field](HeroCharacter& dropped) { field->OnDragComplete(dropped); }});
    slot.SetHero(character);
    GlobalEventManager::Publish(HeroSelectedEvent{&hero});
}

void BattleCore::OnEvent(const RequestSelectHeroEvent& event) {
    if (!event.Hero || _field->IsHeroSelected(*event.Hero))
        return;
    if (FieldSlot* slot = _field->GetFreeSlot(event.Hero->IsFront()))
        SelectHero(*slot, *event.Hero);
}

void BattleCore::OnEvent(const RequestSelectToSlotEvent& event) {
    for (const HeroData& hero : _context->Heroes) {
        if (!_field->IsHeroSelected(hero)) {
            SelectHero(Required(event.Slot), hero);
            return;
        }
    }
    if (_mainUi)
        _mainUi->BlinkHeroSlots();
}

void BattleCore::OnEvent(const RequestDeselectHeroEvent& event) {
    if (!event.Hero)
        return;
    FieldSlot* slot = _field->GetSlotWith(*event.Hero);
    if (!slot)
        return;
    if (const Handle<HeroCharacter> hero = slot->Hero())
        hero->Owner().Destroy();
    slot->SetHero(nullptr);
    GlobalEventManager::Publish(HeroDeselectedEvent{event.Hero});
}

void BattleCore::AutoSelect() {
    size_t free = _field->GetFreeSlots().size();
    for (const HeroData& hero : _context->Heroes) {
        if (free == 0)
            break;
        if (_field->IsHeroSelected(hero))
            continue;
        GlobalEventManager::Publish(RequestSelectHeroEvent{&hero});
        --free;
    }
}

} // namespace ember::battle
