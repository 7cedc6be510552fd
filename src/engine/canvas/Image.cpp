/*
 * Builds the mesh of a rectangle that may have a sprite, rounded corners, a partial fill, a shadow
 * and a border. PopulateMesh settles the visible rectangle, then appends shadow, body and border
 * in that order, so that later layers draw over earlier ones. AddShape makes the plain-coloured
 * layers; where they are rounded, stroked or soft, CoverOf gives the area of the triangles and
 * BoxOf the outline drawn in it.
 */
#include "engine/canvas/Image.h"

#include "engine/render/Sprite.h"

namespace ember::inline engine {
namespace {

void AddSliced(CanvasMesh& mesh, const Rect& rect, const Sprite& sprite, Color color) {
    const Vec4 border = sprite.Border();
    const Vec2 low(border.x, border.y);
    const Vec2 high(border.z, border.w);
    // Borders too wide for the rectangle shrink until they meet: 10 and 10 in a width of 15 give
    // 0.75, so 7.5 each. The floor of 1 avoids a division by zero where there is no border.
    const Vec2 squeeze = glm::min(Vec2(1), rect.Size() / glm::max(low + high, Vec2(1)));
    const Vec2 points[] = {rect.Min(), rect.Min() + low * squeeze, rect.Max() - high * squeeze, rect.Max()};
    const Vec2 uvs[] = {Vec2(0), low / sprite.Size(), 1.f - high / sprite.Size(), Vec2(1)};
    const auto cell = [](const Vec2* lines, int x, int y) {
        return Rect::FromCorners({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            mesh.AddQuad(cell(points, x, y), cell(uvs, x, y), color);
    }
}

// Replaces the mesh's last quad with the sector of it that runs clockwise from the top.
void CutSector(CanvasMesh& mesh, float amount) {
    // The quad must be the last thing appended, as four vertices and six indices, with its low
    // corner first and the opposite one two places on. Its first index becomes that of the fan's
    // centre.
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size() - 4);
    const CanvasVertex low = mesh.vertices[centre];
    const CanvasVertex high = mesh.vertices[centre + 2];
    mesh.vertices.resize(centre);
    mesh.indices.resize(mesh.indices.size() - 6);

    const auto addVertex = [&](Vec2 fromCentre) {
        CanvasVertex& vertex = mesh.vertices.emplace_back(low);
        vertex.position = glm::mix(low.position, high.position, 0.5f + fromCentre * 0.5f);
        vertex.uv = glm::mix(low.uv, high.uv, 0.5f + fromCentre * 0.5f);
    };
    const auto addRim = [&](float turns) {
        const float angle = turns * 2 * Pi;
        const Vec2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the longer component puts the point on the square's edge: an eighth of a
        // turn gives (1, 1), the corner.
        addVertex(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    addVertex(Vec2(0));
    addRim(0);
    // Stops at the corners on the way, since a triangle spanning one would cut it off. An amount
    // of 0.5 goes through 0.125 and 0.375 to 0.5, which makes three triangles.
    for (float reached = 0, corner = 0.125f; reached < amount; corner += 0.25f) {
        reached = std::min(corner, amount);
        addRim(reached);
        const auto last = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
        mesh.indices.insert(mesh.indices.end(), {centre, last - 1, last});
    }
}

} // namespace

void Image::SetSprite(const Sprite* sprite) {
    _sprite = sprite;
    SetMeshDirty();
}

void Image::SetOverrideSprite(const Sprite* sprite) {
    _overrideSprite = sprite;
    SetMeshDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Clamp01(amount);
    if (std::exchange(_fillAmount, amount) != amount)
        SetMeshDirty();
}

void Image::PopulateMesh(CanvasMesh& mesh) {
    Rect rect = PictureRect();
    Vec2 shown(1);
    if (_fillMethod != FillMethod::Radial) {
        // An unsliced sprite is cropped, not squeezed: filled horizontally to 0.25, a width of 200
        // becomes 50, and AddBody ends the texture coordinates at 0.25.
        shown[_fillMethod == FillMethod::Horizontal ? Horizontal : Vertical] = std::min(_fillAmount, 1.f);
        rect = Rect::FromCorners(rect.Min(), rect.Min() + rect.Size() * shown);
    }
    // AddBody divides by the height, so an empty rectangle must not get past here.
    if (_fillAmount <= 0 || rect.width <= 0 || rect.height <= 0)
        return;

    if (_shadowColor.a > 0) {
        const Rect moved = Rect::FromCorners(rect.Min() + _shadowOffset, rect.Max() + _shadowOffset);
        AddShape(mesh, moved, Faded(_shadowColor), 0, _shadowBlur, OpaqueMiddle(rect));
    }
    AddBody(mesh, rect, shown);
    if (_borderWidth > 0)
        AddShape(mesh, rect, Faded(_borderColor), _borderWidth, 0);
}

Rect Image::PictureRect() {
    const Rect& rect = GetRect();
    const Sprite* sprite = DisplayedSprite();
    if (!sprite || !_preserveAspect || sprite->Border() != Vec4(0))
        return rect;
    const Vec2 scales = rect.Size() / sprite->Size();
    // The smaller scale makes the whole sprite fit: 50 by 50 in a rectangle of 200 by 100 has
    // scales 4 and 2, and becomes 100 by 100 in the centre.
    const Vec2 halfSize = sprite->Size() * std::min(scales.x, scales.y) * 0.5f;
    return Rect::FromCorners(rect.Center() - halfSize, rect.Center() + halfSize);
}

Color Image::Faded(Color color) const {
    return color.WithAlpha(color.a * GetColor().a);
}

// A side stays square because the box reaches out past the triangles there.
RoundedBox Image::BoxOf(const Rect& rect, float stroke, float softness) const {
    const float reach = _radius + stroke + softness + CanvasFringe;
    Edges beyond;
    switch (_rounded) {
    case RoundedSide::All: break;
    case RoundedSide::Top: beyond.bottom = -reach; break;
    case RoundedSide::Bottom: beyond.top = -reach; break;
    case RoundedSide::Left: beyond.right = -reach; break;
    case RoundedSide::Right: beyond.left = -reach; break;
    }
    return {beyond.Inset(rect), _radius, stroke, softness};
}

Rect Image::CoverOf(const Rect& rect, float softness) const {
    const float fringe = -(CanvasFringe + softness);
    // The side opposite the rounded one gets no margin, so the triangles end on the rectangle's
    // edge there, short of the corners that BoxOf has pushed outwards.
    const auto unless = [&](RoundedSide opposite) { return _rounded == opposite ? 0 : fringe; };
    const Edges beyond{unless(RoundedSide::Right), unless(RoundedSide::Bottom), unless(RoundedSide::Left),
                       unless(RoundedSide::Top)};
    return beyond.Inset(rect);
}

// Where the body is plain opaque colour, hiding what is drawn under it.
std::optional<Rect> Image::OpaqueMiddle(const Rect& rect) const {
    // With a sprite, translucency, a ring or a sector the shadow may show through the body, so
    // none of it is reported as hidden.
    if (DisplayedSprite() || GetColor().a < 1 || _ring > 0 || IsSector())
        return std::nullopt;
    if (_radius <= 0)
        return rect;
    return PlainMiddle(CoverOf(rect, 0), BoxOf(rect, 0, 0));
}

void Image::AddShape(CanvasMesh& mesh, const Rect& rect, Color color, float stroke, float softness,
                     std::optional<Rect> hiddenBy) const {
    const std::size_t first = mesh.vertices.size();
    const bool isPlain = _radius <= 0 && stroke <= 0 && softness <= 0;
    if (!isPlain && !IsSector()) {
        mesh.AddBox(CoverOf(rect, softness), BoxOf(rect, stroke, softness), color, hiddenBy);
        return;
    }
    mesh.AddQuad(isPlain ? rect : CoverOf(rect, softness), color);
    // Must precede CutTo, because CutSector relies on the quad's own vertices and indices being
    // the last in the mesh.
    if (IsSector())
        CutSector(mesh, _fillAmount);
    if (!isPlain)
        mesh.CutTo(BoxOf(rect, stroke, softness), first);
}

void Image::AddBody(CanvasMesh& mesh, const Rect& rect, Vec2 shown) const {
    const std::size_t first = mesh.vertices.size();
    if (const Sprite* sprite = DisplayedSprite()) {
        mesh.texture = sprite->GetTexture();
        // CutSector replaces just the last quad, so a radial fill draws even a bordered sprite as
        // a single one.
        if (sprite->Border() != Vec4(0) && !IsSector())
            AddSliced(mesh, rect, *sprite, GetColor());
        else
            mesh.AddQuad(rect, Rect::FromCorners(Vec2(0), shown), GetColor());
        if (IsSector())
            CutSector(mesh, _fillAmount);
        if (_radius > 0)
            mesh.CutTo(BoxOf(rect, 0, 0), first);
    } else {
        AddShape(mesh, rect, GetColor(), _ring, 0);
    }

    // Darkens from top to bottom: with a shade of 0.2 the top keeps its colour and the bottom is
    // multiplied by 0.8. Starting at `first` spares the shadow, and the border is added later. The
    // depth is clamped because CoverOf can place vertices outside the rectangle.
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        Color& color = mesh.vertices[i].color;
        const float depth = Clamp01((rect.Max().y - mesh.vertices[i].position.y) / rect.height);
        const float light = 1 - _shade * depth;
        color = {color.r * light, color.g * light, color.b * light, color.a};
    }
}

} // namespace ember::inline engine
