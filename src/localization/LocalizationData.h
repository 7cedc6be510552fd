#pragma once

#include <span>
#include <string>
#include <vector>

namespace ember::localization {

// One language's table. In content it is a folder with a file for each area of the game, each a flat object of keys
// and texts.
class LocalizationData {
public:
    struct Entry {
        std::string TextKey;
        std::string Text;
    };

    // Throws when the folder has no file, or a file is no table.
    explicit LocalizationData(const std::string& folderKey);

    // In the order of the files' names, then as written.
    std::span<const Entry> Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

} // namespace ember::localization
