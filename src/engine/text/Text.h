#pragma once

#include "base/Event.h"
#include "engine/canvas/Graphic.h"
#include "engine/text/TextLayout.h"

namespace ember::inline engine {

enum class TextVerticalAlign { Top, Middle, Bottom };
DESCRIBE_ENUM(TextVerticalAlign, Top, Middle, Bottom);

// Where one inked character is drawn, in the label's own space.
struct TextQuad {
    CanvasMesh::Corners corners;
    float baseline;
    size_t character; // its place in the text, markup left out
};

// A label: rich text set in its rectangle. What does not fit is drawn outside it, unless `minFontSize` lets it shrink.
// A change of colour or of the visible characters redraws the label without setting it again.
class Text : public Graphic, public ILayoutSource {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // Off for what the player has typed.
    void SetRichText(bool richText);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    void SetAlign(TextAlign align);
    // Takes the colour and weight of one of the theme's text styles.
    void SetStyle(std::string_view name);

    // Both count spaces but no markup. Hidden characters keep their room.
    int CharacterCount();
    int MaxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);

    LayoutSize Measure(LayoutAxis axis) override;
    // Without wrapping.
    float PreferredWidth();
    // At the rectangle's width.
    float PreferredHeight();

    std::span<const TextQuad> Quads();
    // Has the characters placed again before they are next drawn or read.
    void SetQuadsDirty();
    // Raised whenever they have been placed on their straight lines. A listener may move them.
    Event<std::span<TextQuad>> QuadsPlaced;

protected:
    void PopulateMesh(CanvasMesh& mesh) override;
    void OnFieldsChanged() override;

private:
    struct Ink;

    const TextLayout& Measured();
    void Invalidate();
    void PlaceQuads(const Rect& rect);
    void AddGlyphs(CanvasMesh& mesh, const Ink& ink) const;

    std::string _text;
    float _fontSize = 36;
    float _minFontSize = 0; // zero: it never shrinks
    bool _bold = false;
    TextAlign _align = TextAlign::Left;
    TextVerticalAlign _verticalAlign = TextVerticalAlign::Middle;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1;
    float _outline = 0; // in ems, 0.1 at most
    Color _outlineColor{0.07f, 0.1f, 0.16f, 1};
    float _shadow = 0; // how far it drops, in ems
    Color _shadowColor{0.07f, 0.1f, 0.16f, 0.6f};
    DESCRIBE(Text, Graphic, _text, _fontSize, _minFontSize, _bold, _align, _verticalAlign, _wrap, _richText,
             _lineSpacing, _outline, _outlineColor, _shadow, _shadowColor);

    int _maxVisibleCharacters = std::numeric_limits<int>::max();
    // Kept, with their room, from one text to the next: a label that counts down allocates nothing.
    std::vector<RichCharacter> _parsed;
    TextLayout _measured;
    bool _isMeasured = false;
    TextLayout::Block _broken;
    std::optional<Rect> _placedIn;
    float _placedFontSize = 0;
    std::vector<TextQuad> _quads;
};

} // namespace ember::inline engine
