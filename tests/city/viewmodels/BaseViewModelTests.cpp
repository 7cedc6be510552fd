/*
 * Tests how BaseViewModel turns a plain model into observable values, using a small gauge with
 * several kinds of property, and how ViewModelsHelper blends two samples of a city value. The
 * model is read when a property is registered and again in BeforeSimulationTick;
 * AfterSimulationTick supplies the far end of interpolated values, and Interpolate then moves
 * between the two ends. The tests change the model by hand between these calls, so the order of
 * the calls decides which state a property shows.
 */
#include "city/simulation/CityTimer.h"
#include "city/viewmodels/BaseViewModel.h"
#include "city/viewmodels/ViewModelsHelper.h"
#include "engine/Math.h"
#include "engine/assets/AssetRef.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::city {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Gauge {
    float Reading = 10;
    std::vector<int> Marks{1, 2};
    bool Broken = false;
};

// Members are initialised in the order of declaration, so Conversions has to stand above the
// properties whose lambdas increment it. Children is handed over by reference while still empty;
// the tests fill it later and those children are sampled all the same.
class GaugeViewModel final : public BaseViewModel<Gauge> {
public:
    explicit GaugeViewModel(const std::string& icon = "")
        : BaseViewModel(std::make_shared<Gauge>()), Icon(RegisterStaticSpriteProperty(AssetRef<Sprite>(icon))) {
        RegisterChildren(Children);
    }

    int Conversions = 0;
    int Hooks = 0;
    std::vector<std::shared_ptr<GaugeViewModel>> Children;
    const IObservableProperty<const Sprite*>& Icon;
    const IObservableProperty<float>& Plain =
        RegisterProperty([this] { return Model().Broken ? throw Error("broken") : Model().Reading; });
    const IObservableProperty<float>& Smooth =
        RegisterInterpolatedProperty([this] { return Model().Reading; }, Bind<&LerpUnclamped<float>>());
    const IObservableProperty<int>& Converted =
        RegisterConvertedProperty([this] { return Model().Reading; }, [this](float) { return ++Conversions; });
    const IObservableList<int>& Doubled = RegisterListProperty<int>(
        Model().Marks, [this](int mark) { return ++Conversions, mark * 2; },
        [](int mark, int shown) { return shown == mark * 2; });

private:
    void OnBeforeSimulationTick() override { ++Hooks; }
};

using BaseViewModelTest = test::EngineTest;

TEST_F(BaseViewModelTest, PlainValuesShowTheStateBeforeTheTickAndInterpolatedOnesCrossIt) {
    GaugeViewModel gauge;
    EXPECT_EQ(gauge.Smooth.Value(), 10);

    gauge.Model().Reading = 20;
    gauge.BeforeSimulationTick();
    gauge.Model().Reading = 30;
    gauge.AfterSimulationTick();
    // The share of the tick is limited by Interpolate, not by the lerp: time 125 gives 20 + 0.25 *
    // 10 = 22.5, while 250 would be a share of 1.5 and still stops at 30.
    for (const auto [time, expected] : {std::pair{100, 20.f}, {125, 22.5f}, {250, 30.f}}) {
        gauge.Interpolate(100, 200, time);
        EXPECT_EQ(gauge.Smooth.Value(), expected);
        EXPECT_EQ(gauge.Plain.Value(), 20);
    }
}

TEST_F(BaseViewModelTest, ConvertsOnlyWhatHasChanged) {
    GaugeViewModel gauge;
    // Counting starts here, so that conversions made during construction are left out.
    gauge.Conversions = 0;
    gauge.BeforeSimulationTick();
    EXPECT_EQ(gauge.Conversions, 0);

    gauge.Model().Reading = 11;
    gauge.Model().Marks = {1, 5};
    gauge.BeforeSimulationTick();
    EXPECT_EQ(gauge.Conversions, 3);
    EXPECT_EQ(gauge.Doubled[1], 10);

    gauge.Model().Marks = {1};
    gauge.BeforeSimulationTick();
    EXPECT_EQ(gauge.Doubled.Count(), 1);
}

