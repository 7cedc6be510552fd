/*
 * Plays the city's reward effects, pop-ups and sounds on a headless audio device and moves time on
 * by hand, so that icons, voices and callbacks can be checked at chosen moments. An effect is a
 * Task: Fly starts it, StepSeconds or Await carries it on, and _calls keeps the order of its
 * callbacks. Heard turns the device's voices into clip names for the sound tests to compare.
 * Content that replaces a configuration has to be added before the code that reads it is set up.
 */
#include "city/config/CityResourceConfig.h"
#include "city/economy/CityHeroShardRewards.h"
#include "city/economy/CityResourceRewards.h"
#include "city/effects/CitySoundController.h"
#include "city/effects/EffectsConfig.h"
#include "city/effects/EffectsManager.h"
#include "city/screens/main/CityMainUI.h"
#include "city/screens/popups/FadingPopups.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/headless/HeadlessAudioDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "localization/LocalizationManager.h"
#include "root/CityCoreTest.h"
#include "screens/BuildingScreenTest.h"
#include "session/Configs.h"
#include "session/Descriptions.h"
#include "sound/SoundManager.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/effects/UIVisualEffects.h"
#include "ui/effects/UiFlyIcon.h"
#include "ui/widgets/ResourceAddedFx.h"

#include <gmock/gmock.h>

namespace ember::city {
namespace {

using session::GameSession;
using session::ItemId;
using session::RewardItem;
using testing::ElementsAre;
using testing::IsEmpty;
namespace UIUtils = ui::UIUtils;

// A reward of no known kind, and of any size.
class Trinket final : public session::IReward, public ICityResource {
public:
    // The grade decides how many icons fly, and the guid which of the city's resource sounds is
    // played. Applying the reward changes nothing.
    explicit Trinket(uint8_t grade, std::string guid = "trinket") : _grade(grade), _guid(std::move(guid)) {}

    const std::string& Guid() const override { return _guid; }
    void Apply(session::PlayerProgress&, session::ItemChangeReason) const override {}
    session::RewardDescription GetDescription(session::RewardDescriptionType) const override {
        return {"", localization::LocaleData("item.gem"), false, _grade};
    }

private:
    uint8_t _grade;
    std::string _guid;
};

// The names of the clips that sound, from one folder.
std::vector<std::string> Heard(std::string_view folder) {
    // Names keep the order of the voices and their duplicates, so a match with a single name also
    // proves that the clip sounds once. If the whole key of a clip is passed, its name comes out
    // as an empty string, but the list is not empty, and some callers wait for just that.
    std::vector<std::string> names;
    for (const auto& voice : CheckedCast<HeadlessAudioDevice>(Audio().Device()).Voices()) {
        if (voice.clip->Key().starts_with(folder))
            names.push_back(voice.clip->Key().substr(folder.size()));
    }
    return names;
}

class EffectsTest : public CityCoreTest {
protected:
    static EffectsManager& Effects() { return GameSession::GetManager<EffectsManager>(); }
    static SceneObject& Overlay() { return GameSession::GetUiManager().CommonCanvas().Owner(); }
    // Inactive icons are included, so one that is hidden but not yet removed still counts.
    static auto Icons() { return Overlay().GetComponentsInChildren<ui::UiFlyIcon>(Inactive::Include); }
    static auto Item(ItemId id) { return std::make_shared<RewardItem>(id, 5); }

    void Enter() {
        // Texts and sounds are made ready first, so an effect started right after entering the
        // city does not have to wait for them.
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
        Await(sound::SoundManager::Instance().Initialize());
        EnterCity();
    }

    // Starts at a share of the screen's width, halfway up. The callbacks hold this fixture, and
    // each test either awaits the task or sees it end before the fixture goes.
    Task<> Fly(std::shared_ptr<const session::IReward> reward, float x = 0.5f, CancellationToken token = {}) {
        return ui::UIVisualEffects::StartFlyItemUIEffect(
            std::move(reward), UIUtils::GetUIPositionPercent(x, 0.5f), [this] { _calls.push_back("first"); },
            [this] { _calls.push_back("last"); }, token);
    }

