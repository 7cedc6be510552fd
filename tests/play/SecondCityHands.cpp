#include "play/SecondCityHands.h"

#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "balance/Player.h"
#include "city/economy/CitiesState.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/simulation/CityTime.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "dialogues/DialogueUI.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/AwayReport.h"
#include "ui/widgets/HighlightFrameView.h"
#include "json/JsonHelper.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace ember::test {
namespace {

using session::GameSession;

constexpr std::string_view SecondCity = "city2";

city::CityCore& Core() {
    return PointerHands::Core();
}

quests::QuestsModel& Book() {
    return Required(Core().QuestsModel());
}

// Since the running city began.
double GameMinutes() {
    return static_cast<double>(city::CityTime::TicksToRealTime(Core().GetCity().Time().Ticks)) / 1000 / 60;
}

// The topmost control of that name on the screen that a press reaches.
std::optional<Vec2> Topmost(std::string_view name) {
    std::optional<Vec2> best;
    for (const Handle<SceneObject>& control : drive::FindActive(name))
        if (const std::optional<Vec2> point = drive::TapPoint(*control); point && (!best || point->y > best->y))
            best = point;
    return best;
}

bool IsShown(std::string_view name) {
    return Topmost(name).has_value();
}

// The running city, if it has its simulation.
bool InCity() {
    if (!GameSession::Started() || !GameSession::HasManager<city::CityCoresManager>())
        return false;
    const Handle<city::CityCore> core = GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    return core && core->HasSimulation();
}

// The dialogue on the screen, once its line is written out whole and a tap goes on to the next one.
Handle<dialogues::DialogueUI> DialogueReadyToGoOn() {
    for (const Handle<dialogues::DialogueUI>& dialogue : Scenes().FindComponents<dialogues::DialogueUI>()) {
        if (!dialogue->IsActiveAndEnabled() || dialogue->Text().empty() || !IsShown("DialogueUI/Next"))
            continue;
        for (const Handle<SceneObject>& line : drive::FindActive("DialogueUI/Line"))
            if (const Handle<Text> text = line->GetComponent<Text>();
                text && text->GetText() == dialogue->Text() &&
                text->MaxVisibleCharacters() == std::numeric_limits<int>::max())
                return dialogue;
    }
    return {};
}

adventure::IAdventureContext& Land() {
    return Required(adventure::AdventureManager::Instance()).Context();
}

Vec2 OnScreen(Vec3 world) {
    const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(world);
    return {at.x, GetScreen().Size().y - at.y};
}

std::string NameOf(const adventure::IEntity& entity) {
    return "Adventure/Entities/" + entity.AsWorldEntity().Owner().Name();
}

} // namespace

void SecondCityHands::PlayOnIntoTheSecondCity(int quests) {
    Carried carried = WhatIsCarried();
    CompleteTheCity();
    Shoot("ride");
    // The city's last tutorial ends with it.
    EXPECT_TRUE(GameSession::GetPlayerProgress().TutorialState.IsTutorComplete("9FinishCity"));
    carried.tutorials = JsonHelper::SerializeToStringNoFormatting(GameSession::GetPlayerProgress().TutorialState);
    // The game is left at the ride's stop, and comes back in the second city through its arrival.
    Restart();
    Shoot("second-city");
    ExpectCarriedOver(carried);
    PlayTheBook(std::min(quests, 2), 120);
    // A look at the global map, and back by the city's marker.
    VisitTheGlobalMap();
    ExpectCarriedOver(carried);
    const BookPage page = ReadTheBook();
    Restart();
    ExpectCarriedOver(carried);
    ExpectTheSameBook(page);
    PlayTheBook(quests, 240);
    EXPECT_EQ(Core().GetCity().DeathCount(), 0);
}

