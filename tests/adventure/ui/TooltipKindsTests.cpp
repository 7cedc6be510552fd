/*
 * Opens the adventure's tooltips one kind at a time and checks what their views show while the
 * test changes the data behind them. Most tests hand the model a pointer to a local property, a
 * clock function or a fake price, open the view through the shared Show helper, then change that
 * local and look at the view's objects by name. Some changes reach the view at once, while those
 * read from a clock need a frame first. The test of the press goes through the ordinary opening
 * call instead, because there the closing of the active tooltip matters.
 */
#include "adventure/entities/MapEntity.h"
#include "adventure/ui/WorldUiFixture.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "foundation/GlobalEventManager.h"
#include "session/Descriptions.h"
#include "session/Reward.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::adventure::test {
namespace {

// An amount of a city's resource that the test says can or cannot be paid.
class FakeResourcePrice final : public city::ICityPrice, public city::ICityResource {
public:
    explicit FakeResourcePrice(bool affordable) : affordable(affordable) {}
    bool Check() const override { return affordable; }
    // Paying changes nothing, so a test decides the outcome through the flag alone.
    void Apply(session::PlayerProgress&, session::ItemChangeReason) const override {}
    // The price tooltip is expected to show the first text, "12", as its count.
    session::PriceDescription GetDescription(session::PriceDescriptionType) const override {
        return {"iron", localization::LocaleData(localization::LocalizationHelper::GetText_Const("12")),
                localization::LocaleData(localization::LocalizationHelper::GetText_Const("3"))};
    }
    const std::string& Guid() const override { return guid; }

    // Open to the test, which flips it while a tooltip already holds the price.
    bool affordable;
    std::string guid = "iron";
};

class TooltipKinds : public WorldUiTest {
protected:
    TooltipKinds() { StartAdventure(); }

    // Opens the tooltip, waits for it and lets half a second of frames pass. A view of another
    // type than asked for gives an empty handle through the cast, which is why the tests assert
    // the handle before using it.
    template <class View>
    Handle<View> Show(std::shared_ptr<WorldTooltipModel> model, std::string key) {
        const Handle<ITooltip> tooltip = Await(tooltips->OpenPermanentTooltip(
            std::move(model), std::move(key), std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0)),
            NewTarget()));
        StepSeconds(0.5f);
        return Handle<View>(dynamic_cast<View*>(tooltip.Get()));
    }

    // Sprites are compared by address, so this works only because loading the same key again
    // yields the same object.
    static const Sprite* BackOf(const Component& view) { return view.GetComponent<Image>()->DisplayedSprite(); }
    // In this body the plain name Sprite means the function itself, so the type has to be written
    // with its namespace.
    static const Sprite* Sprite(std::string_view key) { return &AssetRef<engine::Sprite>(std::string(key)).Load(); }
};

TEST_F(TooltipKinds, AnObstaclesMarkShowsAtOnceWhenReadyAndFollowsItsState) {
    ObservableProperty<bool> ready;
    // Set before the tooltip opens, so the first check covers the state found at opening and not a
    // change.
    ready.SetValue(true);
    const Handle<BlockerTooltip> view =
        Show<BlockerTooltip>(std::make_shared<BlockerTooltipModel>(*context, nullptr, &ready), "BlockerTooltip");
    ASSERT_TRUE(view);
    const Handle<SceneObject> mark = view->Owner().FindBelow("Check");
    EXPECT_TRUE(mark->IsActiveSelf());
    // No frame is stepped before the check: the mark has to follow the property in the same call.
    ready.SetValue(false);
    EXPECT_FALSE(mark->IsActiveSelf());
    ready.SetValue(true);
    EXPECT_TRUE(mark->IsActiveSelf());
}

