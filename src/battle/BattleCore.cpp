/*
 * Runs one battle, from the frozen city to the return to it. Play loads the field and the fighters
 * under a curtain, then waits until ExitBattle sets _battleResult. Meanwhile events place heroes
 * in slots, StartBattle sets the fighters going, and each death shortens Heroes or Enemies until
 * an empty list decides the outcome. ShowResult then opens the popup and pays a win. The flags
 * _played, _finished, _rewarded and _leaving each let their step happen once, and Release undoes
 * the scene, screens and time scale on both the normal and the cancelled way out.
 */
#include "battle/BattleCore.h"

#include "base/Log.h"
#include "battle/BattleCommands.h"
#include "battle/BattleConfig.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "battle/FieldCamera.h"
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
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "quests/screens/QuestBookUI.h"
#include "session/AssetHelper.h"
#include "session/GameSession.h"
#include "session/SessionEvents.h"
#include "shop/screens/BankUI.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/UiManager.h"
#include "ui/screens/CurtainUI.h"
#include "ui/screens/DaytimeUI.h"

#include <algorithm>
#include <set>

namespace ember::battle {
namespace {

using session::GameSession;
using sound::SoundId;
using sound::SoundManager;

void ReportProgress(float share) {
    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{share});
}

// What a damage number of two digits covers, across and up the picture, in world units.
constexpr Vec2 NumberSize{1.f, 0.75f};

ui::UiManager& Screens() {
    return GameSession::GetUiManager();
}

// Searched among inactive objects too, in the field's template and in the scene made from it alike.
Handle<BattleFieldStructure> FindField(const SceneObject& root) {
    return root.GetComponentInChildren<BattleFieldStructure>(Inactive::Include);
}

// A screen that is not open gives an empty handle, and nothing happens.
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
    // The flag is set before anything can fail, so a core whose Play threw is used up too.
    if (std::exchange(_played, true))
        throw InvalidOperationError("A battle core plays once.");
    _cts = token;
    _context = std::move(context);
    if (_context->Heroes.empty())
        throw InvalidOperationError("A battle needs heroes.");
    // A field that cannot hold the battle is refused before anything is shown.
    std::exception_ptr failure;
    try {
        _fieldTemplate = co_await LoadFieldTemplate();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation goes on to the caller. Other failures are logged and end as Exit, with the city
    // still untouched and nothing to release.
    if (failure) {
        if (IsCancellation(failure))
            std::rethrow_exception(failure);
        Log::Error("[BattleCore] The field of the battle {} cannot be loaded: {}", _context->Config->Name(),
                   MessageOf(failure));
    }
    if (!_fieldTemplate)
        co_return BattleResult::Exit;

    // From here on the city is frozen: whatever fails gives it back.
    try {
        co_await Load();
    } catch (...) {
        // A handler may not co_await, so the failure is kept and Abandon awaited after it.
        failure = std::current_exception();
    }
    // Abandon throws on cancellation. Otherwise it leaves through ExitBattle, which sets the
    // result, so the wait below ends at once.
    if (failure)
        co_await Abandon(failure, BattleResult::Exit);
    try {
        co_await WaitUntil({this, [this] { return _battleResult != BattleResult::None; }}, _cts);
    } catch (...) {
        // The city is going: no curtain and no news for it, but the field and the time scale must not stay.
        Release();
        throw;
    }
    co_return _battleResult;
}

// Returns null, after logging, for a field that cannot hold the battle; a failed load throws
// instead. All this is read from the template, before a scene is made.
Task<const Template*> BattleCore::LoadFieldTemplate() {
    const BattleConfig& config = Required(_context->Config);
    const Template* scene = co_await session::AssetHelper::LoadTemplate(config.BattleFieldScene(), _cts);
    const auto field = FindField(scene->Root());
    if (!field) {
        Log::Error("The battle {} has a field with no BattleFieldStructure.", config.Name());
        co_return nullptr;
    }
    for (const EnemyOnField& enemy : config.EnemiesOnField()) {
        // Positions count from 0, so a field with 5 of them takes 0 to 4 and refuses 5. Negative
        // indices were already refused when the config was read.
        if (enemy.SlotIndex() >= field->EnemyPositionCount()) {
            Log::Error("The battle {} puts an enemy on position {} of a field that has {}.", config.Name(),
                       enemy.SlotIndex(), field->EnemyPositionCount());
            co_return nullptr;
        }
    }
    co_return scene;
}

// The order matters: the curtain hides the city before its screens close, the field exists before
// the enemies that stand on it, and the camera is framed once they are there. Heroes are only
// loaded as templates, to be made when the player selects them.
Task<> BattleCore::Load() {
    const auto curtain = co_await Screens().GetOrCreateUiAsync<ui::CurtainUI>({}, _cts);
    co_await curtain->FadeIn();
    co_await CloseCityUIs();
    GlobalEventManager::Publish(BattleStartedEvent{});
    SoundManager::Instance().PlayFadeIn(SoundId::BattleMusic).Forget();
    ReportProgress(0.25f);

    LoadField();
    ReportProgress(0.5f);
    co_await LoadHeroes();
    co_await SpawnEnemies();
    co_await PrepareHitLooks();
    if (const auto framing = _fieldScene->Root().GetComponentInChildren<FieldCamera>(Inactive::Include))
        framing->Initialize(*this);
    ReportProgress(0.8f);

    _mainUi = co_await Screens().GetOrCreateUiAsync<BattleMainUI>(std::make_shared<BattleUIModel>(this), _cts);
    // The handlers use _field and _heroResources unchecked, so events are let in only after both
    // are filled.
    GlobalEventManager::Subscribe(*this);
    ReportProgress(1);
    co_await curtain->FadeOut();
    curtain->CloseUI();
}

// The common way out after a failure. A cancelled battle is released at once and the cancellation
// passed on; any other failure is logged and takes the normal exit with its curtain.
Task<> BattleCore::Abandon(std::exception_ptr failure, BattleResult result) {
    if (IsCancellation(failure)) {
        Release();
        std::rethrow_exception(failure);
    }
    Log::Error("[BattleCore] The battle {} cannot go on: {}", _context->Config->Name(), MessageOf(failure));
    co_await ExitBattle(result);
}

// Returns when each listed screen has been looked up and, if open, told to close.
Task<> BattleCore::CloseCityUIs() {
    std::vector<Task<>> closing;
    closing.push_back(CloseIfOpen<city::BuildingUI>());
    closing.push_back(CloseIfOpen<shop::BankUI>());
    closing.push_back(CloseIfOpen<city::ConstructionUI>());
    closing.push_back(CloseIfOpen<quests::QuestBookUI>());
    closing.push_back(CloseIfOpen<tutorial::TutorUIBase>());
    closing.push_back(CloseIfOpen<city::HeroUI>());
    closing.push_back(CloseIfOpen<city::AllHeroesUI>());
    closing.push_back(CloseIfOpen<city::InventoryUI>());
    closing.push_back(CloseIfOpen<ui::DaytimeUI>());
    closing.push_back(CloseIfOpen<city::NeedsUI>());
    for (Task<>& task : closing)
        co_await task;
}

// Every object made from now on (fighters, shots, effects) lives and dies with the field.
void BattleCore::LoadField() {
    // Remembered for Release, which makes it active again. The additive load leaves the city's
    // scene in place meanwhile.
    _previousActiveScene = &Scenes().ActiveScene();
    _fieldScene = Scenes().Load(*_fieldTemplate, LoadMode::Additive);
    Scenes().SetActiveScene(_fieldScene);
    // Searched again in the new scene, because the one found by LoadFieldTemplate belongs to the
    // template.
    _field = FindField(_fieldScene->Root());
    Required(_field.Get()).Initialize();
}

// Templates are keyed by the address of the HeroData in _context, which the core keeps alive.
// SelectHero must therefore get those very objects: a copy of one would not be found.
Task<> BattleCore::LoadHeroes() {
    for (const HeroData& hero : _context->Heroes) {
        const Template* fighter = co_await session::AssetHelper::LoadTemplate(hero.Template, _cts);
        if (!fighter->Root().GetComponent<HeroCharacter>())
            throw InvalidDataError("The hero {} has no HeroCharacter.", hero.Template.Key());
        _heroResources[&hero] = fighter;
    }
}

// Enemy levels follow the best hero: with heroes of levels 3, 7 and 5 and an offset of -2, an
// enemy gets level 5.
Task<> BattleCore::SpawnEnemies() {
    int highestLevel = 0;
    for (const HeroData& hero : _context->Heroes)
        highestLevel = std::max(highestLevel, hero.Level);
    for (EnemyData& data : _context->Config->GetEnemiesData(highestLevel, *_field)) {
        // Each EnemyData has its own allocation, so the reference given to the enemy stays valid
        // while the vector grows.
        const EnemyData& kept = *_enemyData.emplace_back(std::make_unique<EnemyData>(std::move(data)));
        const Handle<EnemyCharacter> enemy =
            co_await session::AssetHelper::InstantiateAsync<EnemyCharacter>(kept.Template(), {}, _cts);
        // The exception reaches Play, which abandons the battle and gives the city back.
        if (!enemy)
            throw InvalidDataError("The enemy {} has no EnemyCharacter.", kept.Template().Key());
        enemy->Initialize(kept, kept.FieldPosition(), *this);
        Enemies.push_back(enemy);
    }
}

// A device may build a shader's variant for each state that it first draws with, which takes a software device a
// good part of a second. The fight's own screens and fighters are drawn while it loads; what a blow shows is made here
// once, for each kind of fighter, and drawn under the curtain.
Task<> BattleCore::PrepareHitLooks() {
    if (Enemies.empty())
        co_return;
    const CharacterBase& first = *Enemies.front();
    std::vector<const CharacterBase*> kinds;
    for (const Handle<EnemyCharacter>& enemy : Enemies)
        kinds.push_back(enemy.Get());
    // No hero stands on the field yet, so their looks are taken from the templates.
    for (const auto& [hero, fighter] : _heroResources)
        kinds.push_back(fighter->Root().GetComponent<HeroCharacter>().Get());
    std::vector<Handle<SceneObject>> shown;
    std::set<std::string> made;
    for (const CharacterBase* kind : kinds) {
        // One set of keys serves both kinds of look, so five enemies that share an effect make it
        // once.
        if (kind->HitFx() && made.insert(kind->HitFx().Key()).second)
            shown.push_back(kind->MakeHitFlash(first.Center()));
        if (kind->DamageNumber() && made.insert(kind->DamageNumber().Key()).second)
            shown.push_back(kind->MakeDamageNumber(first.Head(), 1));
    }
    // The looks must last for a frame to be drawn at all; after it they have served their purpose.
    co_await NextFrame(_cts);
    for (const Handle<SceneObject>& look : shown)
        look->Destroy();
}

// Finds a place for a damage number where it covers no other in the picture, moving it up as
// needed. Without a field or camera the wanted place is returned as it is.
Vec3 BattleCore::FreeNumberPlace(Vec3 wanted) const {
    const Handle<Camera> camera = _field ? _field->GetCamera() : Handle<Camera>();
    if (!camera)
        return wanted;
    const Vec3 right = camera->Owner().Right(), up = camera->Owner().Up();
    // Each step goes just above a number that the place would cover, so it passes each of them once at most. The
    // numbers rise at one pace, so what is clear now stays clear.
    for (size_t step = 0; step <= _numbers.size(); ++step) {
        const auto covered = std::ranges::find_if(_numbers, [&](const Handle<SceneObject>& number) {
            if (!number)
                return false;
            // The distance is measured along the camera's axes, so depth does not count. A number
            // 0.5 above the wanted place and straight in line covers it, as 0.5 is below 0.75; the
            // place then moves up by 0.5 + 0.7575 and ends 0.7575 above that number.
            const Vec3 apart = wanted - number->Position();
            return std::abs(glm::dot(apart, right)) < NumberSize.x && std::abs(glm::dot(apart, up)) < NumberSize.y;
        });
        if (covered == _numbers.end())
            break;
        // A little past its edge, which rounding would otherwise leave it on.
        wanted += up * (glm::dot((*covered)->Position() - wanted, up) + NumberSize.y * 1.01f);
    }
    return wanted;
}

// Numbers that are gone are dropped here, which keeps the list short. FreeNumberPlace still skips
// those that vanish between two calls.
void BattleCore::AddNumber(Handle<SceneObject> number) {
    std::erase_if(_numbers, [](const Handle<SceneObject>& shown) { return !shown; });
    _numbers.push_back(std::move(number));
}

// Heroes is empty until the fight starts, so it also tells whether a start has already been made.
void BattleCore::StartBattle() {
    if (_leaving || !Heroes.empty())
        return;
    // The selection is taken before the slots are cleared, since it is read from them.
    Heroes = SelectedHeroes();
    _field->ClearSlots();
    for (const Handle<HeroCharacter>& hero : Heroes) {
        // Once the fight is on, heroes may no longer be moved by hand.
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

// Removes the dead enemy from the living; the last one to go wins the battle.
void BattleCore::OnEnemyDie(EnemyCharacter& enemy) {
    std::erase(Enemies, &enemy);
    if (Enemies.empty())
        OnBattleFinished(true);
}

// The counterpart for heroes: when none is left, the battle is lost.
void BattleCore::OnHeroDie(HeroCharacter& hero) {
    std::erase(Heroes, &hero);
    if (Heroes.empty())
        OnBattleFinished(false);
}

// A shot that lands after the fight was decided may empty the other side too; the first outcome stands.
void BattleCore::OnBattleFinished(bool won) {
    // Leaving is tested first, so an outcome after the exit has begun neither counts nor sets
    // _finished.
    if (_leaving || std::exchange(_finished, true))
        return;
    _won = won;
    tutorial::SetFirstBattleFinishedCommand().TryExecute();
    if (_mainUi)
        _mainUi->Hide();
    // The result runs on by itself, so the death that caused it need not wait for the delay and
    // the popup.
    ShowResult(won).Forget();
}

Task<> BattleCore::ShowResult(bool won) {
    SoundManager::Instance().StopFadeOut(SoundId::BattleMusic).Forget();
    co_await Delay(2, _cts);
    // The player may have left during the delay, and then there must be no popup and no second
    // exit.
    if (_leaving)
        co_return;
    // Only survivors are still in the two lists, as the dead were taken out when they died.
    for (const Handle<HeroCharacter>& hero : Heroes)
        hero->HideHealthBar();
    for (const Handle<EnemyCharacter>& enemy : Enemies)
        enemy->HideHealthBar();
    std::exception_ptr failure;
    try {
        if (won)
            co_await Screens().GetOrCreateUiAsync<BattleWinUI>(std::make_shared<BattleUIModel>(this), _cts);
        else
            co_await Screens().GetOrCreateUiAsync<BattleLoseUI>(std::make_shared<BattleUIModel>(this), _cts);
    } catch (...) {
        failure = std::current_exception();
    }
    // A win pays even when its popup cannot be shown, though not to a city that is going.
    if (!failure || !IsCancellation(failure))
        GiveRewards();
    // The outcome is passed on, so a win whose popup failed is still reported as a win. When the
    // popup did open, the battle stays until ExitBattle is called.
    if (failure)
        co_await Abandon(failure, won ? BattleResult::Win : BattleResult::Lose);
}

// Does nothing after a defeat or a second time, so a win is paid once however often this is
// called.
void BattleCore::GiveRewards() {
    if (!_won || std::exchange(_rewarded, true))
        return;
    WinBattleCommand(_context->Config->Rewards()).Execute();
    GlobalEventManager::Publish(BattleWonEvent{});
    // Saving comes after the reward and its event, so that what both changed in the city is
    // included. Without a running city there is nothing to save.
    if (const auto city = GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        city && city->HasSimulation())
        city->GetCity().Save();
}

// The first call decides the result. A later one returns at once, without waiting for the first to
// finish.
Task<> BattleCore::ExitBattle(BattleResult result) {
    if (std::exchange(_leaving, true))
        co_return;
    GlobalEventManager::Unsubscribe(*this);
    if (_mainUi)
        _mainUi->CloseUI();
    // After the screen, whose pause would otherwise resume as it goes.
    Time().SetTimeScale(1);
    const auto curtain = co_await Screens().GetOrCreateUiAsync<ui::CurtainUI>({}, _cts);
    co_await curtain->FadeIn();
    SoundManager::Instance().StopFadeOut(SoundId::BattleMusic).Forget();
    GlobalEventManager::Publish(BattleFinishedEvent{});
    // The field goes while the curtain hides it, and a frame passes before the curtain lifts.
    Release();
    co_await NextFrame(_cts);
    co_await curtain->FadeOut();
    curtain->CloseUI();
    // Set last because Play is waiting for it: its caller may drop the core as soon as Play
    // returns, and by now the city is visible and this coroutine has nothing left to do.
    _battleResult = result;
}

// Does not wait for anything, so it also works when the token is cancelled. Each part is checked
// for being there, which lets it clean up after a load that stopped halfway.
void BattleCore::Release() {
    GlobalEventManager::Unsubscribe(*this);
    if (_mainUi)
        _mainUi->CloseUI();
    if (const auto popup = Screens().TryGetUi<BattleWinUI>())
        popup->CloseUI();
    if (const auto popup = Screens().TryGetUi<BattleLoseUI>())
        popup->CloseUI();
    // Repeated here because a cancelled battle does not pass through ExitBattle.
    Time().SetTimeScale(1);
    // The exchange empties the member, so a second call does not unload the field again.
    if (const Handle<Scene> field = std::exchange(_fieldScene, {})) {
        SoundManager::Instance().StopFadeOut(SoundId::BattleMusic).Forget();
        // The old scene becomes active before the field is unloaded, so that new objects do not
        // land in a scene that is going.
        if (_previousActiveScene)
            Scenes().SetActiveScene(_previousActiveScene);
        Scenes().Unload(field);
    }
}

std::vector<Handle<HeroCharacter>> BattleCore::SelectedHeroes() const {
    return _field ? _field->GetSelectedHeroes() : std::vector<Handle<HeroCharacter>>{};
}

// Makes the fighter from its loaded template and puts it on the slot. The event is published last,
// so listeners already find the hero on the field.
void BattleCore::SelectHero(FieldSlot& slot, const HeroData& hero) {
    const Handle<HeroCharacter> character = Required(_heroResources.at(&hero)).Instantiate<HeroCharacter>();
    Required(character.Get()).Initialize(hero, slot.Position(), *this);
    character->Owner().AddComponent<HeroDragComponent>()->Initialize(
        Required(_field->GetCamera().Get()),
        {_field.Get(), [field = _field](HeroCharacter& dropped) { field->OnDragComplete(dropped); }});
    slot.SetHero(character);
    GlobalEventManager::Publish(HeroSelectedEvent{&hero});
}

// A request is ignored if it names no hero, if the hero already stands on the field, or if the
// field offers no slot for a hero of that kind.
void BattleCore::OnEvent(const RequestSelectHeroEvent& event) {
    if (!event.Hero || _field->IsHeroSelected(*event.Hero))
        return;
    if (FieldSlot* slot = _field->GetFreeSlot(event.Hero->IsFront()))
        SelectHero(*slot, *event.Hero);
}

// The slot gets the first hero, in the order of the context, who is not yet placed. If all are
// placed, the hero bar blinks instead.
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
    // The fighter is destroyed and the slot emptied before the news goes out, so the slot counts
    // as free for whoever hears it.
    if (const Handle<HeroCharacter> hero = slot->Hero())
        hero->Owner().Destroy();
    slot->SetHero(nullptr);
    GlobalEventManager::Publish(HeroDeselectedEvent{event.Hero});
}

// Fills the field through the same request as a choice by hand, with at most one request per free
// slot. With 2 free slots and heroes A, B, C, D of whom B is placed, it asks for A and C.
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
