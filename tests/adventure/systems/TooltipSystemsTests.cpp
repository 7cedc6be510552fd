/*
 * Checks which tooltip an entity shows, when it closes, and when an interaction is asked for in
 * its place. The constructor adds screens, a world canvas and a tooltips controller to the context
 * before the systems start, since they work from that context. Tests put a request or a tap on a
 * twin, run a pass and step half a second so that the tooltip can be made, before asking the
 * controller what is open. The interaction requests of the latest pass are gathered by a probe.
 */
#include "adventure/ecs/EntityComponents.h"
#include "adventure/systems/MarkerSystems.h"
#include "adventure/systems/SystemsFixture.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Template.h"
#include "localization/LocaleData.h"
#include "localization/LocalizationManager.h"
#include "session/GameSession.h"
#include "ui/UIConstants.h"
#include "ui/UiManager.h"

namespace ember::adventure::test {
namespace {

constexpr std::string_view Energy =
    R"({"$type": "CityItemPrice", "price": {"$type": "Price", "itemId": "Energy", "count": 5}})";
constexpr std::string_view Gem = R"({"reward": {"$type": "RewardItem", "itemId": "Gem", "count": 3}})";

// The adventure's systems over a context that has screens, a world canvas and tooltips.
class TooltipSystemsTest : public SystemsTest {
protected:
    TooltipSystemsTest() {
        Configure("Note", R"([{"$type": "IsObstacle"}, {"$type": "TooltipText", "textId": "adventure.tooltip.goal"}])");
        Configure("PricedNote", fmt::format(R"([{{"$type": "IsObstacle"}},
            {{"$type": "TooltipText", "textId": "adventure.tooltip.goal"}},
            {{"$type": "InteractionCost", "prices": [{}]}}])",
                                            Energy));
        Configure("Bare", R"([{"$type": "IsObstacle"}])");
        Configure("Quiet", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "IgnoreTooltip"}},
            {{"$type": "InteractionReward", "loot": [{}]}}, {{"$type": "InteractionCost", "prices": [{}]}}])",
                                       Gem, Energy));
        // A price list that is present but empty, unlike `Bare`, which has no price component at
        // all.
        Configure("Gift", R"([{"$type": "IsObstacle"}, {"$type": "InteractionCost", "prices": []}])");
        Configure("Wreck", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "AdventureBlocker"}},
            {{"$type": "InteractionCost", "prices": [{}]}}])",
                                       Energy));
        Configure("Hidden", fmt::format(R"([{{"$type": "IsObstacle"}}, {{"$type": "InteractionReward", "loot": [{}]}},
            {{"$type": "ShowTooltipRequirement", "requirements": [{{"$type": "RequirementDISABLED"}}]}}])",
                                        Gem));
        Configure("Family", R"([{"$type": "IsObstacle"}, {"$type": "HeroesRequirement"},
            {"$type": "AdventureSurvivor", "items": [{"skinId": 0, "gender": "Male"}]}])");
        Configure("Wolves", R"([{"$type": "IsObstacle"}, {"$type": "AdventureMob"}])");
        // Differs from `Found` below in its marker requirement alone: this one does not pass,
        // while the empty list there does.
        Configure("Lost", R"([{"$type": "IsObstacle"}, {"$type": "HeroesRequirement"},
            {"$type": "AdventureSurvivor", "items": [{"skinId": 0, "gender": "Male"}]},
            {"$type": "ShowMarkerRequirement", "requirements": [{"$type": "RequirementDISABLED"}]}])");
        Configure("Found", R"([{"$type": "IsObstacle"}, {"$type": "HeroesRequirement"},
            {"$type": "AdventureSurvivor", "items": [{"skinId": 0, "gender": "Male"}]},
            {"$type": "ShowMarkerRequirement", "requirements": []}])");
        ui::UiManager& screens = session::GameSession::GetUiManager();
        // The base class made a context without screens. It is replaced before anything is set on
        // it, because a later replacement would lose the canvas and the tooltips controller.
        _fixture.context.reset();
        _fixture.context.emplace(_fixture.state, _fixture.config, nullptr, nullptr, &screens, _fixture.observer,
                                 "city1");
        const Handle<SceneObject> canvas = AssetRef<Template>("Adventure/UI/WorldCanvas").Load().Instantiate();
        canvas->GetComponent<Canvas>()->SetCameraSpace(screens.GetCamera(), ui::UIConstants::UiCameraDistance);
        _objects.push_back(canvas);
        _context.SetWorldCanvas(canvas->GetComponent<Canvas>());
        _tooltips = std::make_unique<WorldTooltipsController>(_context);
        _context.SetTooltipsController(_tooltips.get());
        _tooltips->Initialize();
        Start();
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
        _probe = [this](World& world) {
            // Emptied at each pass, so `requested` holds the latest pass alone and has to be read
            // before the next `Frame`.
            requested.clear();
            for (const auto& [id, entity] : world.Entities())
                if (entity->Has<InteractionRequest>())
                    requested.push_back(id);
        };
    }
    // Runs before the base destructor, so the tooltips are closed down while the controller and
    // the scene objects still exist.
    ~TooltipSystemsTest() override { _tooltips->Dispose(); }

    // Asks for the entity's tooltip as a tap does, and lets it be made.
    std::shared_ptr<WorldTooltipModel> Request(int id, bool permanent = false) {
        ShowTooltip request;
        request.IsPermanent = permanent;
        Twin(id).Add(request);
        // The pass takes up the request; the half second after it leaves room for the tooltip to
        // be made. The result is null when none is shown.
        Frame();
        StepSeconds(0.5f);
        return _tooltips->GetActiveTooltip(Handle<ITooltipTarget>(&Map(id)));
    }

    MapEntity& Map(int id) { return *_placed.at(id); }
    void Put(int id, const std::string& name) { _placed[id] = &Place(id, name); }

    std::unique_ptr<WorldTooltipsController> _tooltips;
    std::map<int, MapEntity*> _placed;
    std::vector<int> requested;
};

