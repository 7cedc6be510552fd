/*
 * Checks the parts that world interface pieces are built from: the life of a piece and its model,
 * and the placing of pieces on the world canvas. The first tests follow a model's milestones from
 * show to hide, through cancelling and through steps that throw. The others add targets to the
 * attach system, which turns the world position of a pivot into a place measured from the canvas
 * centre, and check what happens when a target's object goes. Small test types supply failures,
 * counts and pivots with a known offset. The last test repeats the clean-up inside an adventure
 * that a manager has started.
 */
#include "adventure/AdventureManager.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ui/WorldUiFixture.h"
#include "city/view/CameraUtils.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fails in the step that it is told to.
class FailingPiece final : public UIComponent {
    // Not a coroutine, so the exception leaves the call itself and not a returned task. The code
    // that runs the steps has to catch it there.
    Task<> ShowCompletion(ember::CancellationToken token) override {
        if (_failIn == "show")
            throw std::runtime_error("show went wrong");
        return UIComponent::ShowCompletion(token);
    }
    Task<> HideInitiation(ember::CancellationToken token) override {
        if (_failIn == "hide")
            throw std::runtime_error("hide went wrong");
        return UIComponent::HideInitiation(token);
    }

    // Filled from "failIn" in the template. With "hide" the show step runs as usual, and the other
    // way round.
    std::string _failIn;
    DESCRIBE(FailingPiece, UIComponent, _failIn);
};

struct CountingModel final : UIComponentModel {
    using UIComponentModel::UIComponentModel;
    // Counts the calls, so a second destruction would be seen.
    void OnDestroy() override { ++destroyed; }
    int destroyed = 0;
};

// Follows its pivot and is lifted by the pivot's offset, as an arrow is.
class LiftedTarget final : public WorldAttachTarget {
public:
    Vec3 WorldPosition() const override { return Owner().Position(); }
    void SetWorldPosition(Vec3 position) override { Owner().SetPosition(position); }
    Vec3 LocalPosition() const override { return Vec3(RectTransform::Of(Owner()).AnchoredPosition(), 0); }
    void SetLocalPosition(Vec3 position) override { RectTransform::Of(Owner()).SetAnchoredPosition(Vec2(position)); }
    std::shared_ptr<const city::IPivot> Pivot() const override { return pivot; }
    // The only thing that sets this target apart for the attach system: the pivot's offset is
    // added to its place.
    bool IsLiftedByPivotOffset() const override { return true; }

    std::shared_ptr<const city::IPivot> pivot;

private:
    DESCRIBE(LiftedTarget, WorldAttachTarget);
};

// A pivot under an open tooltip of a given height.
struct RaisedPivot final : city::IPivot, city::IPivotOffset {
    explicit RaisedPivot(Vec3 at) : at(at) {}
    city::PivotType GetPivotType() const override { return city::PivotType::Top; }
    std::optional<Vec3> TryGetWorldPosition() const override { return at; }
    // An offset of 30 upwards. Whether it is used is up to the target that holds the pivot.
    Vec3 Offset() const override { return {0, 30, 0}; }
    Vec3 at;
};