    std::vector<std::string> _calls;
};

TEST_F(EffectsTest, EachKindOfRewardLandsOnItsOwnCounter) {
    Enter();
    const auto screen = GameSession::GetUiManager().TryGetUi<CityMainUI>();
    const std::pair<std::shared_ptr<const session::IReward>, const char*> cases[] = {
        {Item(ItemId::Gem), "gemIcon"},
        {std::make_shared<session::RewardInfiniteItem>(ItemId::Energy, 60), "energyIcon"},
        {std::make_shared<Trinket>(0), "resourcesBtn"},
        {std::make_shared<CityHeroExpReward>("city1", 3), "heroesBtn"},
    };
    for (const auto& [reward, target] : cases) {
        std::vector<Vec3> landed;
        // Passed as the last callback, which runs while the icons still exist. After the await
        // they are gone and there would be no position left to measure.
        const auto look = [&] {
            for (const auto& icon : Icons())
                landed.push_back(icon->Owner().Position());
        };
        // The target is asked for by the counter's name before the flight starts, and each icon
        // has to end within 0.01 of it.
        const Vec3 end = screen->GetFlyEndPosition(target);
        Await(ui::UIVisualEffects::StartFlyItemUIEffect(reward, UIUtils::GetUIPositionPercent(0.5f, 0.5f), {}, look));
        ASSERT_FALSE(landed.empty()) << target;
        for (const Vec3& position : landed)
            EXPECT_LT(glm::distance(position, end), 0.01f) << target;
        EXPECT_EQ(Overlay().ChildCount(), 0);
    }
}

TEST_F(EffectsTest, IconsBounceTowardsTheMiddleWithOneSound) {
    Enter();
    // The two starting points mirror each other, 0.3 to the left and to the right of the middle,
    // so the icons have to move in opposite directions.
    for (const float x : {0.2f, 0.8f}) {
        _calls.clear();
        const Task<> effect = Fly(Item(ItemId::Gem), x);
        StepSeconds(0.3f);
        EXPECT_THAT(Heard("Sounds/Rewards/"), ElementsAre("Gems"));
        const Vec3 now = UIUtils::UIToScreenPosition(Icons().at(0)->Owner().Position());
        // Less than 0.29 from the middle shows that the icon has left its start at 0.3 and moved
        // inwards. More than 0.1 shows that it is still on that first part of the way.
        EXPECT_LT(std::abs(now.x - 0.5f), 0.29f);
        EXPECT_GT(std::abs(now.x - 0.5f), 0.1f);
        EXPECT_THAT(_calls, IsEmpty());
        Await(effect);
        EXPECT_THAT(_calls, ElementsAre("first", "last"));
        // Lets the sound die away, otherwise the second round would hear it next to its own and
        // find two.
        StepSeconds(2);
    }
}

TEST_F(EffectsTest, TheGradeChoosesFromOneToTenIcons) {
    AddContent("Configs/EffectsConfig.json", R"({"$type": "EffectsConfig", "iconsConfig": {
        "iconTemplate": "Widgets/FlyIcon", "countInstances": 25, "countInstancesGrade": [[0, 0], [0.5, 4.9], [1, 7], [2, 9]]}})");
    Enter();
    // The curve is read at a hundredth of the grade. Grade 50 gives 0.5, and 4.9 is cut to 4;
    // grade 1 gives about 0.1 and is raised to 1; grade 200 is held at 1 and gives 7, not 9. Grade
    // 0 takes countInstances instead, and 25 is cut to 10.
    for (const auto [grade, count] : {std::pair{0, 10u}, {1, 1u}, {50, 4u}, {200, 7u}}) {
        const Task<> effect = Fly(std::make_shared<Trinket>(grade));
        Step();
        EXPECT_EQ(Icons().size(), count) << grade;
        // The icons have to be gone before the next round counts its own.
        Await(effect);
    }
}

TEST_F(EffectsTest, WithoutATemplateTheCallerIsAnsweredAtOnce) {
    AddContent("Configs/EffectsConfig.json", R"({"$type": "EffectsConfig"})");
    Enter();
    // No time is stepped between the start and this check, so the task has to be finished when it
    // is returned. Callers that wait for the callbacks are not left hanging.
    EXPECT_EQ(Fly(Item(ItemId::Gem)).Status(), TaskStatus::Succeeded);
    EXPECT_THAT(_calls, ElementsAre("first", "last"));
}

