#pragma once

#include "engine/text/RichText.h"

#include <span>
#include <vector>

namespace ember::inline engine {

class GlyphAtlas;
struct Glyph;

// A text measured once, in ems, so that it can be broken into lines at any size and width.
class TextLayout {
public:
    struct Character : RichCharacter {
        const Glyph* picture;
        float advance;
    };

    // Characters from `begin` up to `end`. The width leaves trailing spaces out; the baseline is measured down from the
    // top.
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
        float baseline;
    };

    struct Block {
        std::vector<Line> lines;
        Vec2 size{}; // spaces that end the whole text count, as far as the width allows
        bool splitsWord = false;
    };

    TextLayout() = default;
    TextLayout(std::span<const RichCharacter> text, GlyphAtlas& atlas, bool bold, float lineSpacing = 1);

    // Measures another text, keeping the room of the earlier one.
    void Measure(std::span<const RichCharacter> text, GlyphAtlas& atlas, bool bold, float lineSpacing = 1);

    std::span<const Character> Characters() const { return _characters; }

    // Lines end at line feeds, and before the width after a space or hyphen. Only a word wider than a line is split.
    Block Break(float fontSize, float width = Unlimited) const;
    // The same into a block whose lines are replaced and keep their room.
    void Break(float fontSize, float width, Block& into) const;

    // The largest size in a range at which the text fits a box with its words whole, or else the smallest. Breaks the
    // text into `scratch` on the way.
    float FittingSize(float smallest, float largest, Vec2 box, bool wrap, Block& scratch) const;

private:
    std::size_t LineEnd(std::size_t begin, float ems, bool& splitsWord) const;

    std::vector<Character> _characters;
    float _lineSpacing = 1;
};

} // namespace ember::inline engine
