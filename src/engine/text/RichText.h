#pragma once

#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::inline engine {

enum class TextAlign { Left, Center, Right };
DESCRIBE_ENUM(TextAlign, Left, Center, Right);

// One character with what the tags around it ask for. What they leave unset is the label's.
struct RichCharacter {
    char32_t code = 0;
    float scale = 1;
    bool bold = false;
    std::optional<Color> tint;
    float alpha = 1;
    std::optional<TextAlign> align;
};

// What a <style> tag stands for.
struct TextStyle {
    bool bold = false;
    std::optional<Color> color;
};

using TextStyleLookup = std::function<std::optional<TextStyle>(std::string_view name)>;

// Understands <style="Name">, <color=#RRGGBB[AA]>, <alpha=#AA>, <size=N%>, <align=left|center|right>, <b> and <br>.
// A tag lasts until its closing tag or the end. Anything else between angle brackets is ordinary text.
std::vector<RichCharacter> ParseRichText(std::string_view text, const TextStyleLookup& styles = {});
// The same into a list that is emptied first and keeps its room, for a label that is set again and again.
void ParseRichText(std::string_view text, const TextStyleLookup& styles, std::vector<RichCharacter>& into);

// For text that the player typed, where nothing is a tag.
std::vector<RichCharacter> ParsePlainText(std::string_view text);
void ParsePlainText(std::string_view text, std::vector<RichCharacter>& into);

// Wraps a text in a style's tags. The result begins with a space, since it usually follows a caption.
std::string MakeStyledText(std::string_view text, std::string_view style);

} // namespace ember::inline engine