// Leaving the free-energy offer always sends energy flying to its counter; the claim itself grants only while an
// attempt is left, and its refusal is logged.
TEST_F(EffectsTest, FreeEnergyFliesWhetherOrNotTheClaimIsGranted) {
    Enter();
    const auto energy = [] { return GameSession::GetPlayerProgress().ItemsState.GetItemCount(ItemId::Energy); };
    const Vec3 from = UIUtils::GetUIPositionPercent(0.5f, 0.5f);
    for (const int attempts : {1, 0}) {
        // Read anew in each round, because the first one grants energy and the second must not.
        const auto before = energy();
        FreeEnergyUIModel(50, attempts).Confirm(from);
        Step();
        EXPECT_FALSE(Icons().empty()) << attempts << " attempts";
        // Long enough for the flight to end, so no icon is carried into the next round.
        StepSeconds(3);
        EXPECT_TRUE(Icons().empty());
        if (attempts == 0) {
            EXPECT_EQ(energy(), before);
            EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("failed preconditions")));
        } else {
            EXPECT_NE(energy(), before);
        }
    }
}

TEST_F(EffectsTest, AnEffectThatIsCutShortLeavesNothingAndCallsNobody) {
    Enter();
    const CancellationSource caller;
    const Task<> cancelled = Fly(Item(ItemId::Gem), 0.5f, caller.Token());
    StepSeconds(0.5f);
    caller.Cancel();
    // Checked without a step in between: cancelling ends the task at once and not in the next
    // frame.
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);

    const Task<> orphaned = Fly(Item(ItemId::Gem));
    StepSeconds(0.2f);
    // Child 0 belongs to the second effect only if the cancelled one has removed its own objects.
    // The await then shows that an effect whose objects are destroyed still comes to an end.
    Overlay().Child(0)->Destroy();
    Await(orphaned);

    const Task<> several = Effects().PlayRewardsFlyEffectAsync({Item(ItemId::Gem), Item(ItemId::Energy)}, Vec3(0));
    StepSeconds(0.2f);
    // Entering the city again while the manager's effect is under way has to cancel it, and no
    // icon may be left on the overlay that both visits share.
    EnterCity();
    EXPECT_EQ(several.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(Overlay().ChildCount(), 0);
    // Covers the two flights started by Fly. The third was given no callbacks.
    EXPECT_THAT(_calls, IsEmpty());
}

TEST_F(EffectsTest, SeveralRewardsSetOutInTurnUnderTheirAmounts) {
    Enter();
    const Task<> effect =
        ui::UIVisualEffects::PlayRewardsFlyEffectAsync({Item(ItemId::Gem), Item(ItemId::Energy)}, Vec3(0));
    StepSeconds(0.5f);
    // Half a second in, only the first reward is on its way, with one sound and one amount. The
    // energy has not set out yet.
    EXPECT_THAT(Heard("Sounds/Rewards/"), ElementsAre("Gems"));
    const auto amounts = Overlay().GetComponentsInChildren<ui::ResourceAddedFx>();
    ASSERT_EQ(amounts.size(), 1u);
    // Only the height is compared: the amount stands level with the point in the world where the
    // rewards start, whatever its place across the screen.
    EXPECT_LT(glm::distance(UIUtils::UIToScreenPosition(amounts[0]->Owner().Position()).y,
                            UIUtils::WorldToScreenPosition(Vec3(0)).y),
              0.02f);

    Await(WaitUntil([] { return std::ranges::count(Heard("Sounds/Rewards/"), "Energy") > 0; }));
    // The second reward has just set out, so the task must not be finished yet: it covers all the
    // rewards and not only the first.
    EXPECT_TRUE(effect.IsPending());
    Await(effect);
    Step();
    EXPECT_EQ(Overlay().ChildCount(), 0);
}

TEST_F(EffectsTest, APopUpOfAResourceShowsThatResourcesIconAfterAReward) {
    Enter();
    const auto popUp =
        AssetRef<Template>("Widgets/ResourceAddedFx").Load().Instantiate<ui::ResourceAddedFx>(&Overlay());
    const Image& icon = *popUp->Owner().FindBelow("Icon")->GetComponent<Image>();
    // The same pop-up is used twice, so it has to outlive its first showing. The gem's picture
    // must be in place before the coal is shown, or the last check would not prove a replacement.
    Await(popUp->PlayAsync(Item(ItemId::Gem)->GetDescription(session::RewardDescriptionType::Common)));
    ASSERT_NE(icon.DisplayedSprite(), nullptr);

    const CityResourceConfig& coal = AssetRef<CityResourceConfig>("Cities/Resources#Coal").Load();
    popUp->Show(coal, BigDouble(3));
    Step();
    // Compares addresses, so the image has to show the very sprite that the asset gives out and
    // not one that looks like it.
    EXPECT_EQ(icon.DisplayedSprite(), &coal.IconAsset().Load());
}

