#include "adventure/AdventureManager.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/GridCell.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/tags/TagsController.h"
#include "balance/Player.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "city/config/BuildingConfig.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityCommands.h"
#include "city/economy/ResourceContexts.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/CityGameStates.h"
#include "city/root/WorldEntity.h"
#include "city/simulation/City.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "drive/Driver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Language.h"
#include "play/LandReading.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestCommands.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "support/UiTest.h"
#include "tutorial/OpeningLoot.h"
#include "ui/screens/CurtainUI.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>

namespace ember::test {
namespace {

struct Look {
    int width, height;
    Language language;
};

// The stash walled in by the pines, which a quest of the land asks to empty.
constexpr int Stash = 1380;

// The first city's quests of the land, played by pointer on the games that the whole game's play kept on its way:
// a row's Go onto the land, and the signal tower's goal tooltip, which the bridge's quest puts up far off on the land,
// and the city's goal that its press opens. With EMBERLINE_PICTURES naming a folder, each is photographed there.
class LandQuestPlay : public testing::TestWithParam<Look> {
protected:
    void StartKeptGame(std::string_view kept) {
        _data.CopyFrom(fmt::format("tests/play/{}.data", kept));
        _driver.emplace(drive::DriverSetup{.contentFolders = {"content"},
                                           .dataFolder = _data.Path(),
                                           .width = GetParam().width,
                                           .height = GetParam().height,
                                           .language = GetParam().language});
        ClaimAwayReport(*_driver);
    }

    bool IsRussian() const { return GetParam().language == Language::RU; }

    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
            const Look look = GetParam();
            _driver->Shot(fmt::format("{}/quest-{}-{}x{}-{}.png", folder, name, look.width, look.height,
                                      IsRussian() ? "ru" : "en"));
        }
    }

    // Where the player sees a point of the world, from the top left.
    static Vec2 OnScreen(Vec3 world) {
        const city::CityCore& core = *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        const Vec3 at = core.GetCamera()->GetCamera().WorldToScreenPoint(world);
        return {at.x, GetScreen().Size().y - at.y};
    }
    static bool IsInMiddle(Vec3 world) {
        const Vec2 size = GetScreen().Size();
        const Vec2 at = OnScreen(world);
        return std::abs(at.x - size.x / 2) < size.x / 4 && std::abs(at.y - size.y / 2) < size.y / 4;
    }

    // Drags the land a screen's third at a time, as a person pans to what they make out in the distance.
    void PanTo(Vec3 world) {
        const Vec2 middle = GetScreen().Size() / 2.f;
        const float reach = std::min(middle.x, middle.y) * 0.6f;
        for (int step = 0; step < 40 && !IsInMiddle(world); ++step) {
            Vec2 move = middle - OnScreen(world);
            if (const float length = glm::length(move); length > reach)
                move *= reach / length;
            _driver->Drag(middle, middle + move);
        }
        ASSERT_TRUE(IsInMiddle(world)) << "the land does not pan that far";
        _driver->Wait(0.5);
    }

    TemporaryFolder _data;
    std::optional<drive::Driver> _driver;
};

// As the stash's quest comes up, out past the drifts.
TEST_P(LandQuestPlay, AQuestsGoLeadsOntoTheLandToWhatItAsks) {
    StartKeptGame("land-quest");
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("QuestBookUI/c1-stash/Go");
    _driver->Expect("QuestBookUI/c1-stash/Caption",
                    IsRussian() ? "Опустошите тайник среди сосен" : "Empty the stash walled in by the pines");
    _driver->Expect("QuestBookUI/c1-stash/Done", "0/1");
    _driver->Wait(1);
    Shoot("book-land");

    // Go frames the stash out on the land.
    _driver->Tap("QuestBookUI/c1-stash/Go");
    _driver->AwaitGone("QuestBookUI/Window");
    _driver->Wait(1.5);
    const adventure::IEntity* stash = adventure::AdventureManager::Instance()->Context().Map()->GetEntity(Stash);
    ASSERT_NE(stash, nullptr);
    EXPECT_TRUE(IsInMiddle(stash->WorldPosition()));
    Shoot("go-land");
}

