#pragma once

#include "battle/BattleEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace ember::inline engine {
class Camera;
class Rigidbody;
class Template;
} // namespace ember::inline engine

namespace ember::battle {

class HeroCharacter;

// An authored place for a hero, relative to the field.
class FieldPosition {
public:
    Vec3 HeroPosition() const { return _heroPosition; }
    bool IsFront() const { return _isFront; }

private:
    Vec3 _heroPosition{};
    bool _isFront = false;
    DESCRIBE(FieldPosition, void, _heroPosition, _isFront);
};

class FieldSlotController;

// A square of ground where one hero may stand before the fight, with a marker that shows while it is free.
class FieldSlot {
public:
    FieldSlot(Vec3 position, bool isFront, const Template& slotView, float slotSize, Camera& camera);
    FieldSlot(const FieldSlot&) = delete;
    ~FieldSlot() { Dispose(); }

    Vec3 Position() const { return _position; }
    bool IsFront() const { return _isFront; }
    float SlotSize() const { return _slotSize; }
    const Handle<HeroCharacter>& Hero() const { return _hero; }
    bool IsFree() const { return !_hero; }
    // Half-open on the ground: the right and far edges belong to the neighbours.
    bool Contains(Vec3 point) const;

    void SetHero(Handle<HeroCharacter> hero);
    void Dispose();

private:
    Vec3 _position;
    bool _isFront;
    float _slotSize;
    Handle<HeroCharacter> _hero;
    Handle<SceneObject> _view;
    Handle<FieldSlotController> _controller;
};

// The field scene's one set of places: the heroes' slots in their order, the enemies' positions and the camera that
// every pointer ray of the field starts from. Field positions are offsets from the field object, which is not turned.
class BattleFieldStructure final : public Component {
public:
    const Handle<Camera>& GetCamera() const { return _camera; }
    int EnemyPositionCount() const { return static_cast<int>(_enemyPositions.size()); }

    void Initialize();
    // Of that row if it can, else of either; null with an error when every slot is taken.
    FieldSlot* GetFreeSlot(bool front) const;
    std::vector<FieldSlot*> GetFreeSlots() const;
    // Null with an error when no slot holds that hero.
    FieldSlot* GetSlotWith(const HeroData& hero) const;
    bool IsHeroSelected(const HeroData& hero) const;
    std::vector<Handle<HeroCharacter>> GetSelectedHeroes() const;
    const std::vector<std::unique_ptr<FieldSlot>>& Slots() const { return _slots; }
    // Throws for an index that the field does not have.
    Vec3 GetEnemySlotPositionByIndex(int index) const;
    Vec3 FieldPositionToWorldPosition(Vec3 position) const;
    void ClearSlots();
    // Swaps the dropped hero with whoever stands on the slot under it, or puts it back.
    void OnDragComplete(HeroCharacter& hero);

private:
    void OnDestroy() override { ClearSlots(); }

    Handle<Camera> _camera;
    std::vector<FieldPosition> _heroPositions;
    std::vector<Vec3> _enemyPositions;
    const Template* _slotView = nullptr;
    float _slotSize = 7;
    DESCRIBE(BattleFieldStructure, Component, _camera, _heroPositions, _enemyPositions, _slotView, _slotSize);

    std::vector<std::unique_ptr<FieldSlot>> _slots;
};

// Turns a tap on a free slot's marker into a request for a hero there.
class FieldSlotController final : public Component {
public:
    void Initialize(Camera& camera, FieldSlot& slot);
    // The slot goes at once; its marker at the frame's end.
    void Release() { _fieldSlot = nullptr; }

private:
    void OnUpdate() override;

    Vec3 _startInputPosition{};
    bool _canBeTap = false;
    int _treshold = 10;
    DESCRIBE(FieldSlotController, Component, _treshold);

    FieldSlot* _fieldSlot = nullptr;
    Handle<Camera> _camera;
    LayerMask _groundLayerMask = Layer::BattleGround;
};

// Lets the player drag a placed hero over the ground, until the fight starts.
class HeroDragComponent final : public Component {
public:
    using DragComplete = Delegate<void(HeroCharacter&)>;
    void Initialize(Camera& camera, DragComplete onDragComplete);

private:
    void OnUpdate() override;
    std::optional<Vec3> GroundPoint(float maxDistance) const;

    Handle<Camera> _camera;
    LayerMask _heroLayerMask = Layer::BattleHero;
    LayerMask _groundLayerMask = Layer::BattleGround;
    bool _isDrag = false;
    Vec3 _offset{};
    DragComplete _onDragComplete;
    Handle<Rigidbody> _rigidBody;
};

} // namespace ember::battle
