/*
 * Answers from the process environment for the desktop's language and from a constant for the
 * game's own.
 */
#include "foundation/Language.h"

#include <cstdlib>

namespace ember::inline foundation::LanguageUtils {

std::string_view GetSystemLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            const std::string_view locale(value);
            // With no separator, as in "C", find_first_of gives npos and the whole value stays.
            return locale.substr(0, locale.find_first_of("_.@"));
        }
    }
    return {};
}

Language GetSystemLanguage() {
    return Language::EN;
}

} // namespace ember::inline foundation::LanguageUtils