void SecondCityHands::CompleteTheCity() {
    _hands.CloseSheet();
    // The last chest of the book is taken first; then the city's tutorial may open the book by itself.
    _hands.Tidy();
    _driver.WaitUntil([] { return IsShown("QuestBookUI/CompleteCity") || IsShown("CityMainUI/Quests"); },
                      "the quest book or its button");
    if (!IsShown("QuestBookUI/CompleteCity")) {
        _driver.Tap("CityMainUI/Quests");
        _driver.Await("QuestBookUI/CompleteCity");
    }
    Shoot("complete-city");
    _driver.Tap("QuestBookUI/CompleteCity");
    _driver.AwaitGone("QuestBookUI/Window");
    // A last look at the city, the stoker's call aboard, and the train's ride to the next stop.
    WatchUntil([] { return IsShown("City2Marker/Plate"); }, "the ride to the second city's stop");
    if (GameSession::GetPlayerProgress().CitiesState.CurrentCityId() != SecondCity)
        throw drive::DriveError("the ride stops, but the game has not moved on to the second city");
}

void SecondCityHands::EnterTheSecondCity() {
    _driver.Tap("City2Marker/Plate");
    AwaitCity();
}

void SecondCityHands::VisitTheGlobalMap() {
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("QuestBookUI/GlobalMap");
    _driver.Tap("QuestBookUI/GlobalMap");
    _driver.Await("City2Marker/Plate");
    Shoot("global-map");
    EnterTheSecondCity();
}

void SecondCityHands::Restart() {
    if (InCity())
        _hands.CloseSheet();
    _driver.Away(60);
    AwaitCity();
}

void SecondCityHands::AwaitCity() {
    const auto inTheCity = [] { return InCity() && IsShown("CityMainUI/Quests"); };
    const auto away = [] { return IsShown("OfflineReportUI/Claim"); };
    WatchUntil([&] { return inTheCity() || away(); }, "the second city");
    if (away())
        ClaimAwayReport(_driver);
    _driver.Await("CityMainUI/Quests");
    if (Core().CityId() != SecondCity)
        throw drive::DriveError("the game is in {}, not in the second city", Core().CityId());
}

void SecondCityHands::WatchUntil(const std::function<bool()>& isDone, std::string_view what) {
    for (int line = 0; !isDone(); ++line) {
        if (line > 40)
            throw drive::DriveError("the dialogue does not end before {}", what);
        _driver.WaitUntil([&] { return isDone() || DialogueReadyToGoOn(); }, what, 120);
        if (const Handle<dialogues::DialogueUI> dialogue = DialogueReadyToGoOn(); dialogue && !isDone()) {
            const int index = dialogue->Index();
            Shoot(fmt::format("{}-{}", dialogue->Key(), index));
            _driver.Tap("DialogueUI/Next");
            _driver.WaitUntil(
                [&] { return !dialogue || !dialogue->IsActiveAndEnabled() || dialogue->Index() != index; },
                "the dialogue's next line");
        }
    }
}

void SecondCityHands::PlayTheBook(int quests, double minutes) {
    for (Player player(PointerHands::Town(), _hands); _claimed < quests;) {
        if (GameMinutes() >= minutes)
            throw drive::DriveError("{} quests of the second city claimed after {:.0f} minutes of its time", _claimed,
                                    GameMinutes());
        BackToTown();
        if (Book().ActiveCompletedQuestCount() > 0 || _idle % 4 == 0) {
            ++_idle;
            FollowTheBook();
            continue;
        }
        if (player.Stoke() || player.Staff() || player.SetShifts() || player.Buy())
            continue;
        ++_idle;
        _hands.CloseSheet();
        _driver.Wait(3);
    }
    _hands.CloseSheet();
}

