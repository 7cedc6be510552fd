#include "adventure/ui/world/WorldAttachSystem.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "base/Log.h"
#include "city/view/CameraController.h"
#include "city/view/CameraUtils.h"
#include "engine/canvas/Canvas.h"
#include "foundation/SceneExtensions.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace ember::adventure {
namespace {

Vec3 AnchoredPosition(SceneObject& object) {
    return Vec3(RectTransform::Of(object).AnchoredPosition(), 0);
}

void SetAnchoredPosition(SceneObject& object, Vec3 position) {
    RectTransform::Of(object).SetAnchoredPosition(Vec2(position));
}

// Far off the canvas, where a piece with nothing to follow is not seen.
constexpr Vec2 NowhereViewport{-2, -2};

} // namespace

Rect WorldAttachTarget::TakenAt(Vec3 local) const {
    RectTransform& rect = RectTransform::Of(Piece());
    const Vec2 size = rect.Size();
    return {local.x - size.x * rect.Pivot().x, local.y - size.y * rect.Pivot().y, size.x, size.y};
}

ITooltip& TooltipWorldAttachTarget::Tooltip() const {
    // Left empty, it is the piece on its own object.
    return CheckedCast<ITooltip>(_tooltip ? *_tooltip : *GetComponent<UIComponent>());
}

SceneObject& TooltipWorldAttachTarget::Piece() const {
    return (_tooltip ? *_tooltip : *GetComponent<UIComponent>()).Owner();
}

Vec3 TooltipWorldAttachTarget::WorldPosition() const {
    return Tooltip().WorldPosition();
}

void TooltipWorldAttachTarget::SetWorldPosition(Vec3 position) {
    Tooltip().SetWorldPosition(position);
}

Vec3 TooltipWorldAttachTarget::LocalPosition() const {
    return Tooltip().LocalPosition();
}

void TooltipWorldAttachTarget::SetLocalPosition(Vec3 position) {
    Tooltip().SetLocalPosition(position);
}

std::shared_ptr<const city::IPivot> TooltipWorldAttachTarget::Pivot() const {
    return Tooltip().Pivot();
}

Vec3 TooltipWorldAttachTarget::Confine(Vec3 local, Vec2 canvasSize) const {
    RectTransform& rect = RectTransform::Of(Piece());
    const Vec2 size = rect.Size();
    const Vec2 pivot = rect.Pivot();
    const Vec2 half = canvasSize * 0.5f;
    // The lowest and highest places of the tooltip's pivot that keep all of it in the free part of the canvas.
    const Vec2 low{-half.x + _screenMargins.x + size.x * pivot.x, -half.y + _screenMargins.w + size.y * pivot.y};
    const Vec2 high{half.x - _screenMargins.z - size.x * (1 - pivot.x),
                    half.y - _screenMargins.y - size.y * (1 - pivot.y)};
    // What it stands for rises up the screen from its pivot. Under the top panels but for less than half the
    // tooltip's height, that is hidden there, and its tooltip stays with it rather than come down alone below them.
    const float freeTop = half.y - _screenMargins.y;
    const bool hiddenAtTop = freeTop - local.y < size.y * (1 - pivot.y) / 2;
    // On a canvas too small for it, its left edge and its top stay in view, where it is read from.
    local.x = std::max(low.x, std::min(local.x, high.x));
    local.y = hiddenAtTop ? std::max(local.y, low.y) : std::min(high.y, std::max(local.y, low.y));
    return local;
}

Vec3 TransformWorldAttachTarget::WorldPosition() const {
    return Owner().Position();
}

void TransformWorldAttachTarget::SetWorldPosition(Vec3 position) {
    Owner().SetPosition(position);
}

Vec3 TransformWorldAttachTarget::LocalPosition() const {
    return AnchoredPosition(Owner());
}

void TransformWorldAttachTarget::SetLocalPosition(Vec3 position) {
    SetAnchoredPosition(Owner(), position);
}

void WorldAttachTargetDestroyTrigger::OnDestroy() {
    const Handle<WorldAttachTarget> target = GetComponent<WorldAttachTarget>();
    const AdventureManager* manager = AdventureManager::Instance();
    if (target && manager && manager->Context().WorldAttachSystem())
        manager->Context().WorldAttachSystem()->RemoveTarget(*target);
}

void WorldAttachSystem::AddTarget(WorldAttachTarget& target) {
    _targets.emplace_back(&target);
    FindCovered();
    Place(target, CanvasSize());
}

void WorldAttachSystem::RemoveTarget(const WorldAttachTarget& target) {
    const auto found = std::ranges::find_if(
        _targets, [&](const Handle<WorldAttachTarget>& listed) { return listed.Get() == &target; });
    if (found != _targets.end())
        _targets.erase(found);
}

