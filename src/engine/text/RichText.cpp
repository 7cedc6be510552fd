/*
 * Turns marked-up text into a flat list of characters that each carry their whole format. Parser
 * walks the text from the front and either consumes a tag that it understands, changing the
 * current format, or stores one character with that format. Bracketed text that it does not
 * understand therefore comes out as ordinary characters. Open tags are kept in a list, from which
 * the format is worked out again when one closes.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <fmt/core.h>

namespace ember::inline engine {
namespace {

// Consulted for closing tags with no open partner: "</b>" then vanishes, while an unlisted "</i>"
// stays visible.
constexpr std::string_view PairedTags[] = {"style", "color", "alpha", "size", "align", "b"};

std::string_view Unquoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

// The number between a prefix and a suffix, as a share of `whole`.
std::optional<float> ParseShare(std::string_view value, std::string_view prefix, std::string_view suffix, int base,
                                float whole) {
    if (!value.starts_with(prefix))
        return std::nullopt;
    unsigned number = 0;
    const auto [rest, error] = std::from_chars(value.begin() + prefix.size(), value.end(), number, base);
    // The rest must equal the suffix exactly. With suffix "%" and whole 100, "80%" gives 0.8,
    // while "80" and "80%x" give nothing. A minus sign fails as well, since the number is
    // unsigned.
    if (error != std::errc() || std::string_view(rest, value.end()) != suffix)
        return std::nullopt;
    return static_cast<float>(number) / whole;
}

std::optional<TextAlign> ParseAlign(std::string_view value) {
    if (value == "left")
        return TextAlign::Left;
    if (value == "center")
        return TextAlign::Center;
    if (value == "right")
        return TextAlign::Right;
    return std::nullopt;
}

class Parser {
public:
    Parser(const TextStyleLookup& styles, std::vector<RichCharacter>& into) : _styles(styles), _characters(into) {}

    void Parse(std::string_view text) && {
        _characters.clear();
        // The byte count is enough room, since a character takes at least one byte and "<br>"
        // takes four for one.
        _characters.reserve(text.size());
        while (!text.empty()) {
            const std::size_t close = text.front() == '<' ? text.find('>') : std::string_view::npos;
            // When a tag is refused only its '<' is taken as a character, and the walk goes on
            // right behind it.
            if (close != std::string_view::npos && TakeTag(text.substr(1, close - 1)))
                text.remove_prefix(close + 1);
            else
                Add(Utf8::TakeFirst(text));
        }
    }

private:
    // Both views point into the parsed text, which must last as long as the parser.
    struct Tag {
        std::string_view name;
        std::string_view value;
    };

    void Add(char32_t code) {
        _format.code = code;
        _characters.push_back(_format);
    }

    bool TakeTag(std::string_view body) {
        if (body == "br") {
            Add(U'\n');
            return true;
        }
        if (body.starts_with('/'))
            return Close(body.substr(1));

        const std::size_t equals = body.find('=');
        // "size=120%" splits into "size" and "120%"; a tag without '=' has an empty value.
        const Tag tag{body.substr(0, equals), equals == body.npos ? "" : Unquoted(body.substr(equals + 1))};
        // Only tags that apply are remembered, so Close can apply them again without checking.
        if (!Apply(tag))
            return false;
        _open.push_back(tag);
        return true;
    }

    // Tags need not nest, so the format is rebuilt from those that stay open.
    bool Close(std::string_view name) {
        // The latest tag of that name closes, even if others were opened after it. In
        // "<size=50%><b>x</size>y" the y is still bold but back at normal size.
        const auto latest = std::find_if(_open.rbegin(), _open.rend(), [&](Tag tag) { return tag.name == name; });
        if (latest == _open.rend())
            return std::ranges::count(PairedTags, name) > 0;

        // A reverse iterator's base lies one element further on, so `next` is needed to erase the
        // tag itself.
        _open.erase(std::next(latest).base());
        _format = {};
        // Applied in the order of opening, so that the later of two colours wins again.
        for (const Tag tag : _open)
            Apply(tag);
        return true;
    }

    // A known name with a value that cannot be read falls through to false, so "<size=big>" is
    // shown as text. The same happens to a style when there is no lookup or it finds nothing.
    bool Apply(Tag tag) {
        if (tag.name == "b" && tag.value.empty()) {
            _format.bold = true;
        } else if (const auto style = tag.name == "style" && _styles ? _styles(tag.value) : std::nullopt) {
            // A style can add bold but not take it away, and one without a colour keeps the
            // current tint.
            _format.bold |= style->bold;
            if (style->color)
                _format.tint = style->color;
        } else if (const auto color = Color::FromHex(tag.value); color && tag.name == "color") {
            _format.tint = color;
        } else if (const auto alpha = ParseShare(tag.value, "#", "", 16, 255); alpha && tag.name == "alpha") {
            // More than two digits can exceed 1: "#1FF" is 511 / 255 and is held at 1.
            _format.alpha = Clamp01(*alpha);
        } else if (const auto scale = ParseShare(tag.value, "", "%", 10, 100); scale && tag.name == "size") {
            _format.scale = *scale;
        } else if (const auto align = ParseAlign(tag.value); align && tag.name == "align") {
            _format.align = align;
        } else {
            return false;
        }
        return true;
    }

    const TextStyleLookup& _styles;
    std::vector<Tag> _open;
    RichCharacter _format;
    std::vector<RichCharacter>& _characters;
};

} // namespace

std::vector<RichCharacter> ParseRichText(std::string_view text, const TextStyleLookup& styles) {
    std::vector<RichCharacter> characters;
    ParseRichText(text, styles, characters);
    return characters;
}

// Replaces what `into` held but reuses its memory, so a caller can keep one vector for many texts.
void ParseRichText(std::string_view text, const TextStyleLookup& styles, std::vector<RichCharacter>& into) {
    Parser(styles, into).Parse(text);
}

std::vector<RichCharacter> ParsePlainText(std::string_view text) {
    std::vector<RichCharacter> characters;
    ParsePlainText(text, characters);
    return characters;
}

void ParsePlainText(std::string_view text, std::vector<RichCharacter>& into) {
    into.clear();
    // Tags are not looked for, so "<b>" gives three characters, all in the default format.
    while (!text.empty())
        into.push_back({.code = Utf8::TakeFirst(text)});
}

std::string MakeStyledText(std::string_view text, std::string_view style) {
    // The leading space stands outside the tag and so does not take the style.
    return fmt::format(" <style=\"{}\">{}</style>", style, text);
}

} // namespace ember::inline engine
