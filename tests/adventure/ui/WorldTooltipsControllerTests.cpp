/*
 * Drives the tooltip controller and the attach system through simulated time, checking which
 * tooltip is open, where it stands and when it goes. A test builds a model, hands it to the
 * controller with a template key, a pivot and a target, then steps the clock, because the view is
 * made asynchronously and does not exist when the opening call returns. Results are read back from
 * the controller's records, from the children of the world canvas and from the model's destroyed
 * state. What a test does before its first step therefore meets a tooltip that is still being
 * made, and several cases rest on that.
 */
#include "adventure/entities/EntityPivot.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/ui/WorldUiFixture.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "foundation/GlobalEventManager.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct OtherTooltipModel final : WorldTooltipModel {
    using WorldTooltipModel::WorldTooltipModel;
};

class Tooltips : public WorldUiTest {
protected:
    Tooltips() {
        // The base constructor has already authored PlainTooltip, so these two keys are the ones
        // that can be opened; any other key has no template behind it.
        AuthorTooltip("OtherTooltip", "WorldTooltip");
        StartAdventure();
    }

    std::shared_ptr<WorldTooltipModel> Model(TooltipTapCallback tap = nullptr) {
        return std::make_shared<WorldTooltipModel>(*context, std::move(tap));
    }

    // Drops the controller's answer, so a test that checks whether a request was accepted calls
    // OpenTooltip itself.
    void OpenActive(const std::shared_ptr<WorldTooltipModel>& model, const Handle<TooltipTarget>& target,
                    std::string key = "PlainTooltip") {
        tooltips->OpenTooltip(model, std::move(key), Pivot(), target, false, false);
    }

    static std::shared_ptr<const city::IPivot> Pivot() {
        return std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0));
    }

    // The view of the model's tooltip, while it has one.
    Handle<WorldTooltip> ViewOf(const std::shared_ptr<WorldTooltipModel>& model) const {
        // Tooltip screens are direct children of the canvas, so one level is searched. Views are
        // matched by the address of their model, which tells apart two models with the same
        // settings; a null handle means the view is not made yet or is already gone.
        for (const auto& child : context->WorldCanvas()->Owner().Children())
            if (const Handle<WorldTooltip> view = child->GetComponent<WorldTooltip>();
                view && view->TooltipModel() == model.get())
                return view;
        return nullptr;
    }

    // The event is published directly, without pointer input, so the result does not depend on
    // what lies under a screen position.
    static void TapGround() { GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::World, nullptr, true}); }
};

TEST_F(Tooltips, ATooltipRisesAboveAControlBelowItAndIsNotSeenUnderAnyOther) {
    StepSeconds(3); // the camera has come in
    const auto model = Model();
    // The long duration is set before the timer is restarted, so that the tooltip cannot time out
    // while the cases below are measured.
    model->CloseAfterDuration = 100;
    model->ResetTimer();
    tooltips->OpenTooltip(model, "PlainTooltip",
                          std::make_shared<city::FallbackPivot>(city::PivotType::Top, WorldAtViewport({0.5f, 0.5f})),
                          NewTarget(), false, false);
    StepSeconds(1);
    ASSERT_TRUE(ViewOf(model));
    RectTransform& view = RectTransform::Of(ViewOf(model)->Owner());
    // Placement happens in LateUpdate; calling it by hand gives the resting position, with no
    // covered areas set, that the cases are compared with.
    attach->LateUpdate();
    const Vec2 atPivot = view.AnchoredPosition();
    const Rect taken = view.ScreenRect();
    enum class Seen { AtPivot, Raised, Not };
    const struct {
        std::vector<Rect> covered;
        Seen seen;
        const char* where;
    } cases[] = {
        {{{taken.x - 10, taken.y - 10, 20, 20}}, Seen::Raised, "a control over its lower left corner"},
        {{{taken.x + taken.width + 1, taken.y, 40, 40}}, Seen::AtPivot, "a control just clear of its right edge"},
        {{{taken.x, taken.y - 40, 40, 40}}, Seen::AtPivot, "a control that its lower edge just touches"},
        {{{taken.Center().x - 5, taken.y + taken.height - 10, 10, 40}}, Seen::Not, "a control over its top edge"},
        {{}, Seen::AtPivot, "no control"},
    };
    // One view goes through all the cases in turn, so a case that expects the pivot's position
    // also proves that the raising or hiding before it left nothing behind.
    for (const auto& [covered, seen, where] : cases) {
        _rig->SetCoveredScreenAreas(covered);
        attach->LateUpdate();
        const Vec2 placed = view.AnchoredPosition();
        const Rect now = view.ScreenRect();
        // A tooltip that must not be seen is expected to lie wholly off the screen; its exact
        // position is left unchecked.
        EXPECT_EQ(now.Overlaps({0, 0, GetScreen().Size().x, GetScreen().Size().y}), seen != Seen::Not) << where;
        if (seen == Seen::AtPivot)
            EXPECT_EQ(placed, atPivot) << where;
        if (seen == Seen::Raised) {
            EXPECT_EQ(placed.x, atPivot.x) << where;
            EXPECT_NEAR(now.y, covered[0].y + covered[0].height, 1) << where << ": it stands on the control";
        }
    }
}