class WorldPieces : public WorldUiTest {
protected:
    WorldPieces() {
        // The constructor runs for each test, but the types need registering once. The static flag
        // sees to that, and the comma expression gives it a value.
        [[maybe_unused]] static const bool registered = (RegisterTypes<FailingPiece, LiftedTarget>(), true);
        AddContent("Adventure/UI/Piece.json", R"({"Canvas": {}, "UIComponent": {}})");
        AddContent("Adventure/UI/FailingShow.json", R"({"Canvas": {}, "FailingPiece": {"failIn": "show"}})");
        AddContent("Adventure/UI/FailingHide.json", R"({"Canvas": {}, "FailingPiece": {"failIn": "hide"}})");
        // The tooltip is 200 by 100 with its pivot in the middle of its lower edge. The margins
        // are read as left 10, top 150, right 20 and bottom 240.
        AddContent("Adventure/UI/Tip.json", R"({"Canvas": {}, "UIComponent": {},
            "RectTransform": {"pivot": [0.5, 0], "size": [200, 100]},
            "TooltipWorldAttachTarget": {"screenMargins": [10, 150, 20, 240]}})");
        StartAdventure();
    }

    template <class T = UIComponent>
    Handle<T> Create(std::string_view key, std::shared_ptr<UIComponentModel> model) {
        const Handle<T> piece = Await(Ui().CreateUiAsync<T>(
            {.PrefabKey = WorldUiKey(key), .Model = std::move(model), .Parent = &context->WorldCanvas()->Owner()}));
        piece->InitializeComponent();
        return piece;
    }

    // Notes each milestone of the model as it ends, and how.
    static void Journal(const IUILifecycle& model, std::vector<std::string>& lines) {
        // The inner function keeps a copy of the task to read how it ended, but only a reference
        // to the lines, so the caller's list has to live until the milestones have ended.
        const auto note = [&lines](const Task<>& milestone, std::string name) {
            milestone.ContinueWith([&lines, milestone, name] {
                lines.push_back(name + (milestone.Status() == TaskStatus::Cancelled ? " cancelled" : ""));
            });
        };
        note(model.ShowInitiation(), "show initiated");
        note(model.ShowCompletion(), "show completed");
        note(model.HideInitiation(), "hide initiated");
        note(model.HideCompletion(), "hide completed");
    }

    // Gives a target whose pivot sits at a fixed point of the world. It is not yet known to the
    // attach system; the caller adds it.
    Handle<TransformWorldAttachTarget> Pinned(Vec3 at) {
        const Handle<SceneObject> object = SceneObject::Create("Pinned", &context->WorldCanvas()->Owner());
        const Handle<TransformWorldAttachTarget> target = WorldAttackUtils::AttachTransformWorldAttachTarget(*object);
        target->SetPivot(std::make_shared<city::FallbackPivot>(city::PivotType::Middle, at));
        return target;
    }

    Vec2 CanvasSize() const { return RectTransform::Of(context->WorldCanvas()->Owner()).Size(); }
};

TEST_F(WorldPieces, AShowAndAHideResolveTheMilestonesInOrderAndEndWithTheModelDestroyed) {
    const auto model = std::make_shared<UIComponentModel>(UiContext{&*context});
    std::vector<std::string> lines;
    Journal(*model, lines);
    // The watch starts before the piece is shown and ends only when the hide is through.
    const Task<> observed = UIComponentUtils::ObserveAsync(model, {});
    const Handle<UIComponent> piece = Create("Piece", model);

    Await(piece->ShowAsync());
    EXPECT_TRUE(piece->Owner().IsActiveSelf());
    Await(piece->HideAsync());
    EXPECT_THAT(lines, ElementsAre("show initiated", "show completed", "hide initiated", "hide completed"));
    EXPECT_FALSE(piece->Owner().IsActiveSelf());
    // The piece has let go of its model, but the test's own pointer keeps it alive to be asked.
    EXPECT_TRUE(model->IsDestroyed() && !piece->ComponentModel());
    EXPECT_EQ(observed.Status(), TaskStatus::Succeeded);
}

TEST_F(WorldPieces, ACancelledModelEndsTheWatchAndTheLaterHideDoesNotAnimate) {
    const auto model = std::make_shared<WorldTooltipModel>(*context, nullptr);
    std::vector<std::string> lines;
    Journal(*model, lines);
    const Task<> observed = UIComponentUtils::ObserveAsync(model, {});
    const Handle<WorldTooltip> piece = Create<WorldTooltip>("PlainTooltip", model);
    Await(piece->ShowAsync());

    // The show milestones have ended already and keep their result; only the two hide milestones
    // can still be cancelled. The watch ends within this call.
    model->Cancel();
    EXPECT_EQ(observed.Status(), TaskStatus::Cancelled);
    // The hide still has work to do after the cancelling: it destroys the model, though without
    // shrinking the piece.
    Await(piece->HideAsync());
    EXPECT_THAT(
        lines, ElementsAre("show initiated", "show completed", "hide initiated cancelled", "hide completed cancelled"));
    EXPECT_EQ(piece->Owner().LocalScale(), Vec3(1)) << "no shrink";
    EXPECT_TRUE(model->IsDestroyed());
}

