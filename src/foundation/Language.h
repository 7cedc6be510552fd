#pragma once

#include "base/Describe.h"

namespace ember::inline foundation {

// The languages that have text tables. A member's name is part of its table's key, and its number is saved.
enum class Language { EN = 1, RU = 128 };
DESCRIBE_ENUM(Language, EN, RU);

namespace LanguageUtils {

// The language that a new player starts in: English, whatever the device is set to.
inline Language GetSystemLanguage() {
    return Language::EN;
}

} // namespace LanguageUtils

} // namespace ember::inline foundation
