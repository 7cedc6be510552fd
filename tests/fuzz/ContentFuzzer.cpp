// One authored file, read as the game reads content: the file itself and every asset inside it, linking freely to
// the game's own content. A mistake must come out as the catalogue's error, which begins with the file's name. Text
// that is not JSON is read as the land round a city, which the game then readies for play as its map does: the grid
// laid out, its placements read and its walkable areas found.
#include "FuzzEngine.h"

#include "adventure/entities/EntityConfig.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "base/Error.h"
#include "engine/assets/AssetCatalogue.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace ember::fuzz {
namespace {

struct Input {
    std::string_view Key;
    std::string_view FileName;
};

constexpr Input Json{"Fuzz", "Fuzz.json"};
constexpr Input Land{"FuzzLand", "FuzzLand.map"};

struct Setup {
    // The catalogue lists its files when it is made, so the input's files are there first and rewritten each time.
    Setup() {
        folder.Write(Json.FileName, "{}");
        folder.Write(Land.FileName, "size 1 1\nground . 0\nland\n.\n");
        engine = std::make_unique<FuzzEngine>(std::vector{folder.Path()});
    }

    test::TemporaryFolder folder;
    std::unique_ptr<FuzzEngine> engine;
};

// Made on the first input, once the game's types are registered.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// After a byte-order mark and blanks, a JSON file begins with its object.
bool IsJson(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

template <class Action>
void ExpectContentErrorOnly(std::string_view fileName, Action&& action) {
    try {
        action();
        return;
    } catch (const ContentError& error) {
        if (Replaying)
            std::fprintf(stderr, "Refused: %s\n", error.what());
        if (std::string_view(error.what()).starts_with(fileName))
            return;
        std::fprintf(stderr, "A content error does not name the file: %s\n", error.what());
    } catch (const InvalidKeyError& error) {
        if (Replaying)
            std::fprintf(stderr, "Refused: %s\n", error.what());
        return;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Content failed with something other than a content error: %s\n", error.what());
    }
    std::abort();
}

// As the map readies its copy of the grid: every slot a cell, the placements read, and the walkable areas found from
// the ground cells, the city's among them. A land that the content check would refuse may be refused here with the
// game's error; nothing may crash.
void ReadyForPlay(const adventure::MapGrid& authored) {
    adventure::MapGrid grid(authored);
    grid.Initialize();
    const std::vector<adventure::EntityMapState> placed = adventure::MapEntitiesData::FromPlacements(grid.Placements());
    std::vector<adventure::GridCell*> ground;
    for (std::optional<adventure::GridCell>& cell : grid.GridCells())
        if (cell && cell->IsGround())
            ground.push_back(&*cell);
    adventure::NavigationGraph navigation;
    navigation.Initialize(grid, {});
    navigation.Build(ground);
    for (const adventure::AxialPosition safe : grid.SafeAreaPositions())
        navigation.TryGetNavigationArea(safe.X, safe.Y);
    for (const adventure::EntityMapState& entity : placed)
        grid.GetCell(entity.AxialPosition);
    if (Replaying)
        std::fprintf(stderr, "A land of %zu ground cells, %zu walkable areas and %zu placements\n", ground.size(),
                     navigation.NavigationAreas().size(), placed.size());
}

} // namespace
} // namespace ember::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::Input input = fuzz::IsJson(bytes) ? fuzz::Json : fuzz::Land;
    fuzz::TheSetup().folder.Write(input.FileName, bytes);
    Assets().Clear();
    if (input.Key == fuzz::Land.Key) {
        fuzz::ExpectContentErrorOnly(input.FileName, [] {
            const auto& grid = Assets().Load<adventure::MapGrid>(fuzz::Land.Key);
            try {
                fuzz::ReadyForPlay(grid);
            } catch (const Error& error) {
                if (fuzz::Replaying)
                    std::fprintf(stderr, "Refused in play: %s\n", error.what());
            }
        });
        return 0;
    }
    fuzz::ExpectContentErrorOnly(input.FileName, [] { Assets().Load(fuzz::Json.Key); });
    fuzz::ExpectContentErrorOnly(input.FileName, [] {
        for (const std::string& inner : Assets().InnerKeys(fuzz::Json.Key))
            fuzz::ExpectContentErrorOnly(fuzz::Json.FileName, [&inner] { Assets().Load(inner); });
    });
    return 0;
}