TEST_F(WorldPieces, AModelIsDestroyedOnceHoweverOftenItIsAsked) {
    CountingModel model(UiContext{&*context});
    model.Destroy();
    model.Destroy();
    EXPECT_EQ(model.destroyed, 1);
    // Destroying also cancels the model's token, so work that hangs on it stops.
    EXPECT_TRUE(model.CancellationToken().IsCancellationRequested());
}

TEST_F(WorldPieces, AFailingStepIsLoggedOnceAndEndsThePieceWithoutReachingItsOwner) {
    // One piece throws while showing, the other while hiding. In both cases the tasks given to the
    // owner succeed, the error appears once in the log, and the watch reports the end as
    // cancelled.
    for (const std::string_view key : {"FailingShow", "FailingHide"}) {
        const auto model = std::make_shared<UIComponentModel>(UiContext{&*context});
        const Task<> observed = UIComponentUtils::ObserveAsync(model, {});
        const Handle<UIComponent> piece = Create(key, model);
        const Task<> show = piece->ShowAsync();
        Step();
        // Hiding must also work after a show that failed, when the piece has already been ended.
        const Task<> hide = piece->HideAsync();
        Step();
        EXPECT_EQ(show.Status(), TaskStatus::Succeeded) << key;
        EXPECT_EQ(hide.Status(), TaskStatus::Succeeded) << key;
        EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("went wrong"))) << key;
        EXPECT_TRUE(model->IsDestroyed()) << key;
        EXPECT_EQ(observed.Status(), TaskStatus::Cancelled) << key;
    }
}

TEST_F(WorldPieces, APieceIsPlacedWhereItsPivotIsSeenMeasuredFromTheCanvasCentre) {
    const Vec2 size = CanvasSize();
    ASSERT_GT(size.x, 0);
    const Handle<TransformWorldAttachTarget> centre = Pinned(WorldAtViewport({0.5f, 0.5f}));
    const Handle<TransformWorldAttachTarget> corner = Pinned(WorldAtViewport({1, 1}));
    const Handle<TransformWorldAttachTarget> lost = Pinned(Vec3(0));
    // A target without a pivot has no place in the world. It is put 2.5 canvas sizes left and down
    // of the centre: on a canvas 1000 wide that is -2500, far beyond the edge at -500.
    lost->SetPivot(nullptr);
    // Adding a target places it at once, so the checks below need no update.
    for (const auto& target : {centre, corner, lost})
        attach->AddTarget(*target);

    const auto near = [](Vec3 expected) {
        return testing::AllOf(testing::Field(&Vec3::x, testing::FloatNear(expected.x, 0.5f)),
                              testing::Field(&Vec3::y, testing::FloatNear(expected.y, 0.5f)));
    };
    EXPECT_THAT(centre->LocalPosition(), near(Vec3(0)));
    EXPECT_THAT(corner->LocalPosition(), near(Vec3(size / 2.f, 0)));
    EXPECT_THAT(lost->LocalPosition(), near(Vec3(size * -2.5f, 0)));

    const Vec3 middle = WorldAtViewport({0.5f, 0.5f});
    // The marker gets a pivot with the same offset as the arrow's. It is not lifted, so the
    // difference lies in the target and not in the pivot.
    centre->SetPivot(std::make_shared<RaisedPivot>(middle));
    const Handle<LiftedTarget> arrow =
        SceneObject::Create("Arrow", &context->WorldCanvas()->Owner())->AddComponent<LiftedTarget>();
    arrow->pivot = std::make_shared<RaisedPivot>(middle);
    attach->AddTarget(*arrow);
    // The marker's pivot was changed after it was added, so a new round of placing is needed.
    attach->LateUpdate();
    EXPECT_THAT(arrow->LocalPosition(), near(Vec3(0, 30, 0))) << "an arrow rises over the open tooltip";
    EXPECT_THAT(centre->LocalPosition(), near(Vec3(0))) << "a marker does not";
}