TEST_F(Tooltips, ATapOnTheSameTargetRevealsItsTooltipAndKeepsTheFirstTimer) {
    const Handle<TooltipTarget> target = NewTarget();
    const auto first = Model();
    OpenActive(first, target);
    StepSeconds(1);
    ASSERT_TRUE(ViewOf(first));
    // Dimmed first, so that the full alpha expected below can only come from the second request.
    ViewOf(first)->Fade();

    OpenActive(Model(), target);
    StepSeconds(0.5f);
    EXPECT_EQ(Screens(), 1);
    EXPECT_EQ(tooltips->GetActiveTooltip(target), first);
    EXPECT_EQ(ViewOf(first)->GetCanvasGroup()->Alpha(), 1);

    // The clock now reads 1 + 0.5 + 2.5 = 4 s and reaches 6 s after the next step, so the end at 5
    // s falls between the two checks.
    StepSeconds(2.5f);
    EXPECT_TRUE(ViewOf(first)) << "4 s after the first model";
    StepSeconds(2);
    EXPECT_FALSE(tooltips->GetActiveTooltip(target));
    EXPECT_EQ(Screens(), 0) << "closed 5 s after the first model was built";
}

TEST_F(Tooltips, AnotherTargetReplacesTheActiveTooltipButARequestDuringACreationIsDropped) {
    const Handle<TooltipTarget> a = NewTarget("A");
    const Handle<TooltipTarget> b = NewTarget("B");
    const Handle<TooltipTarget> c = NewTarget("C");
    const auto forA = Model();
    OpenActive(forA, a);
    const auto forC = Model();
    // No step has passed since A's request, so its view is still being made. The refused model
    // must be destroyed at once, or a caller waiting on it would wait on.
    EXPECT_FALSE(tooltips->OpenTooltip(forC, "PlainTooltip", Pivot(), c, false, false));
    EXPECT_TRUE(tooltips->IsCreatingTooltip());
    EXPECT_TRUE(forC->IsDestroyed()) << "whoever waits for it is let go";
    StepSeconds(1);
    EXPECT_EQ(tooltips->GetActiveTooltip(c), nullptr) << "dropped while A's was being made";

    const auto forB = Model();
    OpenActive(forB, b);
    StepSeconds(1);
    EXPECT_EQ(tooltips->GetActiveTooltip(b), forB);
    EXPECT_FALSE(ViewOf(forA));
    EXPECT_EQ(Screens(), 1);
    EXPECT_TRUE(forA->IsDestroyed());
}

TEST_F(Tooltips, AnActiveTooltipClosedWhileBeingMadeIsShownAndClosedAtOnce) {
    const Handle<TooltipTarget> target = NewTarget();
    const auto model = Model();
    OpenActive(model, target);
    // The closing is not awaited, so that the next line sees the target's record cleared before
    // any time has passed.
    tooltips->CloseActiveTooltip().Forget();
    EXPECT_FALSE(tooltips->GetActiveTooltip(target));
    StepSeconds(1);
    EXPECT_FALSE(tooltips->GetActiveTooltip(target));
    EXPECT_EQ(Screens(), 0);
    EXPECT_TRUE(model->IsDestroyed());
}

TEST_F(Tooltips, ATapOnGroundClosesTheActiveTooltipOrDimsOneThatFades) {
    const Handle<TooltipTarget> target = NewTarget();
    const auto fading = Model();
    fading->Fade = true;
    OpenActive(fading, target);
    StepSeconds(1);
    TapGround();
    Step();
    ASSERT_TRUE(ViewOf(fading));
    EXPECT_EQ(ViewOf(fading)->GetCanvasGroup()->Alpha(), 0.5f);
    tooltips->ResetTooltip(target);
    EXPECT_EQ(ViewOf(fading)->GetCanvasGroup()->Alpha(), 1);

    const auto plain = Model();
    // Opening over another target also replaces the fading tooltip, which is why no screen at all
    // may be left at the end.
    OpenActive(plain, NewTarget("Other"));
    StepSeconds(1);
    TapGround();
    StepSeconds(1);
    EXPECT_EQ(Screens(), 0);
}

