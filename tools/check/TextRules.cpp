/*
 * Reports trouble with localized texts: keys that one language lacks or repeats, and keys in
 * assets that neither language has a text for. The English and Russian tables are read first,
 * because the union of their keys is what the assets are then held against. An asset is walked
 * through its reflected type down to its strings. Whether a string is a text key is decided at the
 * record field that holds it, and that answer is handed down through lists, maps and owners.
 */
#include "check/ContentCheck.h"

#include "base/TypeInfo.h"
#include "city/config/CityConfig.h"
#include "engine/scene/Template.h"
#include "foundation/Language.h"
#include "localization/LocalizationData.h"

#include <algorithm>
#include <map>
#include <set>

namespace ember::check {
namespace {

using KeySet = std::set<std::string, std::less<>>;

// A text key is a plain string, so it is known by its field's name.
bool HoldsTextKey(const RecordType& record, const FieldInfo& field) {
    // These must match the whole name, while the endings below need only close it. Case counts:
    // "titleTextId" matches by its ending, but plain "textId" does not end in "TextId" and so is
    // listed here.
    constexpr std::string_view Names[] = {"textId", "textKey", "localeName", "nameLocalized", "nameId"};
    constexpr std::string_view Endings[] = {"TextId", "TextIds", "TextKey", "LocalizationKey", "LocaleName"};
    const std::string& name = field.contentName;
    return std::ranges::count(Names, name) > 0 ||
           std::ranges::any_of(Endings, [&](std::string_view ending) { return name.ends_with(ending); }) ||
           (record.name == "ItemConfig" && name == "name");
}

// An empty place adds no dot, so a path starts with its first name: "" and "title" give "title",
// "Title" and "Label" give "Title.Label".
std::string Join(const std::string& place, std::string_view field) {
    return place.empty() ? std::string(field) : fmt::format("{}.{}", place, field);
}

// The keys that have a text in any language. One that is not in all of them is reported.
KeySet CheckTables(Report& report) {
    // A folder gets its entry with its first key, so a language whose table gave no keys is not
    // compared below, which spares a report for every known key.
    std::map<std::string, KeySet> tables;
    KeySet all;
    for (const Language language : {Language::EN, Language::RU}) {
        const std::string folder = fmt::format("Localizations/{}", EnumName(language));
        report.Guarded(folder + "/*", [&] {
            const localization::LocalizationData table(folder);
            for (const auto& [key, text] : table.Entries()) {
                if (!tables[folder].insert(key).second)
                    report.Add(folder + "/*", key, "the key has two texts");
                all.insert(key);
            }
        });
    }
    for (const auto& [folder, keys] : tables) {
        // A key found only in English is reported once, under the Russian folder, and still counts
        // as known when the assets are checked.
        for (const std::string& key : all) {
            if (!keys.contains(key))
                report.Add(folder + "/*", key, "the text is missing in this language");
        }
    }
    return all;
}

// Walks what one asset holds, without following its links, and reports the text keys that have no text.
class KeyFinder {
public:
    KeyFinder(const Asset& asset, const KeySet& known, Report& report)
        : _asset(asset), _known(known), _report(report) {}

    void Run() const {
        // A template's content sits in its tree of objects, so it is walked from its root. Another
        // asset is walked as one value, if its type is registered.
        if (const auto* source = dynamic_cast<const Template*>(&_asset))
            VisitObject(source->Root(), {});
        else if (TypeRegistry::Find(typeid(_asset)))
            Visit(RealTypeOf(_asset), {});

        if (const auto* city = dynamic_cast<const city::CityConfig*>(&_asset)) {
            Require(city->LocaleName(), "id");
            Require(city->DescriptionLocaleName(), "id");
        }
    }

private:
    void VisitObject(const SceneObject& object, const std::string& place) const {
        for (const std::shared_ptr<Component>& component : object.Components()) {
            // Binding to a reference lets typeid give the component's real type. An unregistered
            // component is passed over, but its siblings and the child objects are still visited.
            if (const Component& held = *component; TypeRegistry::Find(typeid(held)))
                Visit(RealTypeOf(held), Join(place, RealTypeOf(held).type->name));
        }
        for (const auto& child : object.Children())
            VisitObject(*child, Join(place, child->Name()));
    }

    void Visit(TypedValue value, const std::string& place) const { Visit(*value.type, value.address, place, false); }

    // A record decides afresh for each of its fields, whatever flag it was given; lists, maps and
    // owners pass the flag on. So the strings of a list field "hintTextIds" are checked at
    // "hintTextIds[0]", "hintTextIds[1]" and so on, while a string without the flag is ignored.
    void Visit(const TypeInfo& type, const void* value, const std::string& place, bool isKey) const {
        if (type.kind == TypeKind::String && isKey) {
            Require(*static_cast<const std::string*>(value), place);
        } else if (type.kind == TypeKind::Record) {
            const auto& record = type.As<RecordType>();
            for (const FieldInfo& field : record.fields)
                Visit(field.type(), field.In(value), Join(place, field.contentName), HoldsTextKey(record, field));
        } else if (type.kind == TypeKind::List) {
            const auto& list = type.As<ListType>();
            for (size_t i = 0; i < list.size(value); ++i)
                Visit(list.element(), list.at(value, i), fmt::format("{}[{}]", place, i), isKey);
        } else if (type.kind == TypeKind::Map) {
            // Only the values are visited, and the number in the path is the entry's position, not
            // its key.
            const auto& map = type.As<MapType>();
            for (size_t i = 0; i < map.size(value); ++i)
                Visit(map.value(), map.valueAt(value, i), fmt::format("{}[{}]", place, i), isKey);
        } else if (type.kind == TypeKind::Owner) {
            // An owner that holds nothing gives a null type and is skipped. What it holds is
            // reported at the owner's own place.
            if (const TypedValue owned = type.As<OwnerType>().get(value); owned.type)
                Visit(*owned.type, owned.address, place, isKey);
        }
    }

    void Require(const std::string& key, const std::string& place) const {
        // An empty key passes as no text asked for. A key with a text in just one language passes
        // too, since CheckTables has reported it.
        if (!key.empty() && !_known.contains(key))
            _report.Add(_asset.Key(), place, fmt::format("there is no text \"{}\"", key));
    }

    // Only references are kept, so the asset, the key set and the report must outlive the finder.
    const Asset& _asset;
    const KeySet& _known;
    Report& _report;
};

} // namespace

// The pointers must not be null, as each one is dereferenced for its key.
void CheckTexts(const std::vector<const Asset*>& assets, Report& report) {
    const KeySet known = CheckTables(report);
    for (const Asset* asset : assets)
        report.Guarded(asset->Key(), [&] { KeyFinder(*asset, known, report).Run(); });
}

} // namespace ember::check
