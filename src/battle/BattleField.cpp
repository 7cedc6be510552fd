/*
 * Sets up the squares where heroes stand before the fight and turns the pointer into taps on free
 * squares and drags of placed heroes. `BattleFieldStructure::Initialize` must run first, as it
 * builds the slots that lookups, taps and drops work on. A tap leaves as a
 * `RequestSelectToSlotEvent`, while a finished drag goes to the callback given to
 * `HeroDragComponent`. The slots' hero handles are the record of who stands where, so a move
 * changes both the handle and the hero's position.
 */
#include "battle/BattleField.h"

#include "base/Log.h"
#include "battle/CharacterBase.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace ember::battle {
namespace {

constexpr float RayLength = 500;
constexpr float GrabRayLength = 100;

Ray PointerRay(const Camera& camera) {
    return camera.ScreenPointToRay(GetInput().PointerPosition());
}

// A press that begins on a screen belongs to the screen.
bool PointerOverInterface() {
    // With no session started there is no screen that could block the press, and the UI manager is
    // not asked for.
    return session::GameSession::Started() && session::GameSession::GetUiManager().IsInputBlockedByUi();
}

} // namespace

// The controller on the marker keeps the address of this slot, so a slot must not move in memory
// while its marker lives; that is why the field holds slots by `unique_ptr`.
FieldSlot::FieldSlot(Vec3 position, bool isFront, const Template& slotView, float slotSize, Camera& camera)
    : _position(position), _isFront(isFront), _slotSize(slotSize) {
    _view = slotView.Instantiate();
    _view->SetPosition(position);
    _view->SetRotation({});
    _controller = _view->AddComponent<FieldSlotController>();
    _controller->Initialize(camera, *this);
}

// Height is ignored. With size 7 at x = 0 the square runs from -3.5 up to, but not including, 3.5,
// so a point at 3.5 falls to a neighbour centred on 7.
bool FieldSlot::Contains(Vec3 point) const {
    const float half = _slotSize / 2;
    return point.x >= _position.x - half && point.x < _position.x + half && point.z >= _position.z - half &&
           point.z < _position.z + half;
}

void FieldSlot::SetHero(Handle<HeroCharacter> hero) {
    _hero = std::move(hero);
    if (_view)
        _view->SetActive(!_hero);
}

// Runs from `ClearSlots` and again from the destructor, hence the checks. The controller lets go
// of the slot before the marker is destroyed, because it could still update in the same frame with
// the address of a slot that is gone.
void FieldSlot::Dispose() {
    _hero = nullptr;
    if (_controller)
        _controller->Release();
    if (_view)
        _view->Destroy();
    _view = nullptr;
}

// Slots keep the order of `_heroPositions`, and the lookups below depend on it. Calling this again
// drops the old slots together with the heroes they held.
void BattleFieldStructure::Initialize() {
    _slots.clear();
    for (const FieldPosition& place : _heroPositions) {
        _slots.push_back(std::make_unique<FieldSlot>(FieldPositionToWorldPosition(place.HeroPosition()),
                                                     place.IsFront(), Required(_slotView), _slotSize,
                                                     Required(_camera.Get())));
    }
}

// Two passes: if a front slot is asked for and only back slots are free, the second pass returns
// the first of those.
FieldSlot* BattleFieldStructure::GetFreeSlot(bool front) const {
    for (const auto& slot : _slots) {
        if (slot->IsFree() && slot->IsFront() == front)
            return slot.get();
    }
    for (const auto& slot : _slots) {
        if (slot->IsFree())
            return slot.get();
    }
    Log::Error("No free slots on field");
    return nullptr;
}

std::vector<FieldSlot*> BattleFieldStructure::GetFreeSlots() const {
    std::vector<FieldSlot*> free;
    for (const auto& slot : _slots) {
        if (slot->IsFree())
            free.push_back(slot.get());
    }
    return free;
}

// Compares addresses, not contents: two heroes of equal class and level stay distinct, and a copy
// of the data finds nothing.
FieldSlot* BattleFieldStructure::GetSlotWith(const HeroData& hero) const {
    for (const auto& slot : _slots) {
        if (slot->Hero() && slot->Hero()->Data() == &hero)
            return slot.get();
    }
    Log::Error("No slots on field with hero == {} at level {}", EnumName(hero.Class), hero.Level);
    return nullptr;
}

// The same test as `GetSlotWith`, but an absent hero is an ordinary answer here and logs no error.
bool BattleFieldStructure::IsHeroSelected(const HeroData& hero) const {
    return std::ranges::any_of(_slots, [&](const auto& slot) { return slot->Hero() && slot->Hero()->Data() == &hero; });
}

std::vector<Handle<HeroCharacter>> BattleFieldStructure::GetSelectedHeroes() const {
    std::vector<Handle<HeroCharacter>> heroes;
    for (const auto& slot : _slots) {
        if (slot->Hero())
            heroes.push_back(slot->Hero());
    }
    return heroes;
}