bool SecondCityHands::FollowTheBook() {
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("QuestBookUI/Close");
    _driver.Wait(1);
    Shoot(fmt::format("book-{}", Book().FinishedQuestCount()));
    if (const std::optional<Vec2> claim = Topmost("QuestBookUI/Claim")) {
        const int finished = Book().FinishedQuestCount();
        TapAt(*claim);
        _driver.WaitUntil([&] { return Book().FinishedQuestCount() > finished; }, "the claimed quest");
        ++_claimed;
        fmt::print("{} quests of the second city claimed at {:.0f} minutes of its time\n", _claimed, GameMinutes());
        std::fflush(stdout);
        CloseBook();
        return true;
    }
    // The Go of the topmost row that has not been followed for a while.
    std::optional<Vec2> go;
    std::string quest;
    for (const Handle<SceneObject>& control : drive::FindActive("QuestBookUI/Go")) {
        const std::optional<Vec2> point = drive::TapPoint(*control);
        const std::string row = control->Parent() ? control->Parent()->Name() : "";
        const auto followed = _followed.find(row);
        if (point && (followed == _followed.end() || GameMinutes() - followed->second > 10) &&
            (!go || point->y > go->y)) {
            go = point;
            quest = row;
        }
    }
    if (!go) {
        CloseBook();
        return false;
    }
    fmt::print("Go at {:.0f} minutes: {}\n", GameMinutes(), quest);
    std::fflush(stdout);
    _followed[quest] = GameMinutes();
    TapAt(*go);
    _driver.AwaitGone("QuestBookUI/Window");
    _driver.Wait(2);
    Shoot(fmt::format("go-{}", quest));
    PressWhatIsFramed();
    WorkOnTheLand(quest);
    // A sheet that the Go brought up may still be sliding in: it is put away before the city is played on.
    _hands.CloseSheet();
    return false;
}

void SecondCityHands::CloseBook() {
    _hands.Tidy();
    if (_driver.IsVisible("QuestBookUI/Close")) {
        _driver.Tap("QuestBookUI/Close");
        _driver.AwaitGone("QuestBookUI/Window");
    }
}

void SecondCityHands::PressWhatIsFramed() {
    for (const Handle<ui::HighlightFrameView>& frame : Scenes().FindComponents<ui::HighlightFrameView>()) {
        if (!frame->IsActiveAndEnabled())
            continue;
        for (Handle<SceneObject> control = frame->Owner().Parent(); control; control = control->Parent()) {
            if (!drive::IsControl(*control))
                continue;
            if (const std::optional<Vec2> point = drive::TapPoint(*control)) {
                TapAt(*point);
                _driver.Wait(1);
            }
            return;
        }
    }
}

void SecondCityHands::WorkOnTheLand(std::string_view quest) {
    const quests::IQuestModel* model = Book().FindModel(std::string(quest));
    const auto* destroy =
        model ? dynamic_cast<const quests::QuestTaskAdventureDestroyByTag*>(model->Config().Task()) : nullptr;
    if (!destroy || !Land().MapEntitiesTags())
        return;
    for (const auto& item : destroy->TaskItems()) {
        std::vector<adventure::IEntity*> reachable;
        for (adventure::IEntity* entity : Land().MapEntitiesTags()->Get<adventure::IEntity>(item.TagSelector()))
            if (!entity->InFog() && entity->IsReachable())
                reachable.push_back(entity);
        const Vec2 middle = GetScreen().Size() / 2.0f;
        std::ranges::sort(reachable, {}, [&](const adventure::IEntity* entity) {
            return glm::distance(OnScreen(entity->WorldPosition()), middle);
        });
        fmt::print("  {} of {} in reach\n", reachable.size(), item.Id());
        for (adventure::IEntity* entity : reachable)
            if (WorkOn(*entity))
                return;
    }
}

bool SecondCityHands::WorkOn(adventure::IEntity& entity) {
    const int id = entity.InstanceId();
    const std::optional<Vec2> point = Bring(entity) ? Topmost(NameOf(entity)) : std::nullopt;
    if (!point)
        return false;
    TapAt(*point);
    static constexpr std::string_view Offers[] = {"WorldCanvas/ResourceTooltip", "WorldCanvas/FreeTooltip",
                                                  "WorldCanvas/HomelessTooltip"};
    const auto offered = [&]() -> std::string_view {
        for (std::string_view offer : Offers)
            if (IsShown(offer))
                return offer;
        return {};
    };
    for (int frame = 0; frame < 30 && offered().empty(); ++frame)
        _driver.Wait(0.1);
    const std::string_view offer = offered();
    fmt::print("  {} offers {}\n", NameOf(entity), offer.empty() ? "nothing" : offer);
    std::fflush(stdout);
    if (offer.empty())
        return false;
    TapAt(Topmost(offer).value());
    // A hero walks there and works it away.
    _driver.WaitUntil([&] { return !Land().Map()->GetEntity(id); }, fmt::format("{} to be worked away", NameOf(entity)),
                      240);
    return true;
}

