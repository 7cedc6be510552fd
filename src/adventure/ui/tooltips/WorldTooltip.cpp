/*
 * Gives a tooltip view its position, its animations and its one path for taps. A press from the
 * map sets the model's flag, which raises `OnTapped`; the view clears the flag and runs
 * OnTooltipTap, just as a button does. The view listens to that event only from the end of
 * ShowCompletion until it hides or is disabled, so an earlier press is read from the flag instead.
 * The model can be gone after any wait, which is why it is looked up again each time.
 */
#include "adventure/ui/tooltips/WorldTooltip.h"

#include "adventure/AdventureContext.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "engine/canvas/Canvas.h"
#include "engine/tween/Tweens.h"
#include "foundation/SceneExtensions.h"
#include "foundation/TimeHelper.h"

namespace ember::adventure {
namespace {

constexpr float GrowSeconds = 0.23f;
constexpr float ShrinkSeconds = 0.25f;
constexpr float FadedAlpha = 0.5f;

// Ends with the sequence; killed, and cancelled, with the token.
Task<> Play(Sequence sequence, ember::CancellationToken token) {
    // The registration lasts as long as this coroutine, so a cancellation that comes after the end
    // no longer touches the sequence.
    const CancellationRegistration kill = token.Register([sequence] { sequence.Kill(); });
    co_await sequence.Wait(token);
    // Should the wait return normally for a killed sequence, this still reports the cancellation
    // to the caller.
    token.ThrowIfCancellationRequested();
}

} // namespace

WorldTooltipModel::WorldTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback)
    : UIComponentModel(UiContext{&context}), TapCallback(std::move(tapCallback)) {
    // A model made at second 1000 with the default duration of 5 closes from second 1005. Changing
    // `CloseAfterDuration` later has no effect until the timer is reset.
    ResetTimer();
}

// The event is raised only on the change from false to true. The flag is stored before the event,
// because HandleTapped clears it from within and its false must be the value that remains.
void WorldTooltipModel::SetTapped(bool tapped) {
    const bool pressed = tapped && !_tapped;
    _tapped = tapped;
    if (pressed)
        OnTapped();
}

void WorldTooltipModel::ResetTimer() {
    CloseAfter = TimeHelper::NowTotalSeconds() + CloseAfterDuration;
}

void WorldTooltipModel::OnDestroy() {
    // Drops the function that refers to the view; whoever reads `Size` must test it before
    // calling.
    Size = nullptr;
}

std::shared_ptr<const city::IPivot> WorldTooltip::Pivot() const {
    const WorldTooltipModel* model = TooltipModel();
    return model ? model->Pivot : nullptr;
}

Vec3 WorldTooltip::WorldPosition() const {
    return Owner().Position();
}

void WorldTooltip::SetWorldPosition(Vec3 position) {
    Owner().SetPosition(position);
}

// Local means the anchored position within the parent, which is flat: z reads as 0 here and is
// dropped by the setter.
Vec3 WorldTooltip::LocalPosition() const {
    return Vec3(GetRectTransform().AnchoredPosition(), 0);
}

void WorldTooltip::SetLocalPosition(Vec3 position) {
    GetRectTransform().SetAnchoredPosition(Vec2(position));
}

void WorldTooltip::Fade() {
    SetAlpha(FadedAlpha);
}

void WorldTooltip::Reveal() {
    SetAlpha(1);
}

void WorldTooltip::SetAlpha(float alpha) {
    // The group is added on first use, so a prefab need not carry one.
    GameObjectExtensions::GetOrAddComponent<CanvasGroup>(Owner())->SetAlpha(alpha);
}

void WorldTooltip::OnTooltipTap() {
    // The callback is started but not waited for, so the closing below does not depend on how long
    // it takes or how it ends.
    if (const WorldTooltipModel* model = TooltipModel(); model && model->TapCallback)
        model->TapCallback().Forget();
    if (WorldTooltipsController* controller = TooltipsController())
        controller->CloseActiveTooltip().Forget();
}