// A survivor's marker shows only while its requirement passes; one that fails holds the marker back.
TEST_F(TooltipSystemsTest, ASurvivorsMarkerWaitsForItsRequirement) {
    Place(40, "Lost");
    Place(41, "Found");
    Frame();
    Frame();
    EXPECT_TRUE(Twin(40).Has<HideMarker>());
    EXPECT_FALSE(Twin(40).Has<ShowMarker>());
    EXPECT_TRUE(Twin(41).Has<ShowMarker>());
    EXPECT_FALSE(Twin(41).Has<HideMarker>());
}

TEST_F(TooltipSystemsTest, AnObstacleThatOnlyTalksSaysItsTextAndOneWithAPriceShowsThePrice) {
    Put(1, "Note");
    Put(2, "PricedNote");
    // The kind of tooltip is told by the cast, which gives null for another kind. `Text` is itself
    // a function that may be empty, so both are checked before the call.
    const auto text = std::dynamic_pointer_cast<SimpleTooltipModel>(Request(1));
    ASSERT_TRUE(text && text->Text);
    EXPECT_EQ(text->Text().GetLocalizedText(), "Goal");
    EXPECT_EQ(text->CloseAfterDuration, 3);
    EXPECT_FALSE(text->Fade);

    // The price takes the place of the text that the same entity also has, and showing it does not
    // ask for the interaction.
    const auto price = std::dynamic_pointer_cast<PriceTooltipModel>(Request(2));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->Prices().size(), 1);
    EXPECT_TRUE(requested.empty());
}

// A price that a hero's work took before a quit cut the work short is not asked again, so it is not shown again.
TEST_F(TooltipSystemsTest, APricePaidBeforeAQuitIsNotShownAgain) {
    Put(2, "PricedNote");
    // Called for its effect: it leaves an interaction record for the entity, and that record is
    // what marks the price as paid.
    _fixture.state.GetEntityInteractionState(2);
    const auto shown = Request(2);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(std::dynamic_pointer_cast<PriceTooltipModel>(shown));
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleTooltipModel>(shown));
}

