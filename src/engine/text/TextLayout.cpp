/*
 * Turns characters into advances in ems and then breaks them into lines for a given font size and
 * width. Because the measurement does not depend on size, Break can run many times on one Measure,
 * which FittingSize uses to search for a size. LineEnd makes each breaking decision, and Break
 * adds up the widths, baselines and total size. The results refer to characters by index, so they
 * hold only until the next Measure.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// In ems. With these, capitals and digits sit in the middle of their line.
constexpr float Ascent = 0.97f;
// A line is 0.97 + 0.24 = 1.21 em high, which is 43.56 at size 36.
constexpr float Descent = 0.24f;

// A label given exactly its preferred width must not wrap over a rounding error.
constexpr float Slack = 0.01f;

// Counts line feeds, tabs and other control characters as spaces too.
bool IsSpace(char32_t code) {
    return code <= U' ';
}

// A hyphen after a space opens no break, so the minus of " -5" stays with its number, while
// "well-known" may break after its hyphen.
bool AllowsBreakAfter(char32_t code, char32_t previous) {
    return IsSpace(code) || (code == U'-' && !IsSpace(previous));
}

} // namespace

TextLayout::TextLayout(std::span<const RichCharacter> text, GlyphAtlas& atlas, bool bold, float lineSpacing) {
    Measure(text, atlas, bold, lineSpacing);
}

void TextLayout::Measure(std::span<const RichCharacter> text, GlyphAtlas& atlas, bool bold, float lineSpacing) {
    _lineSpacing = lineSpacing;
    _characters.clear();
    _characters.reserve(text.size());
    for (const RichCharacter& character : text) {
        // Control characters borrow the space's glyph, so `picture` always points at one. The
        // pointer is kept, so the glyph has to stay in place while this layout is in use.
        const Glyph& glyph = atlas.Get(std::max(character.code, U' '), bold || character.bold);
        // A tab is as wide as a space; a line feed and other control characters take no room.
        const bool takesRoom = character.code >= U' ' || character.code == U'\t';
        _characters.push_back({character, &glyph, takesRoom ? glyph.advance * character.scale : 0});
    }
}

// Returns the index just past the line, always beyond `begin`, or Break would never finish. With
// advances of 0.5 and room for 2 ems, "ab cd" overflows at the d and goes back to the break after
// the space, giving "ab " and "cd".
std::size_t TextLayout::LineEnd(std::size_t begin, float ems, bool& splitsWord) const {
    std::size_t lastBreak = begin;
    char32_t previous = U' ';
    float pen = 0;
    for (std::size_t i = begin; i < _characters.size(); ++i) {
        const char32_t code = _characters[i].code;
        if (code == U'\n')
            return i + 1;
        pen += _characters[i].advance;
        // Spaces may run past the edge without causing a break. The first character is accepted
        // however wide it is, so each line makes progress.
        if (pen > ems && !IsSpace(code) && i > begin) {
            // Set but never cleared here, so one split word marks the whole block.
            splitsWord |= lastBreak == begin;
            return lastBreak == begin ? i : lastBreak;
        }
        if (AllowsBreakAfter(code, previous))
            lastBreak = i + 1;
        previous = code;
    }
    return _characters.size();
}

TextLayout::Block TextLayout::Break(float fontSize, float width) const {
    Block block;
    Break(fontSize, width, block);
    return block;
}

void TextLayout::Break(float fontSize, float width, Block& block) const {
    block.lines.clear();
    block.size = {};
    block.splitsWord = false;
    float top = 0;
    for (std::size_t begin = 0; begin < _characters.size();) {
        const std::size_t end = LineEnd(begin, (width + Slack) / fontSize, block.splitsWord);
        float pen = 0;
        float inked = 0;
        float scale = 0;
        for (const Character& character : Characters().subspan(begin, end - begin)) {
            pen += character.advance;
            // Spaces and line feeds count towards the scale, which gives an empty line its height.
            scale = std::max(scale, character.scale);
            if (!IsSpace(character.code))
                inked = pen;
        }

        const float size = fontSize * scale;
        block.lines.push_back({begin, end, inked * fontSize, top + Ascent * size});
        const float trailing = end == _characters.size() ? std::min(pen * fontSize, width) : 0;
        // The spacing factor applies between lines and not below the last. Two lines at size 36
        // with a spacing of 1.5 are 65.34 + 43.56 = 108.9 high.
        block.size = {std::max({block.size.x, inked * fontSize, trailing}), top + (Ascent + Descent) * size};
        top += (Ascent + Descent) * size * _lineSpacing;
        begin = end;
    }
}

// Tries the largest size first and then halves the range. Throughout, `largest` is a size that
// failed, and `smallest` is one that fitted or the untested lower bound.
float TextLayout::FittingSize(float smallest, float largest, Vec2 box, bool wrap, Block& scratch) const {
    const auto fits = [&](float size) {
        Break(size, wrap ? box.x : Unlimited, scratch);
        return !scratch.splitsWord && scratch.size.x <= box.x + Slack && scratch.size.y <= box.y + Slack;
    };
    if (smallest >= largest || fits(largest))
        return largest;

    // Seven halvings leave 1/128 of the range: between 12 and 36 the answer is within 0.1875 of
    // the limit.
    constexpr int Halvings = 7;
    for (int i = 0; i < Halvings; ++i) {
        const float middle = (smallest + largest) / 2;
        (fits(middle) ? smallest : largest) = middle;
    }
    return smallest;
}

} // namespace ember::inline engine