// As the bridge's quest comes up, with the bridge mended long before as its tutorial asked.
TEST_P(LandQuestPlay, TheBridgesQuestPutsTheCitysGoalOverTheSignalTower) {
    StartKeptGame("bridge-quest");
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("QuestBookUI/c1-bridge/Claim");
    _driver->Expect("QuestBookUI/c1-bridge/Caption",
                    IsRussian() ? "Почините мост через ущелье" : "Mend the bridge over the ravine");
    _driver->Wait(1);
    Shoot("book-bridge");
    _driver->Tap("QuestBookUI/Close");
    _driver->AwaitGone("QuestBookUI/Window");

    // Far off stands the signal tower, with the city's goal over it.
    const Handle<city::LocationGoalEntity> goal = Scenes().FindComponent<city::LocationGoalEntity>();
    ASSERT_TRUE(goal);
    ASSERT_NO_FATAL_FAILURE(PanTo(goal->Owner().Position()));
    _driver->Await("GoalTooltip");
    Shoot("goal-tooltip");
    _driver->Tap("GoalTooltip");
    _driver->Await("LocationGoalUI/Tasks");
    _driver->Expect("LocationGoalUI/Title", IsRussian() ? "Сосновый полустанок" : "Pinewood Halt");
    _driver->Expect("LocationGoalUI/Goal/Value",
                    IsRussian() ? "Доберитесь до сигнальной башни" : "Reach the signal tower");
    _driver->Wait(1);
    Shoot("goal");

    // Its tasks button leads back to the book.
    _driver->Tap("LocationGoalUI/Tasks");
    _driver->Await("QuestBookUI/c1-bridge/Claim");
}

INSTANTIATE_TEST_SUITE_P(Looks, LandQuestPlay,
                         testing::Values(Look{540, 810, Language::EN}, Look{1600, 900, Language::EN},
                                         Look{540, 810, Language::RU}, Look{1600, 900, Language::RU}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return fmt::format("{}x{}{}", info.param.width, info.param.height,
                                                info.param.language == Language::RU ? "ru" : "en");
                         });

// A city's board played to its end without a screen, by the game's own commands: the balance tests' player runs the
// city, the heroes carry out the land's quests as a verified interaction does, fights are fought with every hero, and
// every quest done is claimed.
class BoardPlay : public UiTest {
protected:
    static city::CityCore& Core() { return *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst(); }
    static quests::QuestsModel& Book() { return Required(Core().QuestsModel()); }

    // A new player past the tutorial, with what the opening's heroes bring from the land.
    void EnterTheFirstCity() {
        PassTutorials();
        EnterCurrentCity();
        tutorial::OpeningLoot::TakeAll(Core().GetCityConfig(), Core().GetCity());
    }

    // As the end of a city does once its board is played through, without its cutscene and the ride: the city is put
    // away, then completed towards the next, which the heroes enter with the levels they have.
    void MoveOnToTheSecondCity() {
        ASSERT_TRUE(Book().IsAllQuestsFinished());
        bool completed = false;
        session::GameSession::SetState(
            std::make_shared<city::CityCutsceneState>(std::nullopt, [&completed, id = Core().CityId()] {
                city::CompleteCityCommand(id, "city2").Execute();
                city::CompleteCityStartCommand("city2").Execute();
                completed = true;
            }));
        Await(WaitUntil([&completed] { return completed; }));
        EnterCurrentCity();
        ASSERT_EQ(Core().CityId(), "city2");
        _worked.clear();
    }

    // The order in which the quests were claimed.
    std::vector<std::string> PlayBoard() {
        Rendering().SetDrawing(false);
        std::vector<std::string> claimed;
        test::Player player(Core().ViewModel());
        for (int press = 0; !Book().IsAllQuestsFinished(); ++press) {
            if (press >= 6000) {
                ADD_FAILURE() << "the board stops at " << SlotIds();
                break;
            }
            if (IsFightOn()) {
                Fight();
                if (_lost) {
                    ADD_FAILURE() << "a fight was lost at " << SlotIds();
                    break;
                }
                continue;
            }
            std::ignore = player.Stoke() || player.Staff() || player.SetShifts() || player.Buy() || player.TrainHero();
            ClaimFreeChestsAndTrainEveryHero();
            OpenReachedChests();
            for (quests::IQuestModel* model : std::vector(Book().SlotModels()))
                if (model->Stage() == quests::QuestStage::Completed) {
                    claimed.push_back(model->Id());
                    model->ClaimCompleted();
                } else {
                    DoWhatItAsks(*model);
                }
            _clock.Advance(3);
            Step();
        }
        Rendering().SetDrawing(true);
        return claimed;
    }

