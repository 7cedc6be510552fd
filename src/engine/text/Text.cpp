/*
 * Draws a label from glyphs in an atlas shared by all labels. The text is parsed and measured in
 * ems on demand, broken into lines at a font size, placed as one quad per inked character, and
 * written to the mesh as up to three coats. Setters only mark the stage they affect: new text is
 * measured again, new alignment is only placed again, and a new count of visible characters only
 * refills the mesh. The preferred sizes and the placing share one scratch block of lines, so each
 * of them breaks the text afresh before reading it.
 */
#include "engine/text/Text.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

constexpr float WidestOutline = 0.1f;
constexpr float ShadowSoftness = 0.3f;

// The atlas that all labels share, with its copy for the graphics device.
struct SharedGlyphs {
    GlyphAtlas atlas;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(
        TextureDescription{.width = GlyphAtlas::Width, .height = GlyphAtlas::Height, .format = TextureFormat::R8});

    // Glyphs added to the atlas since the last call are drawn into the texture here, so ask for it
    // after measuring and not before.
    const std::shared_ptr<Texture>& CurrentTexture() {
        if (atlas.HasPending())
            atlas.DrawPending(texture->EditPixels());
        return texture;
    }
};

// A name the theme lacks is logged and gives a plain style, so the result always holds a value.
std::optional<TextStyle> FindThemeStyle(std::string_view name) {
    const JsonValue* entry = Assets().ThemeValue(fmt::format("text.{}", name));
    if (!entry) {
        Log::Error("The theme has no text style \"{}\"", name);
        return TextStyle();
    }
    const JsonValue* bold = entry->Find("bold");
    const JsonValue* color = entry->Find("color");
    return TextStyle{.bold = bold && bold->AsBool(), .color = color ? Color::FromHex(color->AsString()) : std::nullopt};
}

// How much of the spare room goes before the text: none, half or all.
template <class Alignment>
float LeadingShare(Alignment alignment) {
    // Relies on both alignment enums listing their values in this order: Left or Top is 0 and
    // gives 0, Center or Middle is 1 and gives 0.5, Right or Bottom is 2 and gives 1.
    return static_cast<float>(alignment) / 2;
}

} // namespace

// One coat of a label: its shadow, its outline or the letters themselves.
struct Text::Ink {
    std::optional<Color> color; // none: each character's own
    float edge = 0.5f;
    float softness = 0;
    float drop = 0;
};

Text::Text() {
    SetHitTarget(false);
}

void Text::SetText(std::string_view text) {
    if (text == _text)
        return;
    _text = text;
    Invalidate();
}

void Text::SetRichText(bool richText) {
    if (std::exchange(_richText, richText) != richText)
        Invalidate();
}

// A style without a colour keeps the label's present one, but the weight is always replaced. Only
// the weight invalidates, because bold letters are different glyphs with their own advances.
void Text::SetStyle(std::string_view name) {
    const TextStyle style = FindThemeStyle(name).value_or(TextStyle());
    SetColor(style.color.value_or(GetColor()));
    if (std::exchange(_bold, style.bold) != style.bold)
        Invalidate();
}

void Text::SetFontSize(float size) {
    if (std::exchange(_fontSize, size) != size)
        Invalidate();
}

// Alignment changes neither the measured characters nor the preferred size, so the measurement and
// the layout stay valid.
void Text::SetAlign(TextAlign align) {
    if (std::exchange(_align, align) != align)
        SetQuadsDirty();
}

int Text::CharacterCount() {
    return static_cast<int>(Measured().Characters().size());
}

void Text::SetMaxVisibleCharacters(int count) {
    if (std::exchange(_maxVisibleCharacters, count) != count)
        SetMeshDirty();
}

// The minimum is zero where the label can give way. Width yields if the text wraps or may shrink,
// height only if it does both. With the default fields, which wrap but never shrink, the width may
// go down to 0 while the height insists on its preferred value.
LayoutSize Text::Measure(LayoutAxis axis) {
    const float preferred = axis == Horizontal ? PreferredWidth() : PreferredHeight();
    const bool shrinks = _minFontSize > 0;
    const bool yields = axis == Horizontal ? _wrap || shrinks : _wrap && shrinks;
    return {.minimum = yields ? 0 : preferred, .preferred = preferred};
}

float Text::PreferredWidth() {
    Measured().Break(_fontSize, Unlimited, _broken);
    return _broken.size.x;
}

// Reads the current rectangle when wrapping, so the width has to be settled before this height
// means anything.
float Text::PreferredHeight() {
    Measured().Break(_fontSize, _wrap ? GetRect().width : Unlimited, _broken);
    return _broken.size.y;
}

std::span<const TextQuad> Text::Quads() {
    // An empty `_placedIn` differs from every rectangle, so this one test covers both a dirty
    // label and one that was moved or resized.
    if (const Rect rect = GetRect(); _placedIn != rect) {
        PlaceQuads(rect);
        // Recorded before the event is raised, so that a listener calling Quads() gets the placed
        // quads instead of starting another round.
        _placedIn = rect;
        QuadsPlaced(_quads);
    }
    return _quads;
}

void Text::SetQuadsDirty() {
    _placedIn.reset();
    SetMeshDirty();
}

// Fields may have been written without passing through the setters, so everything derived from
// them is dropped.
void Text::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    Invalidate();
}

