/*
 * Draws sprites as meshes in two ways. One renderer takes a shared mesh and a material from its
 * asset when created, then refreshes its properties only when its owner turns or changes scale.
 * The other owns a quad, which it rebuilds at once when a setter changes the layout or sprite, and
 * in the late update for a new colour.
 */
#include "city/view/sprites/SpriteRenderers.h"

#include "base/Numeric.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/Random.h"

namespace ember::city {

void CustomSpriteRenderer::OnCreated() {
    for (int i = 0; i < 4; ++i)
        _random[i] = Random::Value() * 100;
    if (!_spriteInfo || !(_sharedMesh = _spriteInfo->GetMesh()))
        return;

    SetMaterial(_spriteInfo->GetMaterial(_useRandomOffset, _maskInteraction, _sourceMaterial));
    SetMesh(_sharedMesh);
    // The random vector goes into a copy, since the shared mesh serves other renderers too.
    // SetupMaterialPropertyBlock tells the cases apart by the mesh that is set, so it must run
    // afterwards.
    if (_useRandomOffset && _spriteInfo->IsSupportDynamicBatching(true)) {
        const auto randomized = std::make_shared<Mesh>(*_sharedMesh);
        randomized->Edit().uvs[2].assign(_sharedMesh->Data().positions.size(), _random);
        SetMesh(randomized);
    }
    SetupMaterialPropertyBlock();
}

void CustomSpriteRenderer::OnLateUpdate() {
    // Compares with the values last applied, not the last frame's, so slow turns add up until they
    // pass about 0.16 degrees.
    const bool unchanged =
        glm::dot(Owner().Rotation(), _rotation) > 0.999999f && SquaredLength(Owner().WorldScale() - _scale) < 1e-10f;
    if (!unchanged && _sharedMesh)
        SetupMaterialPropertyBlock();
}

void CustomSpriteRenderer::OnDestroy() {
    _sharedMesh.reset();
    SetMesh(nullptr);
    SetMaterial(nullptr);
    Properties().Clear();
}

void CustomSpriteRenderer::SetupMaterialPropertyBlock() {
    _rotation = Owner().Rotation();
    _scale = Owner().WorldScale();
    // In the first case the material is from the asset's own pool and already has the texture.
    if (_useRandomOffset && GetMesh() == _sharedMesh)
        Properties().SetVector("_RandomOffset", _random);
    else
        Properties().SetTexture("_MainTex", _spriteInfo->GetTexture());
    // Leaves out the position, so moving the owner needs no refresh.
    Properties().SetMatrix("_OffsetTransform", ComposeMatrix({}, _rotation, _scale));
}

namespace {

constexpr float LeastSquaredChange = 1e-10f;

// As a vertex of eight bits a channel holds it.
Color Tint(const Color& color) {
    // 0.5 becomes 127.5, rounds to the even 128 and ends as about 0.502.
    const auto channel = [](float value) { return RoundHalfToEven(Clamp01(value) * 255) / 255; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

} // namespace

bool SpriteImageRenderer::IsSame(Vec2 a, Vec2 b) {
    return SquaredLength(a - b) < LeastSquaredChange;
}

bool SpriteImageRenderer::IsSame(const Color& a, const Color& b) {
    const Vec4 change = a.ToVec4() - b.ToVec4();
    return glm::dot(change, change) < LeastSquaredChange;
}

void SpriteImageRenderer::RebuildMesh() {
    // Noted even without a sprite, or OnLateUpdate would rebuild in every frame after a colour
    // change.
    _lastColor = _color;
    // Made on demand, as a setter may run before OnCreated.
    if (!_ownMesh)
        SetMesh(_ownMesh = std::make_shared<Mesh>(Owner().Name() + "_mesh"));
    Properties().SetTexture("_MainTex", _sprite ? _sprite->GetTexture() : Texture::White());

    MeshData& data = _ownMesh->Edit();
    data.Clear();
    if (!_sprite)
        return;
    const Rect rect = FittedRect();
    const Color tint = Tint(_color);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        data.positions.emplace_back(rect.Min() + rect.Size() * corner, 0);
        data.uvs[0].emplace_back(corner, 0, 0);
        data.colors.push_back(tint);
    }
    data.indices = {0, 1, 2, 0, 2, 3};
}

// Needs a sprite. A square one in a box of 4 by 2 becomes 2 by 2: an anchor of 0.5 puts its x from
// -1 to 1 about the offset, an anchor of 0 from -2 to 0.
Rect SpriteImageRenderer::FittedRect() const {
    const auto aspectOf = [](Vec2 size) { return size.y == 0 ? 1 : size.x / size.y; };
    const float aspect = aspectOf(_sprite->Size());
    Vec2 fitted = _size;
    if (_preserveAspectRatio && aspectOf(_size) > aspect)
        fitted.x = aspect * _size.y;
    else if (_preserveAspectRatio && aspect != 0)
        fitted.y = _size.x / aspect;
    const Vec2 min = _offset - _size / 2.f + (_size - fitted) * _anchor;
    return Rect::FromCorners(min, min + fitted);
}

} // namespace ember::city
