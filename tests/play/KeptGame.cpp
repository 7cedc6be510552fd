/*
 * Copies a saved game into a folder of its own, or starts a data folder from a fixed preferences
 * file.
 */
#include "play/KeptGame.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ember::test {

std::string KeptGamesFolder() {
    const char* folder = std::getenv("EMBERLINE_KEEP_GAMES");
    return folder ? folder : "";
}

std::string KeepGame(const std::string& dataFolder, std::string_view kept) {
    const std::filesystem::path copy = std::filesystem::path(KeptGamesFolder()) / fmt::format("{}.data", kept);
    // An earlier copy goes first, since copying onto an existing file throws.
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    for (const std::string_view file : {"PlayerProgress", "preferences.json"})
        std::filesystem::copy(std::filesystem::path(dataFolder) / file, copy / file);
    return copy.string();
}

void InstallWithFixedId(const std::string& dataFolder) {
    // The stream closes as this statement ends, so the file is written before the return.
    std::ofstream(std::filesystem::path(dataFolder) / "preferences.json") << R"({"device_id": "5e77a1ed0f1a7e01"})";
}

} // namespace ember::test
