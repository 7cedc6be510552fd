#pragma once

#include "base/Delegate.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ember::localization {

using TextFunction = Delegate<std::string()>;
// Takes the whole text and gives the new one.
using TextReplacer = Delegate<std::string(const std::string&)>;

// How to make a visible text, kept so that the text can be made again in another language or with fresher values.
// Copies share one description: a replacer added to one shows in a label that was given another.
class LocaleData {
public:
    explicit LocaleData(std::string key);
    explicit LocaleData(TextFunction function);
    // The functions' results are joined.
    explicit LocaleData(std::vector<TextFunction> functions);
    LocaleData(std::string key, TextReplacer replacer);
    LocaleData(std::string key, std::vector<TextReplacer> replacers);
    // The caller may go on changing the list.
    LocaleData(std::string key, std::shared_ptr<std::vector<TextReplacer>> replacers);

    void SetStyle(std::string style);
    // Replacers run in order, each on the result of the one before.
    void AddReplacer(TextReplacer replacer);

    std::string GetLocalizedText() const;

private:
    struct Description;
    std::shared_ptr<Description> _description;
};

// The pieces that a LocaleData is made of. Each looks its text up when it is called, not when it is made.
namespace LocalizationHelper {

TextFunction GetText_Localized(std::string key);
TextFunction GetText_Const(std::string text);

TextReplacer CreateReplaceFunc_Localized(std::string placeholder, std::string key);
TextReplacer CreateReplaceFunc_Const(std::string placeholder, std::string text);
TextReplacer CreateReplaceFunc(std::string placeholder, TextFunction function);

// Replaces every occurrence. Throws for an empty placeholder.
std::string PerformReplace(std::string_view text, std::string_view placeholder, std::string_view value);

} // namespace LocalizationHelper
} // namespace ember::localization
