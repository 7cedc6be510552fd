/*
 * Reads every JSON file of one language folder into a single list of keys and texts, and throws
 * when there is nothing to read.
 */
#include "localization/LocalizationData.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"

namespace ember::localization {

LocalizationData::LocalizationData(const std::string& folderKey) {
    // With the closing slash, the folder "EN" is no prefix of a file's key in "ENH".
    const std::vector<std::string> files = Assets().Keys(folderKey + "/");
    if (files.empty())
        throw InvalidKeyError("There is no localization table \"{}\".", folderKey);

    for (const std::string& file : files) {
        const JsonValue texts = Assets().ReadJson(file);
        ContentReader reader(file + ".json");
        if (!texts.IsObject())
            reader.Fail("expected an object of keys and texts");
        // Repeated keys all stay in the list; the provider copies them in order, so the last one
        // wins.
        for (const JsonMember& text : texts.AsObject())
            reader.Within(text.name, [&] { _entries.push_back({text.name, text.value.AsString()}); });
    }
}

} // namespace ember::localization
