#include "tutorial/ui/TutorialSteps.h"

#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/tween/CanvasTweens.h"
#include "engine/tween/Tweens.h"
#include "tutorial/ui/TutorUIBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ember::tutorial {
namespace {

constexpr float VeilSeconds = 1;
// Frames for the lifted targets' layout to settle before the hole is placed on the first of them.
constexpr int SettleFrames = 10;
constexpr float ArrowGrowSeconds = 0.3f;

Vec2 ScreenCenterOf(SceneObject& object) {
    return RectTransform::Of(object).ScreenRect().Center();
}

// The object's rectangle with whatever it draws beyond it, such as a caption under a button.
Rect ScreenBoundsOf(SceneObject& object) {
    Rect bounds = RectTransform::Of(object).ScreenRect();
    Vec2 min = bounds.Min(), max = bounds.Max();
    for (const Handle<Graphic>& graphic : object.GetComponentsInChildren<Graphic>()) {
        if (!graphic->IsEnabled())
            continue;
        const Rect drawn = RectTransform::Of(graphic->Owner()).ScreenRect();
        if (drawn.width <= 0 || drawn.height <= 0)
            continue;
        min = glm::min(min, drawn.Min());
        max = glm::max(max, drawn.Max());
    }
    return Rect::FromCorners(min, max);
}

} // namespace

Task<> TutorialStepText::Enable(Handle<TutorUIBase> /*window*/) {
    co_return;
}

Task<> TutorStepMaskedBase::ShowMask(const Handle<SceneObject>& target, int sortingOrder) {
    return ShowMask(std::vector{target}, sortingOrder);
}

Task<> TutorStepMaskedBase::ShowMask(std::vector<Handle<SceneObject>> targets, int sortingOrder) {
    // A step hidden on the way lifts nothing more, or what it lifted would stay above every screen.
    const CancellationToken root = RoutineToken();
    const Handle<TutorStepMaskedBase> self = this;
    if (_image) {
        _image->SetMaterial(std::make_shared<Material>(Required(_image->GetMaterial())));
        _image->SetColor(Color(0, 0, 0, 0));
        SetRadius(1);
        // Only a veil with a hole stops taps: a step whose target never came must not trap the player.
        _image->SetHitTarget(true);
    }
    for (const Handle<SceneObject>& target : targets) {
        if (!target)
            throw CancelledError();
        const CancellationSource either = CancellationSource::Linked({root, target->DestroyToken()});
        co_await NextFrame(either.Token());
        if (!target || target->GetComponent<Canvas>())
            continue;
        const Handle<Canvas> lift = target->AddComponent<Canvas>();
        lift->SetOverrideSorting(true);
        lift->SetSortingOrder(sortingOrder + 1);
        self->_additionalCanvases.push_back(lift);
    }
    co_await DelayFrames(SettleFrames, root);

    _holeTargets = std::move(targets);
    PlaceHole();
    if (!_image)
        co_return;
    if (_tween)
        _tween->Kill();
    const Handle<Image> image = _image;
    _tween =
        Sequence(this)
            .Append(TweenValue<float>(this, 1, _radius, VeilSeconds, [self](float radius) { self->SetRadius(radius); }))
            .Join(TweenColor(image, _blackVeilColor, VeilSeconds));
}

void TutorStepMaskedBase::PlaceHole() {
    const Vec2 screen = GetScreen().Size();
    // Of several, the first that is still shown: a slot that has been filled hides its button.
    const auto shown = std::ranges::find_if(
        _holeTargets, [](const Handle<SceneObject>& target) { return target && target->IsActiveInHierarchy(); });
    if (shown == _holeTargets.end() || screen.x <= 0 || screen.y <= 0)
        return;
    const Rect bounds = ScreenBoundsOf(**shown);
    _center = bounds.Center() / screen;
    _extent = bounds.Size() / 2.0f / screen.y;
    if (_image && _image->GetMaterial()) {
        _image->GetMaterial()->SetVector("_Center", {_center, 0, 0});
        _image->GetMaterial()->SetVector("_Extent", {_extent, 0, 0});
    }
}

void TutorStepMaskedBase::OnUpdate() {
    // A window that slides in, or a screen that turns, moves the target after the hole was placed.
    PlaceHole();
}

void TutorStepMaskedBase::SetRadius(float radius) {
    if (_image && _image->GetMaterial())
        _image->GetMaterial()->SetFloat("_Radius", radius);
}