TEST_F(TooltipKinds, AGeneratorFillsOverItsCycleAndStaysFullAfterIt) {
    ObservableProperty<int> ticks;
    ticks.SetValue(2);
    int64_t now = 1000;
    // The expected fills fit a cycle of 100 * 4 = 400 that starts at 1000. The clock is read
    // through a reference to now, so the loop below can move time freely.
    const auto model = std::make_shared<GeneratorTooltipModel>(
        nullptr, std::make_shared<session::RewardItem>(session::ItemId::Gem, 3), *context, &ticks,
        [] { return int64_t(1000); }, [&now] { return now; }, 100, 4, nullptr);
    const Handle<GeneratorTooltip> view = Show<GeneratorTooltip>(model, "GeneratorTooltip");
    ASSERT_TRUE(view);
    const Handle<Image> fill = view->Owner().FindBelow("Ring/Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->FillAmount(), 0);

    // At 1200 the ring is (1200 - 1000) / 400 = 0.5 full and at 1400 it is full. 9000 lies far
    // beyond the cycle and stays at 1; 500 lies before the start and gives 0, not a negative fill.
    for (const auto& [at, expected] : {std::pair<int64_t, float>{1200, 0.5f}, {1400, 1.f}, {9000, 1.f}, {500, 0.f}}) {
        now = at;
        Step();
        EXPECT_FLOAT_EQ(fill->FillAmount(), expected) << at;
    }
    const auto count = [&] { return view->Owner().FindBelow("Count")->GetComponent<engine::Text>()->GetText(); };
    // The expected text comes from the reward's own description, so the test holds however a count
    // is written.
    const auto countOf = [](int gems) {
        return session::RewardItem(session::ItemId::Gem, gems)
            .GetDescription(session::RewardDescriptionType::Common)
            .CountText()
            .GetLocalizedText();
    };
    // Two ticks of 3 gems make 6; the third tick below makes 9.
    EXPECT_EQ(count(), countOf(6));
    ticks.SetValue(3);
    Step();
    EXPECT_EQ(count(), countOf(9)) << "the next tick's count";
}

TEST_F(TooltipKinds, APriceTurnsRedWhileItCannotBePaidAndBackWhenTheResourceComes) {
    const auto price = std::make_shared<FakeResourcePrice>(false);
    const auto model = std::make_shared<PriceTooltipModel>(nullptr, city::CityPrices{price}, *context, nullptr);
    const Handle<PriceTooltip> view = Show<PriceTooltip>(model, "ResourceTooltip");
    ASSERT_TRUE(view);
    EXPECT_EQ(BackOf(*view), Sprite("Adventure/UI/TooltipBackDisabled"));
    EXPECT_EQ(view->Owner().FindBelow("Count")->GetComponent<engine::Text>()->GetText(), "12");

    price->affordable = true;
    // Changing the flag tells nobody. The event is what makes the open tooltip ask its price
    // again, and the back must have changed when the call returns.
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{nullptr, nullptr, 1});
    EXPECT_EQ(BackOf(*view), Sprite("Adventure/UI/TooltipBack"));
}

TEST_F(TooltipKinds, PressingAPriceRestartsItsTimerBeforeItsTapClosesTheActiveTooltip) {
    const Handle<IEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
    int taps = 0;
    int64_t closeAfterAtTap = 0;
    // Declared before it is built because the callback captures it by reference and reads it at
    // the press, when it has long been assigned.
    std::shared_ptr<PriceTooltipModel> model;
    model = std::make_shared<PriceTooltipModel>(entity, city::CityPrices{std::make_shared<FakeResourcePrice>(true)},
                                                *context, [&]() -> Task<> {
                                                    ++taps;
                                                    closeAfterAtTap = model->CloseAfter;
                                                    return {};
                                                });
    const int64_t opened = model->CloseAfter;
    tooltips->OpenTooltip(model, "ResourceTooltip",
                          std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0)),
                          Handle<ITooltipTarget>(entity), false, false);
    // Moves the clock on, so that a restarted timer can be told from the one set at the start.
    StepSeconds(2);
    model->SetTapped(true);
    EXPECT_EQ(taps, 1);
    // The value was taken inside the callback. Had the tap run before the restart, it would still
    // equal the one at opening.
    EXPECT_GE(closeAfterAtTap, opened + 2) << "the timer ran again from the press";
    StepSeconds(1);
    EXPECT_EQ(Screens(), 0);
}

TEST_F(TooltipKinds, ASimpleTooltipFollowsItsStateAndShowsItsTextOrItsTemplateAsAuthored) {
    ObservableProperty<bool> state;
    const auto model = std::make_shared<SimpleTooltipModel>(
        *context, nullptr, &state, nullptr, [] { return localization::LocaleData("adventure.tooltip.goal"); });
    const Handle<SimpleTooltip> text = Show<SimpleTooltip>(model, "TextTooltip");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->Owner().FindBelow("Text")->GetComponent<engine::Text>()->GetText().empty());

    // Without a text function the template's own content is shown. The state was never set, so it
    // counts as false and the disabled back appears first.
    const Handle<SimpleTooltip> free =
        Show<SimpleTooltip>(std::make_shared<SimpleTooltipModel>(*context, nullptr, &state), "FreeTooltip");
    ASSERT_TRUE(free);
    EXPECT_EQ(BackOf(*free), Sprite("Adventure/UI/TooltipBackDisabled"));
    state.SetValue(true);
    EXPECT_EQ(BackOf(*free), Sprite("Adventure/UI/TooltipBack"));

    // With no state to follow, the image must go on showing the sprite set in its template.
    const Handle<SimpleTooltip> plain =
        Show<SimpleTooltip>(std::make_shared<SimpleTooltipModel>(*context, nullptr, nullptr), "BattleTooltip");
    ASSERT_TRUE(plain);
    const Image& authored = *plain->GetComponent<Image>();
    EXPECT_EQ(authored.DisplayedSprite(), authored.GetSprite());
}

} // namespace
} // namespace ember::adventure::test
