/*
 * Translates between types or enumeration members and the texts that stand for them in saved data.
 * Full tags are made from a type's name by replacement and looked up in the registry, while short
 * keys go through an index that is built on first use and shared by all threads under a lock.
 * Enumeration values become names where the members allow it, and are read back from names or
 * numbers.
 */
#include "json/JsonTags.h"

#include "base/Error.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

#include <bit>
#include <mutex>
#include <unordered_map>

namespace ember::inline json {
namespace {

constexpr std::string_view ModuleSuffix = ", Emberline";

// The exact spelling is tried first, so members that differ only in case stay distinct. With case
// ignored, the first member that matches wins.
bool TryParseMember(const EnumDescription& members, std::string_view text, int64_t& value, LetterCase letterCase) {
    if (base::detail::TryParseEnum(members, text, value))
        return true;
    if (letterCase == LetterCase::Matters)
        return false;
    for (const std::string_view name : base::detail::SplitNames(members.memberNames)) {
        if (StringUtils::ToLower(name) == StringUtils::ToLower(text))
            return base::detail::TryParseEnum(members, name, value);
    }
    return false;
}

// An enumeration counts as flags when no member has more than one bit, and they are not just 0, 1, 2.
bool IsFlags(const EnumDescription& members, size_t count) {
    // Members 0, 1, 2 and 4 make `all` 7 and count as flags. Members 0, 1 and 2 make it 3 and do
    // not.
    int64_t all = 0;
    for (size_t i = 0; i < count; ++i) {
        if (std::popcount(static_cast<uint64_t>(members.valueAt(i))) > 1)
            return false;
        all |= members.valueAt(i);
    }
    return all > 3;
}

// Empty for unmarked types and for those that cannot be made. `Outer::Inner` gives `Inner`; a name
// without a colon is taken whole, since `npos + 1` is 0.
std::string_view ShortKeyOf(const RecordType& type) {
    return type.hasShortTag && type.make ? type.name.substr(type.name.rfind(':') + 1) : std::string_view();
}

// The short keys of all registered types, made again when types have been registered since. While two types share a
// key every use of the keys throws, so that no save holds a key that would read back as either of them.
class ShortKeys {
public:
    static const RecordType* Find(std::string_view key) {
        static ShortKeys keys;
        const std::scoped_lock lock(keys._mutex);
        // The count starts at 0, so the first use builds the index once any type is registered.
        if (keys._typeCount != TypeRegistry::All().size())
            keys.Index();
        const auto found = keys._types.find(key);
        return found != keys._types.end() ? found->second : nullptr;
    }

private:
    void Index() {
        const std::vector<const RecordType*>& all = TypeRegistry::All();
        std::unordered_map<std::string_view, const RecordType*> types;
        for (const RecordType* type : all) {
            const std::string_view key = ShortKeyOf(*type);
            if (key.empty())
                continue;
            if (const auto [entry, isNew] = types.emplace(key, type); !isNew)
                throw InvalidOperationError(
                    "[JsonPolymorphBuilder] Two different types registered on the same key: {} -> {}, {}", key,
                    type->name, entry->second->name);
        }
        // Both are set only after the loop has found no clash. Otherwise the old count stays, and
        // the next use indexes and throws again.
        _types = std::move(types);
        _typeCount = all.size();
    }

    std::mutex _mutex;
    std::unordered_map<std::string_view, const RecordType*> _types;
    size_t _typeCount = 0;
};

} // namespace

std::string TypeTagOf(const RecordType& type) {
    return StringUtils::Replace(type.name, "::", "+").append(ModuleSuffix);
}

const RecordType* FindByTypeTag(std::string_view tag) {
    // Without a comma `find` gives `npos` and the whole tag is the name. Whatever follows a comma
    // is not compared.
    const std::string_view name = tag.substr(0, tag.find(','));
    return name.find('+') == std::string_view::npos ? TypeRegistry::Find(name)
                                                    : TypeRegistry::Find(StringUtils::Replace(name, "+", "::"));
}

std::string_view JsonPolymorphBuilder::GetTarget(const RecordType& type) {
    const std::string_view key = ShortKeyOf(type);
    if (!key.empty())
        ShortKeys::Find(key); // Only for its check that no other class has the key.
    return key;
}

const RecordType* JsonPolymorphBuilder::GetClass(std::string_view key) {
    return key.empty() ? nullptr : ShortKeys::Find(key);
}

std::string EnumText(const IntegerType& type, int64_t value) {
    if (const std::string_view name = base::detail::EnumName(type.members, value); !name.empty())
        return std::string(name);

    const std::vector<std::string_view> names = base::detail::SplitNames(type.members.memberNames);
    std::string text;
    int64_t rest = value;
    if (IsFlags(type.members, names.size())) {
        // Each member takes its bit out of `rest`, so a second member with the same bit is left
        // out. With A = 1, B = 2 and D = 8, the value 10 gives `B, D`.
        for (size_t i = 0; i < names.size(); ++i) {
            if (rest & type.members.valueAt(i)) {
                rest &= ~type.members.valueAt(i);
                text.append(text.empty() ? "" : ", ").append(names[i]);
            }
        }
    }
    // Bits that no member covers turn the whole value into a number: with those members, 14 leaves
    // 4 over and is written as `14`.
    return rest == 0 && !text.empty() ? text : std::to_string(value);
}

// On false `value` may hold an out-of-range number or part of a combination, so it counts only on
// true.
bool TryParseInteger(const IntegerType& type, std::string_view text, int64_t& value, LetterCase letterCase) {
    if (const std::optional<int64_t> number = TryParseNumber<int64_t>(text)) {
        value = *number;
        return value >= type.min && value <= type.max;
    }

    value = 0;
    for (const std::string& name : StringUtils::Split(text, ",")) {
        int64_t member = 0;
        if (!TryParseMember(type.members, Trim(name), member, letterCase))
            return false;
        // Names are combined bit by bit, so `B, D` with 2 and 8 gives 10 again.
        value |= member;
    }
    return true;
}

} // namespace ember::inline json