Vec3 BattleFieldStructure::GetEnemySlotPositionByIndex(int index) const {
    return FieldPositionToWorldPosition(At(_enemyPositions, index));
}

Vec3 BattleFieldStructure::FieldPositionToWorldPosition(Vec3 position) const {
    return position + Owner().Position();
}

void BattleFieldStructure::ClearSlots() {
    for (const auto& slot : _slots)
        slot->Dispose();
    _slots.clear();
}

void BattleFieldStructure::OnDragComplete(HeroCharacter& hero) {
    const Vec3 at = hero.Position();
    FieldSlot* target = nullptr;
    FieldSlot* source = nullptr;
    for (const auto& slot : _slots) {
        if (!target && slot->Contains(at))
            target = slot.get();
        if (slot->Hero() == &hero)
            source = slot.get();
    }
    // A hero that no slot holds has no place to return to and stays where it was dropped.
    if (!source)
        return;
    if (target && target != source) {
        // Copied before `SetHero` overwrites the target's handle. If A goes from slot 1 to slot 2
        // where B stands, B ends up in slot 1; if slot 2 was free, the null handle frees slot 1
        // and its marker shows again.
        const Handle<HeroCharacter> previous = target->Hero();
        target->SetHero(&hero);
        hero.SetPosition(target->Position());
        source->SetHero(previous);
        if (previous)
            previous->SetPosition(source->Position());
        return;
    }
    hero.SetPosition(source->Position());
}

void FieldSlotController::Initialize(Camera& camera, FieldSlot& slot) {
    _camera = &camera;
    _fieldSlot = &slot;
}

// A tap is a press off the interface and a release that never strayed beyond `_treshold` in
// between. With 10, a press at (100, 100) that reaches (100, 111) is no tap, even if the pointer
// comes back before the release.
void FieldSlotController::OnUpdate() {
    if (!_fieldSlot || !_fieldSlot->IsFree() || !_camera)
        return;
    const Input& input = GetInput();
    const Vec3 pointer(input.PointerPosition(), 0);
    if (input.PointerWentDown()) {
        _startInputPosition = pointer;
        _canBeTap = !PointerOverInterface();
    } else if (glm::distance(pointer, _startInputPosition) > static_cast<float>(_treshold)) {
        _canBeTap = false;
    }
    if (!input.PointerWentUp() || !_canBeTap)
        return;
    _canBeTap = false;
    // The ray looks for the ground, not the marker, so a controller answers only when the point
    // lies in its own square.
    const auto hit = Physics::Raycast(PointerRay(*_camera), RayLength, _groundLayerMask);
    if (hit && _fieldSlot->Contains(hit->point))
        GlobalEventManager::Publish(RequestSelectToSlotEvent{_fieldSlot});
}

void HeroDragComponent::Initialize(Camera& camera, DragComplete onDragComplete) {
    _camera = &camera;
    _onDragComplete = std::move(onDragComplete);
    _rigidBody = GetComponent<Rigidbody>();
}

std::optional<Vec3> HeroDragComponent::GroundPoint(float maxDistance) const {
    const auto hit = Physics::Raycast(PointerRay(*_camera), maxDistance, _groundLayerMask);
    return hit ? std::optional(hit->point) : std::nullopt;
}

void HeroDragComponent::OnUpdate() {
    if (!_camera)
        return;
    const Input& input = GetInput();
    const Handle<HeroCharacter> hero = GetComponent<HeroCharacter>();
    if (!_isDrag) {
        if (!input.PointerWentDown() || PointerOverInterface())
            return;
        const auto hit = Physics::Raycast(PointerRay(*_camera), RayLength, _heroLayerMask);
        // Each hero's component casts its own ray on a press, and only the one whose collider was
        // hit starts to drag.
        if (!hit || !hit->collider || hit->collider->GetComponent<HeroDragComponent>() != this)
            return;
        // The offset keeps the hero from jumping to the pointer. Ground at (2, 0, 3) under a hero
        // at (1, 0, 3) gives (1, 0, 0); when the ground point moves to (6, 0, 3), the hero goes to
        // (5, 0, 3).
        _isDrag = true;
        // Ground under every hero is the field's promise; without it the offset is from the origin.
        _offset = GroundPoint(GrabRayLength).value_or(Vec3{}) - hero->Position();
        return;
    }
    // While the pointer is off the ground, the hero waits at its last place.
    if (const auto ground = GroundPoint(RayLength))
        hero->SetPosition(*ground - _offset);
    // A pointer no longer held ends the drag too, so a hero does not stay attached when no release
    // was reported.
    if (input.PointerWentUp() || !input.IsPointerHeld()) {
        _offset = {};
        _isDrag = false;
        if (_onDragComplete)
            _onDragComplete(*hero);
    }
}

} // namespace ember::battle