    // As a player who looks in at the shop: every chest that is free is taken, and every hero who can be trained is.
    static void ClaimFreeChestsAndTrainEveryHero() {
        for (const shop::GachaConfig* chest : Core().GetCityConfig().AllGachas())
            if (shop::ClaimGachaForFreeCommand claim(chest->Guid(), chest->CityId()); claim.Check())
                claim.Execute();
        for (const auto& hero : Core().ViewModel().Heroes())
            if (hero->CanLevelUp().Value())
                hero->LevelUp();
    }

    // As the book does whenever it is opened.
    static void OpenReachedChests() {
        const auto& milestones = Book().Board().CityProgressRewards();
        for (int index = 0; index < static_cast<int>(milestones.size()); ++index)
            if (Book().FinishedQuestCount() >= milestones[index].QuestCount())
                if (quests::TakeQuestProgressRewardCommand take(Core().CityId(), index); take.Check())
                    take.Execute();
    }

    // What the heroes would do for a quest of the land: work as many of its entities in reach as it asks, or clear the
    // way to them or into its zone. Each entity is worked once.
    void DoWhatItAsks(const quests::IQuestModel& model) {
        const quests::QuestConfig& quest = model.Config();
        adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
        if (!adventure)
            return;
        const adventure::IAdventureContext& land = adventure->Context();
        if (const auto* destroy = dynamic_cast<const quests::QuestTaskAdventureDestroyByTag*>(quest.Task())) {
            for (const auto& item : destroy->TaskItems()) {
                int worked = 0;
                const adventure::IEntity* outOfReach = nullptr;
                std::vector<const adventure::IEntity*> inReach;
                for (const adventure::IEntity* entity :
                     land.MapEntitiesTags()->Get<adventure::IEntity>(item.TagSelector())) {
                    if (_worked.contains(entity->InstanceId()))
                        ++worked;
                    else if (!entity->IsReachable())
                        outOfReach = outOfReach ? outOfReach : entity;
                    else
                        inReach.push_back(entity);
                }
                // The weakest pack first, as a player picks a fight that the heroes can win.
                std::ranges::stable_sort(inReach, {},
                                         [&](const adventure::IEntity* entity) { return Strength(land, *entity); });
                for (const adventure::IEntity* entity : inReach)
                    if (worked < item.Count() && Work(land, *entity))
                        ++worked;
                if (worked < item.Count() && outOfReach)
                    ClearTowards(land, outOfReach->AxialPosition(), std::nullopt);
            }
        } else if (const auto* fog = dynamic_cast<const quests::QuestTaskAdventureUnlockFogByZoneId*>(quest.Task())) {
            if (!land.Map()->IsLowFogUnlocked(fog->ZoneId()))
                ClearTowards(land, land.Map()->GetLowFogZoneCenter(fog->ZoneId()), fog->ZoneId());
        } else if (dynamic_cast<const quests::QuestTaskAdventureEnergySpent*>(quest.Task()) &&
                   model.Stage() == quests::QuestStage::Activated) {
            // Energy is spent on whatever obstacle is worked: the one nearest the city.
            ClearTowards(land, {}, std::nullopt);
        }
    }

    // A creature's verification begins its fight on the land's next pass, and the fight runs until its curtain has
    // lifted off the city: the city's screen comes back before that. A player taps the next creature only then.
    bool IsFightOn() {
        if (Core().IsBattleRunning())
            return true;
        if (!_creature)
            return false;
        const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
        const adventure::Entity* twin =
            adventure ? adventure->Context().EcsController()->TryGetEntity(*_creature) : nullptr;
        if (twin && (twin->Has<adventure::InteractionVerified>() || twin->Has<adventure::MobBattle>()))
            return true;
        _creature.reset();
        return false;
    }

    // Pays what the entity asks, energy and all, as a tap's verification does (a blocker is paid slot by slot in its
    // popup instead); an entity that the store cannot pay for yet is left for later, and so is a creature while a
    // fight is on.
    bool Work(const adventure::IAdventureContext& land, const adventure::IEntity& entity) {
        adventure::Entity* twin = land.EcsController()->TryGetEntity(entity.InstanceId());
        if (!twin)
            return false;
        const bool creature = twin->Has<adventure::AdventureMob>();
        if (creature && IsFightOn())
            return false;
        if (const auto* cost = twin->TryGet<adventure::InteractionCost>();
            cost && !twin->Has<adventure::AdventureBlocker>())
            if (!Required(land.ResourcesManager()).Apply(city::PriceContext(cost->Prices)))
                return false;
        twin->Add<adventure::InteractionVerified>();
        _worked.insert(entity.InstanceId());
        if (creature)
            _creature = entity.InstanceId();
        return true;
    }

