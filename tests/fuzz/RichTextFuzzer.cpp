// A label's text with its tags, as translators and content write it: parsed, measured with the game's font, broken
// into lines at several widths and sized to fit a box. None of it may fail, whatever the bytes.
#include "FuzzEngine.h"

#include "engine/Math.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ember::fuzz {
namespace {

// Made on the first input, once the game's types are registered.
GlyphAtlas& Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

std::optional<TextStyle> Style(std::string_view name) {
    if (name == "Good")
        return TextStyle{.bold = true, .color = Color(0.44f, 0.81f, 0.55f, 1)};
    if (name == "Quiet")
        return TextStyle{.bold = false, .color = std::nullopt};
    return std::nullopt;
}

void Measure(const std::vector<RichCharacter>& characters) {
    for (const bool bold : {false, true}) {
        const TextLayout layout(characters, Atlas(), bold, 1.2f);
        for (const float width : {Unlimited, 400.f, 30.f, 0.f}) {
            const TextLayout::Block block = layout.Break(34, width);
            for (const TextLayout::Line& line : block.lines) {
                if (line.begin > line.end || line.end > layout.Characters().size())
                    std::abort();
            }
        }
        TextLayout::Block scratch;
        layout.FittingSize(8, 96, {300, 120}, true, scratch);
        layout.FittingSize(8, 96, {300, 120}, false, scratch);
    }
}

} // namespace
} // namespace ember::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::Measure(ParseRichText(text, fuzz::Style));
    fuzz::Measure(ParsePlainText(text));
    MakeStyledText(text, "Good");
    if (fuzz::Atlas().HasPending()) {
        static std::vector<uint8_t> pixels(GlyphAtlas::Width * GlyphAtlas::Height);
        fuzz::Atlas().DrawPending(pixels);
    }
    return 0;
}