TEST_F(TooltipSystemsTest, WhatHasNothingToShowAsksForItsInteractionAtOnce) {
    Put(1, "Bare");
    Put(2, "Quiet");
    for (const int id : {1, 2}) {
        Twin(id).Add(ShowTooltip());
        Frame();
        // A single id each round, as the list was emptied at this pass. The half second that
        // follows gives a tooltip time to appear, to show that none does.
        EXPECT_EQ(requested, std::vector<int>{id});
        StepSeconds(0.5f);
        EXPECT_FALSE(_tooltips->GetActiveTooltip(Handle<ITooltipTarget>(&Map(id)))) << id;
    }
}

TEST_F(TooltipSystemsTest, AnEmptyPriceListIsFreeAndAPressAsksForTheInteraction) {
    Put(1, "Gift");
    const auto free = std::dynamic_pointer_cast<SimpleTooltipModel>(Request(1));
    ASSERT_TRUE(free);
    // Marks the open tooltip as pressed; the interaction request appears in the next pass.
    free->SetTapped(true);
    Frame();
    EXPECT_EQ(requested, std::vector<int>{1});
}

TEST_F(TooltipSystemsTest, APermanentTooltipStaysUntilTheInteractionIsVerifiedAndAFailedRequirementShowsNothing) {
    Put(1, "Gift");
    Put(2, "Hidden");
    Request(1, true);
    EXPECT_TRUE(_tooltips->HasPermanentTooltip(Handle<ITooltipTarget>(&Map(1))));
    // Twice the 3 after which a note's tooltip closes by itself.
    StepSeconds(6);
    EXPECT_TRUE(_tooltips->HasPermanentTooltip(Handle<ITooltipTarget>(&Map(1)))) << "no timer";
    Twin(1).Add<InteractionVerified>();
    Frame();
    EXPECT_FALSE(_tooltips->HasPermanentTooltip(Handle<ITooltipTarget>(&Map(1))));

    // The failed requirement stops the tooltip and the interaction as well, unlike `Bare` and
    // `Quiet`, which go on to the interaction when they have nothing to show.
    EXPECT_FALSE(Request(2));
    EXPECT_TRUE(requested.empty());
}