TEST_F(EffectsTest, APopUpPutAwayWhileItsIconLoadsEndsWithoutTouchingIt) {
    Enter();
    // Added after the city has loaded and used nowhere else, so the icon still has to be loaded
    // when the pop-up asks for it.
    AddContent("Icons/Unseen.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    const auto popUp =
        AssetRef<Template>("Widgets/ResourceAddedFx").Load().Instantiate<ui::ResourceAddedFx>(&Overlay());
    const Task<> shown =
        popUp->PlayAsync({"", localization::LocaleData("item.gem"), false, 0, AssetRef<Sprite>("Icons/Unseen")});
    // The task has to be under way here, otherwise destroying the pop-up would interrupt nothing.
    ASSERT_TRUE(shown.IsPending());
    popUp->Owner().DestroyNow();
    StepSeconds(0.5f);
    // Neither waiting out its life nor failed on its views.
    EXPECT_THAT(shown.Status(), testing::AnyOf(TaskStatus::Succeeded, TaskStatus::Cancelled));
}

TEST_F(EffectsTest, ARewardSoundsByItsKind) {
    // Coal is listed twice on purpose, and the later entry wins, so Stone is heard and not Wood.
    // An entry with an empty sound silences its resource, while a resource without an entry falls
    // back to the default.
    AddContent("Configs/EffectsConfig.json", R"({"$type": "EffectsConfig", "soundsConfig": {
        "defaultDropSound": ["Sounds/Rewards/Default"], "heroShardDropSound": ["Sounds/Rewards/Shard"],
        "itemDropSounds": {"Energy": ["Sounds/Rewards/Energy"]},
        "cityResourceDropSounds": [["coal", ["Sounds/Rewards/Wood"]], ["coal", ["Sounds/Rewards/Stone"]], ["mute", {}]]}})");
    const auto clipOf = [](const session::IReward& reward) {
        const auto sound = Effects().GetRewardSound(reward);
        return sound ? sound->clipReference.Key() : "none";
    };
    EXPECT_EQ(clipOf(*Item(ItemId::Energy)), "Sounds/Rewards/Energy");
    // Only Energy has a sound of its own among the items, so a gem gets the default.
    EXPECT_EQ(clipOf(*Item(ItemId::Gem)), "Sounds/Rewards/Default");
    EXPECT_EQ(clipOf(CityHeroShardRandomReward()), "Sounds/Rewards/Shard");
    EXPECT_EQ(clipOf(Trinket(0)), "Sounds/Rewards/Default");
    EXPECT_EQ(clipOf(Trinket(0, "coal")), "Sounds/Rewards/Stone");
    EXPECT_EQ(clipOf(Trinket(0, "mute")), "none");

    SoundsEffectsRuntimeConfig sounds(GameSession::GetConfigs().GetEffectsConfig().SoundsConfig());
    // The city's own list is laid over the configured one and wins for coal. Release takes it off
    // again, and the configured Stone is back.
    sounds.Initialize(AssetRef<CitySoundConfig>("Cities/Sounds").Load().CityResourceDropSounds());
    EXPECT_EQ(sounds.TryGetDropSound("coal")->ToSoundSettings()->clipReference.Key(), "Sounds/Rewards/Coal");
    sounds.Release();
    EXPECT_EQ(sounds.TryGetDropSound("coal")->ToSoundSettings()->clipReference.Key(), "Sounds/Rewards/Stone");
}

class AmbienceTest : public EffectsTest {
protected:
    // Clips of three seconds: the tunes A and B, and the wind N.
    AmbienceTest() {
        AddContent("Ambience.json", R"({"$type": "CitySoundConfig", "ambients": [["#A"], ["#B"], ["#N", "Nature"]],
            "$define": {"clip": {"length": 3, "layers": [{"steady": true}]}},
            "$assets": {"A": {"$type": "AudioClip", "recipe": "@clip"}, "B": {"$type": "AudioClip", "recipe": "@clip"},
                        "N": {"$type": "AudioClip", "recipe": "@clip"},
                        "NoNature": {"$type": "CitySoundConfig", "ambients": [["#A"]]}}})");
        // The controller is held in an optional, so that a test can put one with another
        // configuration in its place. The content above has to be added before this load.
        _sounds.emplace(&AssetRef<CitySoundConfig>("Ambience").Load());
    }

    // What sounds in the middle of each of the next clips.
    std::string Listen(int clips) {
        std::string heard;
        for (int i = 0; i < clips; ++i) {
            // Listens 2.5 s into a clip of 3 s and then goes 0.55 s further. Each round is 0.05 s
            // longer than a clip, which leaves room for short gaps between clips. Five rounds
            // drift by 0.2 s at the last look, still inside the fifth clip.
            StepSeconds(2.5f);
            // Each voice adds its name, so two loops running at once would show up as doubled
            // letters.
            for (const std::string& name : Heard("Ambience#"))
                heard += name;
            StepSeconds(0.55f);
        }
        return heard;
    }

    std::optional<CitySoundController> _sounds;
};