TEST_F(WorldPieces, PointsOfTheWorldAndOfTheScreenHaveTheirPlacesOnTheCanvas) {
    const Vec2 size = CanvasSize();
    const auto near = [](Vec3 expected) {
        return testing::AllOf(testing::Field(&Vec3::x, testing::FloatNear(expected.x, 0.5f)),
                              testing::Field(&Vec3::y, testing::FloatNear(expected.y, 0.5f)),
                              testing::Field(&Vec3::z, testing::FloatEq(0)));
    };
    EXPECT_THAT(AdventureUtils::GetScreenPositionInWorldCanvas(*context, WorldAtViewport({1, 1})),
                near(Vec3(size / 2.f, 0)));
    // A quarter of the way across is (0.25 - 0.5) of the width from the centre, that is -size.x /
    // 4.
    EXPECT_THAT(AdventureUtils::GetScreenPositionInWorldCanvas(*context, WorldAtViewport({0.25f, 0.5f})),
                near(Vec3(-size.x / 4, 0, 0)));
    const Vec2 screen = GetScreen().Size();
    // Screen points count from the lower left corner, so the full height at x = 0 is the top left.
    EXPECT_THAT(AdventureUtils::GetPositionInWorldCanvas(*context, Vec3(0, screen.y, 0)),
                near(Vec3(-size.x / 2, size.y / 2, 0)))
        << "the top left corner of the screen; the canvas counts from its centre";
    EXPECT_THAT(AdventureUtils::GetCenterScreenPositionInWorldCanvas(*context), near(Vec3(0)));
    EXPECT_THAT(AdventureUtils::GetLastInputPositionInWorldCanvas(*context), near(Vec3(0)))
        << "with no input yet, the middle";
}

TEST_F(WorldPieces, ATooltipStaysWholeClearOfTheMainScreensPanels) {
    const Handle<TooltipWorldAttachTarget> tip = Create("Tip", std::make_shared<UIComponentModel>(UiContext{&*context}))
                                                     ->GetComponent<TooltipWorldAttachTarget>();
    ASSERT_TRUE(tip);
    // A canvas of 1000 by 2000, measured from its centre: the free part runs from -490 to 480 across and from -760
    // to 850 up, and the tooltip hangs above its pivot.
    const Vec2 canvas{1000, 2000};
    // Whole inside the free part, the pivot may lie from -490 + 100 = -390 to 480 - 100 = 380
    // across and from -760 to 850 - 100 = 750 up. At 790, 60 of the 100 units are below the top
    // panels, so the tooltip comes down; at 820 only 30 are, so it stays. At 800 it is exactly
    // half, which still comes down.
    const struct {
        Vec3 seen, placed;
        const char* where;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, "in the middle it stays where its pivot is seen"},
        {{0, 790, 0}, {0, 750, 0}, "near the top panels it comes down below them"},
        {{0, 900, 0}, {0, 900, 0}, "under the top panels it stays with what it stands for"},
        {{0, 820, 0}, {0, 820, 0}, "so it does with less than half of itself below them"},
        {{0, -990, 0}, {0, -760, 0}, "behind the buttons it rises above them"},
        {{-495, 10, 0}, {-390, 10, 0}, "at the left edge it comes in whole"},
        {{500, 800, 0}, {380, 750, 0}, "in the top right corner both"},
    };
    for (const auto& [seen, placed, where] : cases) {
        // Asked directly with a made-up canvas size, so the result does not depend on the real
        // screen.
        const Vec3 confined = tip->Confine(seen, canvas);
        EXPECT_FLOAT_EQ(confined.x, placed.x) << where;
        EXPECT_FLOAT_EQ(confined.y, placed.y) << where;
    }
}