void WorldAttachSystem::LateUpdate() {
    const Vec2 canvasSize = CanvasSize();
    FindCovered();
    std::vector<Handle<WorldAttachTarget>> failed;
    for (const Handle<WorldAttachTarget>& target : _targets) {
        try {
            Place(*target, canvasSize);
        } catch (const std::exception& error) {
            const std::string name = target ? target->Owner().Name() : "null";
            Log::Warning("Update world target '{}' error! {}", name, error.what());
            failed.push_back(target);
        }
    }
    for (const Handle<WorldAttachTarget>& target : failed) {
        const auto found = std::ranges::find(_targets, target);
        if (found != _targets.end())
            _targets.erase(found);
    }
}

Vec2 WorldAttachSystem::CanvasSize() const {
    const Handle<Canvas>& canvas = _context->WorldCanvas();
    return canvas ? RectTransform::Of(canvas->Owner()).Size() : Vec2(0);
}

void WorldAttachSystem::FindCovered() {
    _covered.clear();
    const city::CameraController* camera = _context->CameraController();
    if (!camera)
        return;
    // A unit less on every side, so that a piece laid against a control, as the margins lay a tooltip, is clear of it.
    constexpr float Touching = 1;
    for (const Rect& area : camera->CoveredScreenAreas()) {
        const Vec3 low = AdventureUtils::GetPositionInWorldCanvas(*_context, Vec3(area.Min(), 0));
        const Vec3 high = AdventureUtils::GetPositionInWorldCanvas(*_context, Vec3(area.Max(), 0));
        const Vec2 min = glm::min(Vec2(low), Vec2(high)) + Touching;
        const Vec2 max = glm::max(Vec2(low), Vec2(high)) - Touching;
        if (min.x < max.x && min.y < max.y)
            _covered.push_back(Rect::FromCorners(min, max));
    }
}

Vec3 WorldAttachSystem::KeepClear(const WorldAttachTarget& target, Vec3 local, Vec2 canvasSize) const {
    const auto under = [&](Vec3 at) -> const Rect* {
        const Rect taken = target.TakenAt(at);
        const auto found = std::ranges::find_if(_covered, [&](const Rect& covered) { return covered.Overlaps(taken); });
        return found == _covered.end() ? nullptr : &*found;
    };
    // A piece that rises above the buttons along the bottom stays whole and in view; anything else under a control is
    // not seen, as what it stands for is hidden there.
    for (int tries = 0; tries < 2; ++tries) {
        const Rect* covered = under(local);
        if (!covered)
            return local;
        if (!target.RisesAboveScreen() || covered->Center().y > 0)
            break;
        local.y += covered->Max().y - target.TakenAt(local).y;
        if (target.TakenAt(local).Max().y > canvasSize.y / 2)
            break;
    }
    return under(local) ? Vec3(canvasSize.x * (NowhereViewport.x - 0.5f), canvasSize.y * (NowhereViewport.y - 0.5f), 0)
                        : local;
}

void WorldAttachSystem::Place(WorldAttachTarget& target, Vec2 canvasSize) const {
    const std::shared_ptr<const city::IPivot> pivot = target.Pivot();
    Vec2 viewport = NowhereViewport;
    float offset = 0;
    if (pivot) {
        // The target's own place is read only when the pivot has none.
        const std::optional<Vec3> pivotWorld = pivot->TryGetWorldPosition();
        const Vec3 world = pivotWorld ? *pivotWorld : target.WorldPosition();
        viewport = Vec2(city::CameraUtils::GetViewportPosition(Required(_context->CameraController()), world));
        if (const auto* lifted = dynamic_cast<const city::IPivotOffset*>(pivot.get()))
            offset = lifted->Offset().y;
    }
    Vec3 local{canvasSize.x * (viewport.x - 0.5f), canvasSize.y * (viewport.y - 0.5f), 0};
    if (target.IsLiftedByPivotOffset())
        local.y += offset;
    if (viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1)
        local = target.Confine(local, canvasSize);
    if (target.KeepsClearOfScreen())
        local = KeepClear(target, local, canvasSize);
    target.SetLocalPosition(local);
}

Handle<TransformWorldAttachTarget> WorldAttackUtils::AttachTransformWorldAttachTarget(SceneObject& object) {
    const Handle<TransformWorldAttachTarget> target =
        GameObjectExtensions::GetOrAddComponent<TransformWorldAttachTarget>(object);
    GameObjectExtensions::GetOrAddComponent<WorldAttachTargetDestroyTrigger>(object);
    return target;
}

} // namespace ember::adventure