TEST_F(AmbienceTest, MusicAndNatureAlternateInOneLoopHoweverOftenItIsStarted) {
    Await(sound::SoundManager::Instance().Initialize());
    _sounds->StartAmbient();
    // A second start while the loop runs must not add another one. The tunes take turns, with the
    // wind after each.
    _sounds->StartAmbient();
    EXPECT_EQ(Listen(5), "ANBNA");

    StepSeconds(0.3f);
    _sounds->StopAmbient();
    _sounds->StartAmbient();
    // Stopping cuts off the wind that had just begun. The new loop opens with music and goes on to
    // B, the tune after the last A, instead of beginning the list again.
    EXPECT_EQ(Listen(3), "BNA");

    _sounds->StopAmbient();
    EXPECT_EQ(Listen(2), "");
}

TEST_F(AmbienceTest, AClipThatIsStoppedWhileItLoadsIsNotHeard) {
    Await(sound::SoundManager::Instance().Initialize());
    _sounds->StartAmbient();
    // No time passes between the start and this call, so the clip is caught while it loads.
    // Listening for two clips gives a late one the chance to be heard.
    _sounds->Dispose();
    EXPECT_EQ(Listen(2), "");
}

TEST_F(AmbienceTest, ItWaitsForTheSoundsAndEndsOnAMissingType) {
    // Replaces the fixture's controller with one whose configuration has the tune A but no wind,
    // so the loop fails only when the turn of Nature comes.
    _sounds.emplace(&AssetRef<CitySoundConfig>("Ambience#NoNature").Load());
    _sounds->StartAmbient();
    Step(10);
    EXPECT_THAT(_log.TakeErrors(), IsEmpty());
    StepSeconds(5);
    // Five seconds hold the 3 s of A and the failed turn after it. A single error shows that the
    // loop ends there and does not try again in each frame.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("no ambient of the type Nature")));
}

using CitySoundsTest = BuildingScreenTest;

TEST_F(CitySoundsTest, TheRealCityHasMusicAndIsHeardBuildingAndHiring) {
    EXPECT_THAT(Heard("Sounds/Music/"), ElementsAre("Day"));

    // This has to refer to the device's own list, since the waits at the end look through it again
    // and again while voices come and go.
    const auto& voices = CheckedCast<HeadlessAudioDevice>(Audio().Device()).Voices();
    // Past the tutorial the hunting lodge is the site that can be built.
    House("HuntingLodge")->LevelUp();
    _game->WaitUntil([] { return !Heard("Sounds/Buildings/").empty(); }, "the works' sound");
    EXPECT_THAT(Heard("Sounds/Buildings/"), ElementsAre("ConstructionStarted"));
    // The whole key of the clip is given in place of a folder, so it is enough that the list is
    // not empty.
    _game->WaitUntil([] { return !Heard("Sounds/Buildings/ConstructionCompleted").empty(); }, "the works' end");

    _game->Wait(5);
    // Makes sure that the sound awaited below comes from the worker assigned here and not from one
    // who took a place earlier.
    EXPECT_THAT(Heard("Sounds/Ui/CitizenAssign"), IsEmpty());
    ASSERT_TRUE(House("HuntingLodge")->AssignNewWorker());
    _game->WaitUntil([] { return !Heard("Sounds/Ui/CitizenAssign").empty(); }, "the worker's sound", 1);

    // The camera is far above the ground, and yet it must hear what stands there.
    for (const std::string clip : {"Furnace", "Axe"}) {
        const auto isAudible = [&](const auto& voice) {
            // Being played is not enough: the gain after distance must stay above 0.03. Waiting
            // for it allows for sounds that come only now and then.
            return voice.clip->Name() == clip && voice.settings.gain > 0.03f;
        };
        _game->WaitUntil([&] { return std::ranges::any_of(voices, isAudible); }, clip);
    }
}

} // namespace
} // namespace ember::city
