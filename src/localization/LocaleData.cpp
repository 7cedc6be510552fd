/*
 * Builds a text in stages each time GetLocalizedText is called: the functions' results are joined,
 * the replacers rewrite the whole in order, and the style is put on last. The constructors all end
 * in the one that takes a list of functions, and LocalizationHelper supplies the closures that
 * look up a key or return a fixed text. Nothing made here is cached, so a caller asks again after
 * a change of language.
 */
#include "localization/LocaleData.h"

#include "base/Error.h"
#include "engine/text/RichText.h"
#include "foundation/StringUtils.h"
#include "localization/LocalizationManager.h"

namespace ember::localization {

struct LocaleData::Description {
    std::vector<TextFunction> functions;
    std::shared_ptr<std::vector<TextReplacer>> replacers;
    std::string style;
};

LocaleData::LocaleData(std::vector<TextFunction> functions)
    : _description(std::make_shared<Description>(Description{.functions = std::move(functions)})) {}

LocaleData::LocaleData(TextFunction function) : LocaleData(std::vector{std::move(function)}) {}

LocaleData::LocaleData(std::string key) : LocaleData(LocalizationHelper::GetText_Localized(std::move(key))) {}

LocaleData::LocaleData(std::string key, TextReplacer replacer) : LocaleData(std::move(key)) {
    AddReplacer(std::move(replacer));
}

LocaleData::LocaleData(std::string key, std::vector<TextReplacer> replacers)
    : LocaleData(std::move(key), std::make_shared<std::vector<TextReplacer>>(std::move(replacers))) {}

LocaleData::LocaleData(std::string key, std::shared_ptr<std::vector<TextReplacer>> replacers)
    : LocaleData(std::move(key)) {
    // The pointer itself is kept, so whatever the caller appends to the list later takes part the
    // next time the text is made.
    _description->replacers = std::move(replacers);
}

void LocaleData::SetStyle(std::string style) {
    _description->style = std::move(style);
}

void LocaleData::AddReplacer(TextReplacer replacer) {
    // The list is made on the first use, which also covers a null list handed to the constructor.
    if (!_description->replacers)
        _description->replacers = std::make_shared<std::vector<TextReplacer>>();
    _description->replacers->push_back(std::move(replacer));
}

std::string LocaleData::GetLocalizedText() const {
    // A function may rebind the label that holds this object, or add a replacer.
    const std::shared_ptr<const Description> description = _description;

    std::string text;
    for (const TextFunction& function : description->functions)
        text += function();
    // Pointer and size are read on each pass, so a replacer added by one of the functions above
    // still takes part. Order matters: "{n}/{m}" becomes "3/{m}" and then "3/5", and a value that
    // itself contains a later placeholder is replaced too.
    for (size_t i = 0; description->replacers && i < description->replacers->size(); ++i)
        text = (*description->replacers)[i](text);
    // Styling comes after the replacers, so inserted values are styled with the rest and no
    // replacer sees the markup.
    return description->style.empty() ? text : MakeStyledText(text, description->style);
}

namespace LocalizationHelper {

TextFunction GetText_Localized(std::string key) {
    return [key = std::move(key)] { return LocalizationManager::Instance().GetText(key); };
}

TextFunction GetText_Const(std::string text) {
    return [text = std::move(text)] { return text; };
}

TextReplacer CreateReplaceFunc_Localized(std::string placeholder, std::string key) {
    return CreateReplaceFunc(std::move(placeholder), GetText_Localized(std::move(key)));
}

TextReplacer CreateReplaceFunc_Const(std::string placeholder, std::string text) {
    return CreateReplaceFunc(std::move(placeholder), GetText_Const(std::move(text)));
}

// The function runs anew for each text made, so a localized value follows the language as the main
// text does. An empty placeholder is accepted here and throws only when the text is made.
TextReplacer CreateReplaceFunc(std::string placeholder, TextFunction function) {
    return [placeholder = std::move(placeholder), function = std::move(function)](const std::string& text) {
        return PerformReplace(text, placeholder, function());
    };
}

std::string PerformReplace(std::string_view text, std::string_view placeholder, std::string_view value) {
    if (placeholder.empty())
        throw ArgumentError("The text to replace is empty.");

    return StringUtils::Replace(text, placeholder, value);
}

} // namespace LocalizationHelper
} // namespace ember::localization