    // Works the obstacle in reach that lies nearest the goal, in the zone or in the land already open, as a player
    // clears a way: no creature, survivor or cache.
    void ClearTowards(const adventure::IAdventureContext& land, adventure::AxialPosition goal,
                      std::optional<uint8_t> zone) {
        const adventure::IAdventureMap& map = *land.Map();
        const adventure::IEntity* nearest = nullptr;
        int64_t nearestDistance = std::numeric_limits<int64_t>::max();
        for (const adventure::IEntity* entity : map.Entities()) {
            const adventure::GridCell* cell = entity->CellPosition();
            if (!cell || !entity->IsReachable() || _worked.contains(entity->InstanceId()) ||
                !IsPlainObstacle(land, *entity))
                continue;
            if (cell->FogZoneId() != zone && cell->FogZoneId() != 0 && !map.IsLowFogUnlocked(cell->FogZoneId()))
                continue;
            const adventure::AxialPosition at = entity->AxialPosition();
            const int64_t distance =
                int64_t{at.X - goal.X} * (at.X - goal.X) + int64_t{at.Y - goal.Y} * (at.Y - goal.Y);
            if (distance < nearestDistance) {
                nearest = entity;
                nearestDistance = distance;
            }
        }
        if (nearest)
            Work(land, *nearest);
    }

    // Puts every hero on the field and lets them fight it out.
    void Fight() {
        if (Ui().IsUIOpened<battle::BattleMainUI>() && !Ui().IsUiShown<ui::CurtainUI>()) {
            const Handle<battle::BattleMainUI> screen = Ui().TryGetUi<battle::BattleMainUI>();
            if (screen->Owner().FindBelow("Start")->IsActiveInHierarchy()) {
                Tap(*screen, "Auto");
                Tap(*screen, "Start");
            }
        }
        if (const Handle<battle::BattleWinUI> won = Ui().TryGetUi<battle::BattleWinUI>())
            Tap(*won, "Collect");
        _lost = _lost || Ui().TryGetUi<battle::BattleLoseUI>();
        StepSeconds(0.5f);
    }

    static std::string SlotIds() {
        std::string ids;
        for (const quests::IQuestModel* model : Book().SlotModels())
            ids += fmt::format("{}({}) ", model->Id(), static_cast<int>(model->Stage()));
        return ids;
    }

    // The main chain is claimed in its own order, and every quest of the board once.
    static void ExpectEveryQuestOnceAndTheMainChainInOrder(const std::vector<std::string>& claimed) {
        const quests::QuestBoardConfig& board = Book().Board();
        std::vector<std::string> main;
        for (const std::string& id : claimed)
            if (board.Get(id)->Type() == quests::QuestType::Main)
                main.push_back(id);
        std::vector<std::string> chain;
        for (const auto& quest : board.Main())
            chain.push_back(quest.Id());
        EXPECT_EQ(main, chain);
        EXPECT_EQ(claimed.size(), board.Main().size() + board.Side().size());
        EXPECT_TRUE(Book().IsAllQuestsFinished());
    }

    bool _lost = false;
    std::set<int> _worked;
    // The creature whose fight was begun last.
    std::optional<int> _creature;
};

TEST_F(BoardPlay, TheFirstCitysBoardCanBeFinishedInOrder) {
    EnterTheFirstCity();
    ExpectEveryQuestOnceAndTheMainChainInOrder(PlayBoard());
}

TEST_F(BoardPlay, TheSecondCitysBoardCanBeFinishedInOrderWithTheHeroesOfTheFirst) {
    EnterTheFirstCity();
    PlayBoard();
    MoveOnToTheSecondCity();
    ExpectEveryQuestOnceAndTheMainChainInOrder(PlayBoard());
    // The den's quest takes the husks' trail with it; the train's third level, for which the woodcutter went up to
    // the high pines, lifts the fog off the hunting grounds and the south valley, which nobody has reached.
    const adventure::IAdventureContext& land = adventure::AdventureManager::Instance()->Context();
    EXPECT_THAT(land.MapEntitiesTags()->Get<adventure::IEntity>(adventure::TagSelector({"TAG_c2_husk_trail"})),
                testing::IsEmpty());
    EXPECT_TRUE(land.Map()->IsHighFogUnlocked(4));
    EXPECT_TRUE(land.Map()->IsLowFogUnlocked(9));
}

} // namespace
} // namespace ember::test
