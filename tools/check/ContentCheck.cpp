/*
 * Collects the mistakes in a Report and runs the whole check from CheckContent. Loading comes
 * first: CheckAssets gives the assets that loaded, and the later checks walk that list, so an
 * asset that failed is reported there and left out of the rest. Direct calls, exceptions caught by
 * Guarded and logged errors all end in AddOnce, which drops repeats.
 */
#include "check/ContentCheck.h"

#include "adventure/map/grid/MapGrid.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <set>

namespace ember::check {
namespace {

// JSON that is read whole by its user, and is no asset.
bool IsPlainData(std::string_view fileKey) {
    return fileKey == "Theme" || fileKey.starts_with("Localizations/");
}

// The copy stays inactive: most components need a running game before they can be enabled.
void CheckTemplate(const Template& source) {
    const Handle<SceneObject> shelf = SceneObject::Create("Shelf");
    shelf->SetActive(false);
    // The shelf is inactive and so is all that hangs under it, so the search has to include
    // inactive objects to find any animator.
    for (const Handle<Animator>& animator :
         source.Instantiate(shelf)->GetComponentsInChildren<Animator>(Inactive::Include))
        animator->CheckClips();
    shelf->DestroyNow();
}

} // namespace

void Report::Add(std::string_view assetKey, std::string_view field, std::string_view reason) {
    // The extension goes before the '#', so key "A/B#C", field "id" and reason "missing" give
    // "A/B.json#C: id: missing". Without a '#', find gives npos, which min cuts to the key's
    // length, and the inner part is empty.
    const size_t inner = std::min(assetKey.find('#'), assetKey.size());
    AddOnce(fmt::format("{}.json{}: {}{}{}", assetKey.substr(0, inner), assetKey.substr(inner), field,
                        field.empty() ? "" : ": ", reason));
}

void Report::AddAt(std::string_view file, std::string_view reason) {
    AddOnce(fmt::format("{}: {}", file, reason));
}

void Report::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error)
        Add(_subject, {}, line);
}

void Report::AddThrown(const std::exception& error) {
    // A ContentError's text is taken as it stands, for it names its file itself. Anything else is
    // put down to the asset that Guarded noted last.
    if (dynamic_cast<const ContentError*>(&error))
        AddOnce(error.what());
    else
        Add(_subject, {}, error.what());
}

void Report::AddOnce(std::string problem) {
    // A linear search in a vector keeps the problems in the order they were found.
    if (std::ranges::count(_problems, problem) == 0)
        _problems.push_back(std::move(problem));
}

std::vector<const Asset*> CheckAssets(std::string_view prefix, Report& report) {
    std::vector<std::string> keys;
    for (const std::string& file : Assets().Keys(prefix)) {
        report.Guarded(file, [&] {
            // If the inner keys cannot be read, the file's own key is not added either, so the
            // file is not tried again below. A plain data file still gives its inner keys.
            std::ranges::move(Assets().InnerKeys(file), back_inserter(keys));
            if (!IsPlainData(file))
                keys.push_back(file);
        });
    }

    std::vector<const Asset*> assets;
    for (const std::string& key : keys) {
        report.Guarded(key, [&] {
            // A failed load throws before anything is added, while a template that fails its check
            // afterwards stays in the list.
            assets.push_back(&Assets().Load(key));
            if (const auto* source = dynamic_cast<const Template*>(assets.back()))
                CheckTemplate(*source);
        });
    }
    return assets;
}

void CheckMaps(const std::vector<const Asset*>& assets, Report& report) {
    for (const Asset* asset : assets) {
        const auto* map = dynamic_cast<const adventure::MapGrid*>(asset);
        if (!map)
            continue;
        for (const std::string& mistake : adventure::FindMapMistakes(*map))
            report.AddAt(map->Key() + ".map", mistake);
        std::set<std::string_view> configured;
        // A template is tried once for each map, however often it is placed.
        for (const adventure::TextMapEntity& placed : map->Placements())
            if (configured.insert(placed.Template).second)
                report.Guarded(map->Key(), [&] { map->PlacedConfig(placed); });
    }
}

size_t CheckContent(Report& report) {
    const std::vector<const Asset*> assets = CheckAssets({}, report);
    CheckTexts(assets, report);
    CheckMaps(assets, report);
    CheckEntities(assets, report);
    CheckEntityViews(assets, report);
    CheckCutscenes(assets, report);

    const std::string cities = "Configs/AllCityConfigs";
    report.Guarded(cities, [&] {
        const auto& all = Assets().Load<city::AllCityConfigs>(cities);
        CheckCities(all, report);
        if (!all.Cities().empty())
            CheckTutorialCity(all.Cities().front().AssetReference.Load(), report);
    });
    return assets.size();
}

} // namespace ember::check