TEST_F(Tooltips, APermanentTooltipIsMadeOnceRefusesAnActiveOneAndGoesWithItsEntity) {
    const Handle<MapEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
    const Handle<ITooltipTarget> target(entity);
    const auto model = Model();
    const auto first = tooltips->OpenPermanentTooltip(model, "PlainTooltip", Pivot(), target);
    const auto secondModel = Model();
    // Asked for while the first is still being made, with another model and template: both callers
    // must get the same tooltip, and the spare model is destroyed.
    const auto second = tooltips->OpenPermanentTooltip(secondModel, "OtherTooltip", Pivot(), target);
    EXPECT_TRUE(tooltips->HasPermanentTooltip(target));
    EXPECT_EQ(Await(first), Await(second));
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(Screens(), 1);
    EXPECT_TRUE(secondModel->IsDestroyed());
    // The model passed here is the one on show, so the refusal must not destroy it as it does an
    // unused one.
    EXPECT_FALSE(tooltips->OpenTooltip(model, "PlainTooltip", Pivot(), target, true, false));
    EXPECT_FALSE(model->IsDestroyed()) << "asked for again, the open one stays";

    EXPECT_FALSE(tooltips->OpenTooltip(Model(), "OtherTooltip", Pivot(), target, false, false));
    StepSeconds(1);
    EXPECT_EQ(Screens(), 1);
    // With the active request refused, the lookup for this target answers with the permanent
    // tooltip's model.
    EXPECT_EQ(tooltips->GetActiveTooltip(target), model);

    // The record goes as soon as the event is published, while the screen is given a second to
    // leave.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, entity});
    EXPECT_FALSE(tooltips->HasPermanentTooltip(target));
    StepSeconds(1);
    EXPECT_EQ(Screens(), 0);

    const auto none = tooltips->RemovePermanentTooltip(target);
    // With nothing to remove, the task is already finished and yields false.
    EXPECT_FALSE(none.IsPending() || none.Result());
}

// An entity's pivot is offset by half the size of its open tooltip, active or permanent, and by nothing without one.
TEST_F(Tooltips, AnEntitysPivotIsOffsetByHalfItsOpenTooltip) {
    const Handle<MapEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
    const Handle<ITooltipTarget> target(entity);
    // Built once, before any tooltip exists, so each later change in its offset shows that it asks
    // the controller anew.
    const EntityPivot pivot(Handle<IEntity>(entity.Get()), Pivot(), tooltips.get());
    EXPECT_EQ(pivot.Offset(), Vec3(0));

    const auto active = Model();
    tooltips->OpenTooltip(active, "PlainTooltip", Pivot(), target, false, false);
    StepSeconds(1);
    ASSERT_EQ(tooltips->GetActiveTooltip(target), active);
    EXPECT_EQ(pivot.Offset(), Vec3(100, 50, 0)) << "half of its 200 by 100";
    Await(tooltips->CloseActiveTooltip());
    EXPECT_EQ(pivot.Offset(), Vec3(0));

    Await(tooltips->OpenPermanentTooltip(Model(), "PlainTooltip", Pivot(), target));
    EXPECT_EQ(pivot.Offset(), Vec3(100, 50, 0));
    Await(tooltips->RemovePermanentTooltip(target));
    EXPECT_EQ(pivot.Offset(), Vec3(0));
}

TEST_F(Tooltips, APressFromTheMapBeforeTheShowEndsRunsTheTapOnceWhenItDoes) {
    int taps = 0;
    const auto model = Model([&taps]() -> Task<> {
        ++taps;
        return {};
    });
    const Handle<TooltipTarget> target = NewTarget();
    OpenActive(model, target);
    // The press arrives before the view exists; the model has to hold it until the show ends, then
    // run the callback and clear the flag.
    model->SetTapped(true);
    EXPECT_EQ(taps, 0);
    StepSeconds(1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(model->Tapped());
    EXPECT_EQ(Screens(), 0) << "the press closed it";
}

TEST_F(Tooltips, ATemplateThatCannotBeMadeBlocksNoLaterTooltipAndItsWaitersGetNone) {
    const Handle<TooltipTarget> target = NewTarget();
    const auto broken = Model();
    OpenActive(broken, target, "NoSuchTooltip");
    // Unlike a second active request, a permanent one is not dropped while an active tooltip is
    // being made: its own template is tried too, hence the two errors.
    const auto permanent = tooltips->OpenPermanentTooltip(Model(), "NoSuchTooltip", Pivot(), NewTarget("Goal"));
    StepSeconds(1);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("NoSuchTooltip"), HasSubstr("NoSuchTooltip")));
    EXPECT_FALSE(tooltips->IsCreatingTooltip());
    EXPECT_FALSE(tooltips->GetActiveTooltip(target));
    EXPECT_FALSE(Await(permanent));
    EXPECT_TRUE(broken->IsDestroyed());

    const auto working = Model();
    // The same target is used again, so a record left by the failed creation would show here.
    OpenActive(working, target);
    StepSeconds(1);
    EXPECT_EQ(tooltips->GetActiveTooltip(target), working);
}

} // namespace
} // namespace ember::adventure::test
