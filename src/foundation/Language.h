#pragma once

#include "base/Describe.h"

#include <string_view>

namespace ember::inline foundation {

// The languages that have text tables. A member's name is part of its table's key, and its number is saved.
enum class Language { EN = 1, RU = 128 };
DESCRIBE_ENUM(Language, EN, RU);

namespace LanguageUtils {

// The language of the desktop's messages: the first of LC_ALL, LC_MESSAGES and LANG that is set, as POSIX reads
// them, so "ru_RU.UTF-8" gives "ru". Empty when none is. Only the analytics' description of the device reads it.
std::string_view GetSystemLanguageCode();

// The language that a new player and the consent screen start in: English, whatever the desktop's language. The
// Russian tables are whole, but nothing in the game switches to them.
Language GetSystemLanguage();

// Whether a thermometer reads in degrees Celsius for a player of that language, until the player chooses: Russian
// measures in Celsius, English in Fahrenheit.
constexpr bool MeasuresInCelsius(Language language) {
    return language == Language::RU;
}

} // namespace LanguageUtils

} // namespace ember::inline foundation