// An obstacle out of reach shows its tooltip on a tap; further taps keep that one tooltip, so that once it has gone
// and the way is open the obstacle shows it again, with its check mark.
TEST_F(TooltipSystemsTest, TapsOnABlockerOutOfReachKeepItsOneTooltipAndItShowsAgainOnceReached) {
    Put(1, "Wreck");
    // Turned unreachable before the first pass, so the systems first meet it as out of reach.
    Map(1).SetIsReachable(false);
    Frame();
    // Read anew at each call, since the brain's model changes as the tooltip comes and goes.
    const auto tooltip = [this] { return Twin(1).Get<BlockerBrain>().TooltipModel; };
    const Handle<ITooltipTarget> target(&Map(1));
    for (int tap = 0; tap < 2; ++tap) {
        Twin(1).Add(TapTarget(true));
        Frame();
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(_tooltips->HasPermanentTooltip(target));
    EXPECT_EQ(tooltip(), _tooltips->GetActiveTooltip(target)) << "the tooltip shown is the blocker's";

    Await(_tooltips->RemovePermanentTooltip(target));
    StepSeconds(0.5f);
    // The brain lets go of the model once the tooltip has gone, which leaves room for the new one
    // below.
    EXPECT_FALSE(tooltip());
    Map(1).SetIsReachable(true);
    Twin(1).Add(EntityReachabilityChanged(true));
    Frame();
    StepSeconds(0.5f);
    EXPECT_TRUE(_tooltips->HasPermanentTooltip(target));
    EXPECT_TRUE(std::dynamic_pointer_cast<BlockerTooltipModel>(_tooltips->GetActiveTooltip(target)));
}

// A survivor's or a creature's tooltip asked for again while it is open, as a second tap on one on the shown path
// asks, keeps the one tooltip: nothing is left waiting for a second that never shows, and once the one closes the
// entity is free to show it again and its marker comes back.
TEST_F(TooltipSystemsTest, AWaitingTooltipAskedForAgainWhileOpenKeepsTheOneAndFreesTheEntityWhenItCloses) {
    Put(1, "Family");
    Frame();
    const Handle<ITooltipTarget> target(&Map(1));
    // Asks for a tooltip on behalf of the survivor's brain, which keeps the model. The task
    // returned lasts until that tooltip closes, or ends early when one is already open.
    const auto open = [&](const std::shared_ptr<WorldTooltipModel>& model, bool permanent) {
        return ShowWaitingTooltipAsync<SurvivorBrain>(&_context, Handle<Entity>(&Twin(1)), model, "FreeTooltip",
                                                      permanent, false, CancellationToken());
    };
    // The second round runs on the same entity, so it also relies on the first having left no
    // model or `HideMarker` behind.
    for (const bool permanent : {true, false}) {
        SCOPED_TRACE(permanent ? "permanent, on the path" : "active");
        const auto first = std::make_shared<SimpleTooltipModel>(_context, nullptr, nullptr);
        const Task<> shown = open(first, permanent);
        StepSeconds(0.5f);
        const auto second = std::make_shared<SimpleTooltipModel>(_context, nullptr, nullptr);
        const Task<> again = open(second, permanent);
        StepSeconds(0.5f);
        EXPECT_FALSE(again.IsPending()) << "nothing waits for a second tooltip";
        // Compared by pointer: the second model is of the same kind, so the kind would not tell
        // them apart.
        EXPECT_EQ(Twin(1).Get<SurvivorBrain>().TooltipModel, first);
        EXPECT_EQ(_tooltips->GetActiveTooltip(target), first);
        // The marker stays hidden as long as the first tooltip is open; the second request must
        // not bring it back by ending early.
        EXPECT_TRUE(Twin(1).Has<HideMarker>());

        if (permanent)
            Await(_tooltips->RemovePermanentTooltip(target));
        else
            Await(_tooltips->CloseActiveTooltip());
        StepSeconds(0.5f);
        EXPECT_FALSE(shown.IsPending());
        EXPECT_FALSE(Twin(1).Get<SurvivorBrain>().TooltipModel);
        EXPECT_FALSE(Twin(1).Has<HideMarker>()) << "its marker may show again";
    }
}

// Two creatures tapped at once: the second's tooltip is dropped while the first's is being made, and a later tap on it
// shows its own.
TEST_F(TooltipSystemsTest, ACreatureWhoseTooltipWasDroppedForAnotherShowsItsOwnOnTheNextTap) {
    Put(1, "Wolves");
    Put(2, "Wolves");
    Frame();
    // Both taps are in place before the pass, so the two requests meet while neither tooltip
    // exists yet.
    Twin(1).Add(TapTarget(true));
    Twin(2).Add(TapTarget(true));
    Frame();
    StepSeconds(0.5f);
    const Handle<ITooltipTarget> second(&Map(2));
    EXPECT_TRUE(_tooltips->GetActiveTooltip(Handle<ITooltipTarget>(&Map(1))));
    EXPECT_FALSE(_tooltips->GetActiveTooltip(second));
    // The dropped request has to leave no model and no hidden marker, so that the creature stands
    // as it did before the tap.
    EXPECT_FALSE(Twin(2).Get<MobBrain>().TooltipModel);
    EXPECT_FALSE(Twin(2).Has<HideMarker>());

    Twin(2).Add(TapTarget(true));
    Frame();
    StepSeconds(0.5f);
    ASSERT_TRUE(_tooltips->GetActiveTooltip(second));
    EXPECT_EQ(_tooltips->GetActiveTooltip(second), Twin(2).Get<MobBrain>().TooltipModel);
}

} // namespace
} // namespace ember::adventure::test
