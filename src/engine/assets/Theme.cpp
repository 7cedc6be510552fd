/*
 * Replaces texts such as "@name" in a JSON file with the values they name, and folds the objects
 * under "$use" into the objects that ask for them. Apply takes the file's "$define" out, then
 * Expand walks the rest from the inside out, looking first in those names and then in the theme's.
 * The theme's own values go through the same Apply once, in the constructor, so files are given
 * them already expanded.
 */
#include "engine/assets/Theme.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// Names that use each other several times over could otherwise fill the memory.
constexpr size_t MaxValues = 2'000'000;

// The whole name is tried before it is split at its first dot, so a member literally called "a.b"
// wins over b inside a.
const JsonValue* FindNamed(const JsonValue& values, std::string_view name) {
    if (const JsonValue* value = values.Find(name))
        return value;
    const size_t dot = name.find('.');
    const JsonValue* group = dot == std::string_view::npos ? nullptr : values.Find(name.substr(0, dot));
    return group ? FindNamed(*group, name.substr(dot + 1)) : nullptr;
}

JsonValue TakeMember(JsonValue& object, std::string_view name) {
    JsonValue::Members& members = object.AsObject();
    const auto member = std::ranges::find(members, name, &JsonMember::name);
    if (member == members.end())
        return {};
    JsonValue value = std::move(member->value);
    members.erase(member);
    return value;
}

// Lays `over` on `base`: objects merge, and anything else replaces.
void Merge(JsonValue& base, JsonValue over) {
    if (!base.IsObject() || !over.IsObject()) {
        base = std::move(over);
        return;
    }
    for (JsonMember& member : over.AsObject()) {
        if (const JsonValue* existing = base.Find(member.name))
            Merge(const_cast<JsonValue&>(*existing), std::move(member.value));
        else
            base.AsObject().push_back(std::move(member));
    }
}

// Layers merge in order and the object itself comes last, so later ones win: with the layers a=1,
// b=2 and then b=3, an object that has a=5 ends with a=5 and b=3.
void ApplyUse(JsonValue& object) {
    JsonValue used = TakeMember(object, "$use");
    if (used.IsNull())
        return;
    JsonValue merged;
    for (JsonValue& layer : used.IsArray() ? std::move(used.AsArray()) : JsonValue::Elements{std::move(used)}) {
        if (!layer.IsObject())
            throw InvalidDataError("$use: expected an object, found {}", layer.KindName());
        Merge(merged, std::move(layer));
    }
    Merge(merged, std::move(object));
    object = std::move(merged);
}

} // namespace

Theme::Theme(const JsonValue& values) : _values(values) {
    // _values must already hold the raw copy here, because Apply looks names up in it while it
    // expands.
    _values = Apply(values);
}

const JsonValue* Theme::Find(std::string_view name) const {
    return FindNamed(_values, name);
}

JsonValue Theme::Apply(JsonValue file) const {
    const JsonValue own = file.IsObject() ? TakeMember(file, "$define") : JsonValue();
    size_t budget = MaxValues;
    Expand(file, own, 0, budget);
    return file;
}

void Theme::Expand(JsonValue& value, const JsonValue& own, int depth, size_t& budget) const {
    // Following a name adds to the depth too, so a name that leads back to itself ends here.
    if (budget-- == 0 || depth > static_cast<int>(JsonValue::MaxDepth) * 2)
        throw InvalidDataError("a name is defined by itself, or grows without bound");

    if (value.IsArray()) {
        for (JsonValue& element : value.AsArray())
            Expand(element, own, depth + 1, budget);
    } else if (value.IsObject()) {
        // Members go first, so that "$use" already holds objects rather than names when ApplyUse
        // reads it.
        for (JsonMember& member : value.AsObject())
            Expand(member.value, own, depth + 1, budget);
        ApplyUse(value);
    } else if (value.IsString() && value.AsString().starts_with('@')) {
        const std::string name = value.AsString().substr(1);
        if (name.starts_with('@')) {
            // "@@x" becomes the text "@x", and the return keeps that from being looked up as a
            // name.
            value = JsonValue(name);
            return;
        }
        const JsonValue* named = FindNamed(own, name);
        if (!named && !(named = Find(name)))
            throw InvalidDataError("neither the file nor the theme defines \"@{}\"", name);
        value = *named;
        Expand(value, own, depth + 1, budget);
    }
}

} // namespace ember::inline engine