void TutorStepMaskedBase::Disable() {
    _holeTargets.clear();
    if (_image)
        _image->SetHitTarget(false);
    // Nothing else is added to a target, so a canvas's going is all it takes to put one back.
    for (const Handle<Canvas>& canvas : std::exchange(_additionalCanvases, {}))
        if (canvas)
            canvas->DestroyComponent();
}

void TutorStepMaskedBase::OnDisable() {
    if (const std::optional<Sequence> tween = std::exchange(_tween, std::nullopt))
        tween->Kill();
}

Task<> TutorialStepMaskedPointerBase::ShowPointer(Handle<SceneObject> target, float delay) {
    const Handle<TutorialStepMaskedPointerBase> self = this;
    if (delay > 0) {
        _cancellationSource.emplace();
        const CancellationToken token = _cancellationSource->Token();
        // Whole milliseconds, halves to even.
        co_await Delay(static_cast<float>(std::nearbyint(delay * 1000)) / 1000, token);
        self->_cancellationSource.reset();
    }
    if (!_arrowTemplate || !target)
        co_return;
    if (_arrow)
        _arrow->Destroy();
    _arrow = _arrowTemplate->Instantiate(&Owner());
    _arrowTarget = target;
    // Above the targets that the veil lifts: an arrow turned to point across its target would lie under it.
    if (const Handle<TutorUIBase> window = Owner().GetComponentInParent<TutorUIBase>()) {
        const Handle<Canvas> above = _arrow->AddComponent<Canvas>();
        above->SetOverrideSorting(true);
        above->SetSortingOrder(window->SortingOrder() + 2);
    }
    RectTransform::Of(*_arrow).SetAnchors(Anchors::At(Vec2(0.5f)));
    PlaceArrow();
    _arrow->SetLocalRotation(AngleAxis(_arrowRotation, Axis::Forward));
    if (const Handle<TutorialArrow> motion = _arrow->GetComponent<TutorialArrow>())
        motion->Show();
}

void TutorialStepMaskedPointerBase::PlaceArrow() {
    if (!_arrow || !_arrowTarget)
        return;
    RectTransform& window = RectTransform::Of(Owner());
    const std::optional<Vec2> point = window.ScreenToLocal(ScreenCenterOf(*_arrowTarget));
    // The window's own point is its middle, as is the arrow's anchor.
    const Vec2 middle = window.GetRect().Center();
    RectTransform::Of(*_arrow).SetAnchoredPosition((point ? *point - middle : Vec2(0)) + Vec2(_arrowShift));
}

void TutorialStepMaskedPointerBase::OnUpdate() {
    TutorStepMaskedBase::OnUpdate();
    PlaceArrow();
}

void TutorialStepMaskedPointerBase::Disable() {
    TutorStepMaskedBase::Disable();
    _arrowTarget = {};
    if (const Handle<SceneObject> arrow = std::exchange(_arrow, {}))
        arrow->Destroy();
    if (const std::optional<CancellationSource> pending = std::exchange(_cancellationSource, std::nullopt))
        pending->Cancel();
}

void TutorialArrow::Show() {
    _hiding = false;
    const Handle<SceneObject> body = _body ? _body : Handle<SceneObject>(&Owner());
    body->SetLocalScale(Vec3(0.01f));
    TweenScale(body, Vec3(1), ArrowGrowSeconds).SetEase(Ease::OutBack);
}

void TutorialArrow::Hide() {
    if (_hiding)
        return;
    _hiding = true;
    const Handle<SceneObject> body = _body ? _body : Handle<SceneObject>(&Owner());
    const Handle<SceneObject> owner = &Owner();
    TweenScale(body, Vec3(0.01f), ArrowGrowSeconds).SetEase(Ease::InBack).OnComplete([owner] {
        if (owner)
            owner->Destroy();
    });
}

void TutorialArrow::OnEnable() {
    _bobStart = Time().Now();
}

void TutorialArrow::OnUpdate() {
    if (!_body || _bobSeconds <= 0)
        return;
    // Back and forth along the way it points, which is down before the object's rotation.
    const double phase = std::fmod(Time().Now() - _bobStart, double(_bobSeconds)) / _bobSeconds;
    const float offset = _bobDistance * 0.5f * (1 - static_cast<float>(std::cos(phase * 2 * std::numbers::pi)));
    RectTransform::Of(*_body).SetAnchoredPosition({0, offset});
}

} // namespace ember::tutorial