// Only sets flags. Several changes in a row therefore cost one measurement, made when something
// next needs it.
void Text::Invalidate() {
    _isMeasured = false;
    SetQuadsDirty();
    SetLayoutDirty();
}

const TextLayout& Text::Measured() {
    if (!_isMeasured) {
        if (_richText)
            ParseRichText(_text, FindThemeStyle, _parsed);
        else
            ParsePlainText(_text, _parsed);
        // The layout keeps pointers to glyphs of the shared atlas and copies of the parsed
        // characters, so `_parsed` is free for reuse afterwards.
        _measured.Measure(_parsed, Engine::Service<SharedGlyphs>().atlas, _bold, _lineSpacing);
        _isMeasured = true;
    }
    return _measured;
}

void Text::PlaceQuads(const Rect& rect) {
    const TextLayout& layout = Measured();
    _placedFontSize =
        _minFontSize > 0 ? layout.FittingSize(_minFontSize, _fontSize, rect.Size(), _wrap, _broken) : _fontSize;
    // FittingSize leaves the lines of the last size it tried, which need not be the size it
    // returned, so the text is broken once more at the chosen one.
    layout.Break(_placedFontSize, _wrap ? rect.width : Unlimited, _broken);
    // Here y grows upwards, while baselines are counted down from the top. In a rectangle 100
    // high, a block of 40 set to Middle leaves 60 spare and starts 30 below the upper edge. A
    // block that is too tall makes the spare room negative and sticks out equally at both ends.
    const float top = rect.Max().y - (rect.height - _broken.size.y) * LeadingShare(_verticalAlign);

    _quads.clear();
    for (const TextLayout::Line& line : _broken.lines) {
        // The first character decides for its whole line. Breaking never yields an empty line, so
        // there is always one to ask.
        const TextAlign align = layout.Characters()[line.begin].align.value_or(_align);
        Vec2 pen(rect.x + (rect.width - line.width) * LeadingShare(align), top - line.baseline);
        for (size_t i = line.begin; i < line.end; ++i) {
            const TextLayout::Character& character = layout.Characters()[i];
            const Glyph& glyph = *character.picture;
            const float size = _placedFontSize * character.scale;
            // Blank glyphs get no quad but still move the pen. A quad's index in the list can thus
            // differ from its character's place in the text, which is why the place is stored.
            if (!glyph.IsBlank())
                _quads.push_back(
                    {CornersOf(Rect::FromCorners(pen + glyph.min * size, pen + glyph.max * size)), pen.y, i});
            // The advance already contains the character's scale, so it is multiplied by the font
            // size and not by `size`.
            pen.x += character.advance * _placedFontSize;
        }
    }
}

void Text::PopulateMesh(CanvasMesh& mesh) {
    // Quads() comes first because it brings `_quads`, `_measured` and `_placedFontSize` up to date
    // for the rest of this method.
    if (Quads().empty())
        return;
    mesh.texture = Engine::Service<SharedGlyphs>().CurrentTexture();

    // Lowers the edge from 0.5, where the letters themselves end, in proportion to the outline's
    // width in ems. An outline of 0 leaves it at 0.5.
    const float outlineEdge = 0.5f - 0.5f * Clamp(_outline, 0.f, WidestOutline) / GlyphAtlas::MarginEms;
    // The coats go in from back to front: shadow, outline, letters. The shadow takes the outline's
    // edge so that it matches the outlined shape, but not below its softness, which keeps edge
    // minus softness from turning negative.
    if (_shadow > 0)
        AddGlyphs(mesh, {.color = _shadowColor,
                         .edge = std::max(outlineEdge, ShadowSoftness),
                         .softness = ShadowSoftness,
                         .drop = _shadow * _placedFontSize});
    if (_outline > 0)
        AddGlyphs(mesh, {.color = _outlineColor, .edge = outlineEdge});
    AddGlyphs(mesh, {});
}

void Text::AddGlyphs(CanvasMesh& mesh, const Ink& ink) const {
    for (const TextQuad& quad : _quads) {
        // Quads stand in text order, so the first hidden character ends the loop. The comparison
        // handles mixed signs: a negative count hides everything instead of wrapping to a huge
        // number.
        if (std::cmp_greater_equal(quad.character, _maxVisibleCharacters))
            break;
        const TextLayout::Character& character = _measured.Characters()[quad.character];
        // The label's colour is taken at full alpha here, since its alpha is multiplied in below
        // and would otherwise count twice.
        const Color own = character.tint.value_or(GetColor().WithAlpha(1));
        const float opacity = GetColor().a * own.a * character.alpha;
        if (opacity <= 0)
            continue;

        CanvasMesh::Corners corners = quad.corners;
        for (Vec2& corner : corners)
            corner.y -= ink.drop;
        // A coat with its own colour still fades with the character. With a label alpha of 0.5, a
        // tint alpha of 0.8 and a character alpha of 0.5 the opacity is 0.2, and a shadow of alpha
        // 0.6 is drawn at 0.12.
        const Color color = ink.color ? ink.color->WithAlpha(ink.color->a * opacity) : own.WithAlpha(opacity);
        mesh.AddGlyph(corners, Rect::FromCorners(character.picture->uvMin, character.picture->uvMax), color, ink.edge,
                      ink.softness);
    }
}

} // namespace ember::inline engine