bool SecondCityHands::Bring(const adventure::IEntity& entity) {
    const int id = entity.InstanceId();
    const Vec2 size = GetScreen().Size();
    const Vec2 middle = size / 2.0f;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const adventure::IEntity* still = Land().Map()->GetEntity(id);
        if (!still)
            return false;
        const Vec2 off = OnScreen(still->WorldPosition()) - middle;
        if (std::abs(off.x) < size.x * 0.15f && std::abs(off.y) < size.y * 0.12f)
            return true;
        _driver.Drag(middle + glm::clamp(off, -size * 0.35f, size * 0.35f), middle);
    }
    return false;
}

void SecondCityHands::BackToTown() {
    if (Land().CityVisibility().Value())
        return;
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Expedition");
    _driver.WaitUntil([] { return Land().CityVisibility().Value(); }, "the city back in sight");
}

void SecondCityHands::Shoot(std::string_view name) {
    if (_shoot)
        _shoot(name);
}

void SecondCityHands::TapAt(Vec2 enginePoint) {
    _driver.Tap(Vec2(enginePoint.x, GetScreen().Size().y - enginePoint.y));
}

Carried SecondCityHands::WhatIsCarried() {
    Carried carried;
    for (const auto& hero : Core().ViewModel().Heroes())
        carried.heroes.emplace_back(hero->Balance().Name(), hero->Level().Value());
    std::ranges::sort(carried.heroes);
    const session::PlayerProgress& progress = GameSession::GetPlayerProgress();
    const city::CityState* state = progress.CitiesState.GetCurrentCityState();
    carried.shards = JsonHelper::SerializeToStringNoFormatting(Required(state).GetHeroesState());
    carried.tutorials = JsonHelper::SerializeToStringNoFormatting(progress.TutorialState);
    carried.gems = progress.ItemsState.GetItemCount(session::ItemId::Gem);
    return carried;
}

BookPage SecondCityHands::ReadTheBook() {
    BookPage page{.city = Core().CityId()};
    const city::CityState& state = Required(GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState());
    for (const auto& [quest, stage] : state.GetQuestsState().Stage)
        if (stage == quests::QuestStage::Finished)
            page.claimed.push_back(quest);
    std::ranges::sort(page.claimed);
    page.finished = Book().FinishedQuestCount();
    for (const quests::IQuestModel* model : Book().SlotModels())
        page.rows.emplace_back(model->Id(), model->Progress());
    return page;
}

void SecondCityHands::ExpectCarriedOver(const Carried& carried) {
    const Carried now = WhatIsCarried();
    EXPECT_EQ(Core().CityId(), SecondCity);
    EXPECT_EQ(now.heroes, carried.heroes) << "the heroes came with their levels";
    EXPECT_EQ(now.shards, carried.shards);
    EXPECT_EQ(now.tutorials, carried.tutorials) << "no tutorial comes back";
    EXPECT_GE(now.gems, carried.gems);
    const city::CitiesState& cities = GameSession::GetPlayerProgress().CitiesState;
    EXPECT_TRUE(cities.CityStarted()) << "the second city's arrival is not played again";
    EXPECT_FALSE(cities.IsCityUnlocked(city::CitiesState::FirstCityId)) << "the first city stays behind";
}

void SecondCityHands::ExpectTheSameBook(const BookPage& before) {
    const BookPage now = ReadTheBook();
    EXPECT_EQ(now.city, before.city);
    EXPECT_EQ(now.claimed, before.claimed);
    EXPECT_EQ(now.finished, before.finished);
    ASSERT_EQ(now.rows.size(), before.rows.size());
    for (size_t row = 0; row < now.rows.size(); ++row) {
        EXPECT_EQ(now.rows[row].first, before.rows[row].first);
        EXPECT_GE(now.rows[row].second, before.rows[row].second) << now.rows[row].first;
    }
}

} // namespace ember::test