TEST_F(BaseViewModelTest, AFailingGetterStopsNothingElse) {
    GaugeViewModel parent;
    parent.Children = {std::make_shared<GaugeViewModel>(), std::make_shared<GaugeViewModel>()};
    parent.Children[0]->Model() = {.Reading = 1, .Marks = {}, .Broken = true};
    parent.Children[1]->Model().Reading = 2;
    parent.BeforeSimulationTick();

    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    // The 10 read at construction survives the throw. Doubled, registered later in the same child,
    // is still brought up to date, and so is the sibling.
    EXPECT_EQ(parent.Children[0]->Plain.Value(), 10);
    EXPECT_EQ(parent.Children[0]->Doubled.Count(), 0);
    EXPECT_EQ(parent.Children[1]->Plain.Value(), 2);
    EXPECT_EQ(parent.Hooks, 1);
}

TEST_F(BaseViewModelTest, DisposalSilencesAChildEvenIfItIsListedTwice) {
    GaugeViewModel parent;
    const auto child = std::make_shared<GaugeViewModel>();
    // One pass over this list meets the child twice, and the second Dispose comes on top, so
    // disposal has to bear repetition.
    parent.Children = {child, child};
    child->Plain.Subscribe([] { ADD_FAILURE(); });
    parent.Dispose();
    parent.Dispose();

    child->Model().Reading = 5;
    child->BeforeSimulationTick();
    EXPECT_TRUE(child->IsDisposed());
}

TEST_F(BaseViewModelTest, AnIconReachesOnlyAViewModelThatIsStillInUse) {
    GaugeViewModel shown("Icons/Gem"), disposed("Icons/Gem"), none, missing("Icons/Nothing");
    disposed.Dispose();
    {
        const GaugeViewModel destroyed("Icons/Energy");
    }
    // Gives the icon loads time to end, by which time one owner is disposed and another already
    // destroyed.
    StepSeconds(0.5f);

    EXPECT_TRUE(shown.Icon.Value());
    EXPECT_FALSE(disposed.Icon.Value() || none.Icon.Value() || missing.Icon.Value());
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Failed to load resource icon \"Icons/Nothing\""));
}

TEST(ViewModelsHelperTest, NothingRunsBackwardsWhenACycleRestarts) {
    using namespace ViewModelsHelper;
    EXPECT_EQ(GetProcess({}, false), ProcessTime{});
    const ProcessTime running = GetProcess({.Duration = 50, .Estimation = 20}, false);
    const ProcessTime paused = GetProcess({.Duration = 50, .Estimation = 20}, true);
    EXPECT_EQ(running, (ProcessTime{true, 5, 2}));
    EXPECT_FLOAT_EQ(InterpolateProcess(running, {true, 5, 1.9f}, 0.5f).Remaining, 1.95f);
    // Remaining rises from 2 to 8, which means a new cycle: the old one is run out instead, from 2
    // to 0, and stands at 1 half way.
    EXPECT_EQ(InterpolateProcess(running, {true, 8, 8}, 0.5f), (ProcessTime{true, 5, 1}));
    EXPECT_EQ(InterpolateProcess(paused, {true, 5, 1}, 0.5f), (ProcessTime{false, 5, 2}));

    EXPECT_FLOAT_EQ(InterpolateProgress(0.4f, 0.6f, 0.5f), 0.5f);
    // A drop counts as a restart, so the bar heads for 1, not for 0.1.
    EXPECT_FLOAT_EQ(InterpolateProgress(0.9f, 0.1f, 0.5f), 0.95f);
    EXPECT_FLOAT_EQ(InterpolateTimeOfDay(0.875f, 0.125f, 0.25f), 0.9375f);
    // Midnight is crossed forwards: 0.875 + 0.75 * 0.25 = 1.0625, which wraps to 0.0625.
    EXPECT_FLOAT_EQ(InterpolateTimeOfDay(0.875f, 0.125f, 0.75f), 0.0625f);

    EXPECT_EQ(InterpolateLong(20, 10, 0.25f), 17);
    // INT64_MAX has no exact float or double, so equal ends must not come back through a rounded
    // one.
    EXPECT_EQ(InterpolateLong(INT64_MAX, INT64_MAX, 0.5f), INT64_MAX);
}

} // namespace
} // namespace ember::city
