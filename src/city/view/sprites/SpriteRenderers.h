#pragma once

#include "city/view/sprites/CustomSpriteInfo.h"
#include "engine/render/Renderer.h"

namespace ember::city {

// Draws a `CustomSpriteInfo` with the material that it is given, and a random vector of its own by which a shader can
// vary equal decals. Its options are authored, and fixed once it has been created.
class CustomSpriteRenderer final : public MeshRenderer {
public:
    const CustomSpriteInfo* SpriteInfo() const { return _spriteInfo; }
    bool UseRandomOffset() const { return _useRandomOffset; }
    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }

private:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void SetupMaterialPropertyBlock();

    CustomSpriteInfo* _spriteInfo = nullptr;
    Material* _sourceMaterial = nullptr;
    bool _useRandomOffset = false;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    DESCRIBE(CustomSpriteRenderer, MeshRenderer, _spriteInfo, _sourceMaterial, _useRandomOffset, _maskInteraction);

    // Held even while a copy is shown, so that the asset keeps sharing it.
    std::shared_ptr<const Mesh> _sharedMesh;
    Vec4 _random;
    Quat _rotation;
    Vec3 _scale;
};

// Shows a sprite in the world as an image shows it on a canvas: fitted into a rectangle in the object's plane, and
// tinted.
class SpriteImageRenderer final : public MeshRenderer {
public:
    void SetSprite(const Sprite* sprite) { Change(_sprite, sprite); }
    // The rectangle's centre.
    void SetOffset(Vec2 offset) { Change(_offset, offset); }
    void SetSize(Vec2 size) { Change(_size, size); }
    void SetPreserveAspectRatio(bool preserve) { Change(_preserveAspectRatio, preserve); }
    // Where a picture that keeps its aspect sits in the rectangle.
    void SetAnchor(Vec2 anchor) { Change(_anchor, anchor); }
    // Shows after this frame's update.
    void SetColor(Color color) { _color = color; }

private:
    // A change too small to see, of a vector or a colour, is none.
    template <class T>
    void Change(T& field, T value) {
        if (!IsSame(field, value)) {
            field = value;
            RebuildMesh();
        }
    }
    static bool IsSame(bool a, bool b) { return a == b; }
    static bool IsSame(const Sprite* a, const Sprite* b) { return a == b; }
    static bool IsSame(Vec2 a, Vec2 b);
    static bool IsSame(const Color& a, const Color& b);

    void OnCreated() override { RebuildMesh(); }
    void OnLateUpdate() override {
        if (!IsSame(_lastColor, _color))
            RebuildMesh();
    }
    void RebuildMesh();
    Rect FittedRect() const;

    const Sprite* _sprite = nullptr;
    Vec2 _offset{0};
    Vec2 _size{1};
    Color _color = Color::White();
    bool _preserveAspectRatio = true;
    Vec2 _anchor{0.5f};
    DESCRIBE(SpriteImageRenderer, MeshRenderer, _sprite, _offset, _size, _color, _preserveAspectRatio, _anchor);

    std::shared_ptr<Mesh> _ownMesh;
    Color _lastColor;
};

} // namespace ember::city
