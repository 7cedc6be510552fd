#include "session/progress/ProgressFile.h"

#include "city/economy/CitiesState.h"
#include "city/economy/CityState.h"
#include "session/Constants.h"
#include "session/progress/PlayerProgress.h"
#include "json/JsonHelper.h"

namespace ember::session {
namespace {

constexpr Version OldestUsableVersion{0, 1, 1};

bool HasPart(const JsonValue& record, std::string_view name) {
    const JsonValue* part = record.Find(name);
    return part && !part->IsNull();
}

// Defaults for these would look like a player who has lost everything, and be saved over what is left.
bool IsEssential(const FieldInfo& part) {
    return part.name == "ItemsState" || part.name == "CitiesState";
}

} // namespace

std::string SerializePlayerProgress(const PlayerProgress& progress) {
    return JsonHelper::SerializeToString(progress);
}

std::unique_ptr<PlayerProgress> ParsePlayerProgress(std::string_view text) {
    const RecordType& type = RecordTypeOf<PlayerProgress>();
    const JsonReader reader(text);
    const JsonValue& json = reader.Root();
    auto progress = std::make_unique<PlayerProgress>();
    reader.Read(json, type, progress.get());

    // A record that does not say who wrote it counts as current: a reset would throw its cities away.
    if (!HasPart(json, "CurrentClientVersion"))
        progress->CurrentClientVersion = Constants::ClientVersion();
    if (!HasPart(json, "InitialClientVersion"))
        progress->InitialClientVersion = progress->CurrentClientVersion;

    // The language names the tables to load, and a number that is none of them would stop the start.
    if (EnumName(progress->Language).empty())
        reader.Fail(*json.Find("Language"), fmt::format("{} is no language", static_cast<int>(progress->Language)));

    if (IsFromOldClient(*progress))
        return progress;
    for (const FieldInfo& part : type.fields) {
        if (IsEssential(part) && !HasPart(json, part.savedName))
            reader.Fail(json, fmt::format("The record has no {}", part.savedName));
    }
    // Every start goes to the current city.
    if (!progress->CitiesState.GetCurrentCityState())
        reader.Fail(*json.Find("CitiesState"),
                    fmt::format("The current city \"{}\" has no record", progress->CitiesState.CurrentCityId()));
    return progress;
}

bool IsFromOldClient(const PlayerProgress& progress) {
    return progress.CurrentClientVersion < OldestUsableVersion;
}

} // namespace ember::session