WorldTooltipModel* WorldTooltip::TooltipModel() const {
    return dynamic_cast<WorldTooltipModel*>(ComponentModel());
}

WorldTooltipsController* WorldTooltip::TooltipsController() const {
    const WorldTooltipModel* model = TooltipModel();
    return model ? model->Context().TooltipsController() : nullptr;
}

void WorldTooltip::OnInitialize() {
    UIComponent::OnInitialize();
    if (WorldTooltipModel* model = TooltipModel()) {
        // Captures a handle instead of `this`, since the model can outlive the view; a view that
        // has gone measures zero.
        model->Size = [view = Handle<WorldTooltip>(this)] {
            return view ? Vec3(view->GetRectTransform().Size(), 0) : Vec3(0);
        };
    }
}

Task<> WorldTooltip::ShowInitiation(ember::CancellationToken token) {
    // Undoes the SetInteractable(false) of an earlier hide.
    SetInteractable(true);
    co_await UIComponent::ShowInitiation(token);
    // Anchored at the parent's centre, so that local positions are measured from there.
    GetRectTransform().SetAnchors(Anchors::At(Vec2(0.5f)));
}

Task<> WorldTooltip::ShowCompletion(ember::CancellationToken token) {
    co_await UIComponent::ShowCompletion(token);
    WorldTooltipModel* model = TooltipModel();
    if (!model) {
        HideAsync().Forget();
        co_return;
    }
    // `OnTapped` had no listener in this view until now, so a press during the making left only
    // the flag.
    if (model->Tapped()) {
        // Pressed from the map while it was being made.
        OnTooltipTap();
        // Looked up again, as the tap may have ended the model. Clearing the flag lets the next
        // press raise the event.
        if (WorldTooltipModel* still = TooltipModel())
            still->SetTapped(false);
        co_return;
    }
    // Subscribed before the growth, so a press during the animation already counts.
    model->OnTapped += Bind<&WorldTooltip::HandleTapped>(this);
    Reveal();
    co_await Grow(token);
}

Task<> WorldTooltip::HideInitiation(ember::CancellationToken token) {
    if (WorldTooltipModel* model = TooltipModel())
        model->OnTapped -= Bind<&WorldTooltip::HandleTapped>(this);
    SetInteractable(false);
    co_await Shrink(token);
    co_await UIComponent::HideInitiation(token);
}

Task<> WorldTooltip::Grow(ember::CancellationToken token) {
    const Handle<SceneObject> object = &Owner();
    // Starts at half size; the easing overshoots full size a little before settling on it.
    object->SetLocalScale(Vec3(0.5f, 0.5f, 1));
    const Sequence sequence(object);
    sequence.Insert(0, TweenScale(object, Vec3(1, 1, 1), GrowSeconds).SetEase(Ease::OutBack));
    co_await Play(sequence, token);
}

Task<> WorldTooltip::Shrink(ember::CancellationToken token) {
    const Handle<SceneObject> object = &Owner();
    const Sequence sequence(object);
    // Starts from the current scale, so hiding a view that is still growing does not make it jump.
    sequence.Insert(0, TweenScale(object, Vec3(0, 0, 1), ShrinkSeconds).SetEase(Ease::InBack));
    co_await Play(sequence, token);
}

// Also releases the event for a view that is disabled without being hidden.
void WorldTooltip::OnDisable() {
    if (WorldTooltipModel* model = TooltipModel())
        model->OnTapped -= Bind<&WorldTooltip::HandleTapped>(this);
}

void WorldTooltip::HandleTapped() {
    // Cleared before the tap, which may end the model; a flag left true would swallow the next
    // press.
    if (WorldTooltipModel* model = TooltipModel())
        model->SetTapped(false);
    OnTooltipTap();
}

} // namespace ember::adventure