TEST_F(WorldPieces, TargetsAreListedAsOftenAsAddedAndAGoneOneIsDroppedWithOneWarning) {
    const Handle<TransformWorldAttachTarget> twice = Pinned(Vec3(0));
    attach->AddTarget(*twice);
    // The same target is now listed twice, and one removal takes away one entry. Whoever adds a
    // target twice has to remove it twice.
    attach->AddTarget(*twice);
    attach->RemoveTarget(*twice);
    EXPECT_EQ(attach->TargetCount(), 1);
    attach->RemoveTarget(*twice);
    EXPECT_EQ(attach->TargetCount(), 0);

    const Handle<SceneObject> bare = SceneObject::Create("Bare", &context->WorldCanvas()->Owner());
    // Added as a bare component, without the helper that Pinned uses, so its destruction does not
    // take it off the list.
    const Handle<LiftedTarget> gone = bare->AddComponent<LiftedTarget>();
    attach->AddTarget(*gone);
    // A live target behind the gone one: the update has to get past the empty entry and keep this
    // one.
    attach->AddTarget(*Pinned(Vec3(0)));
    bare->Destroy();
    Step();
    // Clears what was logged before, so that only the updates below are counted.
    _log.ForgetWarningsAndInfos();
    attach->LateUpdate();
    // The first update warns and drops the entry; the second finds nothing to warn about.
    attach->LateUpdate();
    const auto& warnings = _log.Warnings();
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) {
                                        return line.find("Update world target 'null' error!") != std::string::npos;
                                    }),
              1);
    EXPECT_EQ(attach->TargetCount(), 1);
}

TEST_F(WorldPieces, ADestroyedObjectWithATriggerLeavesTheAttachmentOfTheRunningAdventure) {
    AdventureManager manager(fixture.state, fixture.config, &*_rig, nullptr, fixture.observer, "city_test");
    Await(manager.InitializeAsync());
    // The fixture has no land to load, which logs this one error. The manager still goes on and
    // has a world canvas.
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Not found AdventureMap"))) << "no land";
    const Handle<Canvas> canvas = manager.Context().WorldCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Space(), CanvasSpace::Camera);
    WorldAttachSystem& system = *manager.Context().WorldAttachSystem();

    const Handle<SceneObject> object = SceneObject::Create("Flying", &canvas->Owner());
    // The helper's target leaves the list when its object is destroyed. The test calls no
    // LateUpdate here, unlike for the bare target above.
    system.AddTarget(*WorldAttackUtils::AttachTransformWorldAttachTarget(*object));
    EXPECT_EQ(system.TargetCount(), 1);
    object->Destroy();
    Step();
    EXPECT_EQ(system.TargetCount(), 0);

    const auto model = std::make_shared<WorldTooltipModel>(manager.Context(), nullptr);
    const Handle<WorldTooltip> tooltip = Await(Ui().CreateUiAsync<WorldTooltip>(
        {.PrefabKey = WorldUiKey("PlainTooltip"), .Model = model, .Parent = &canvas->Owner()}));
    system.AddTarget(*tooltip->GetComponent<WorldAttachTarget>());
    // Closing without a hide skips the hide steps, so it has to take the target off the list
    // itself, and before the call returns.
    tooltip->CloseUI();
    EXPECT_EQ(system.TargetCount(), 0) << "closed without a hide";

    manager.Release();
    Step();
    // The handle turns empty once its canvas is destroyed, which shows that the release took the
    // canvas along.
    EXPECT_FALSE(canvas);
}

} // namespace
} // namespace ember::adventure::test
