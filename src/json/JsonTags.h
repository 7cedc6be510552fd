#pragma once

#include "base/TypeInfo.h"

// How saved data names types and enumeration members. A name resolves only within the type registry.
namespace ember::inline json {

inline constexpr std::string_view TypeTagName = "$type";
inline constexpr std::string_view KeyTagName = "__type";

// "Outer+Inner, Emberline" for the type described as `Outer::Inner`.
std::string TypeTagOf(const RecordType& type);
const RecordType* FindByTypeTag(std::string_view tag);

// The short keys of the types that are marked `ShortTag`: their names without an enclosing class.
namespace JsonPolymorphBuilder {

// Empty for a type without a key.
std::string_view GetTarget(const RecordType& type);
// Null for an unknown key. Throws when two types have this one.
const RecordType* GetClass(std::string_view key);

} // namespace JsonPolymorphBuilder

// The member's name; for a combination of flags their names; else the number.
std::string EnumText(const IntegerType& type, int64_t value);

enum class LetterCase { Matters, Ignored };

// Reads a name, names joined by commas, or a number. For a plain integer type, only the number.
bool TryParseInteger(const IntegerType& type, std::string_view text, int64_t& value,
                     LetterCase letterCase = LetterCase::Matters);

} // namespace ember::inline json
