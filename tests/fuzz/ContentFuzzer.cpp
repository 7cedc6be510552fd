// One authored file, read as the game reads content: the file itself and every asset inside it, linking freely to
// the game's own content. A mistake must come out as the catalogue's error, which begins with the file's name.
#include "FuzzEngine.h"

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

constexpr std::string_view Key = "Fuzz";
constexpr std::string_view FileName = "Fuzz.json";

struct Setup {
    // The catalogue lists its files when it is made, so the input's file is there first and rewritten each time.
    Setup() {
        folder.Write(FileName, "{}");
        engine = std::make_unique<FuzzEngine>(std::vector{folder.Path()});
    }

    test::TemporaryFolder folder;
    std::unique_ptr<FuzzEngine> engine;
};

std::unique_ptr<Setup> setup;

template <class Action>
void ExpectContentErrorOnly(Action&& action) {
    try {
        action();
        return;
    } catch (const ContentError& error) {
        if (Replaying)
            std::fprintf(stderr, "Refused: %s\n", error.what());
        if (std::string_view(error.what()).starts_with(FileName))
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

} // namespace
} // namespace ember::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ember::fuzz::PrepareProcess();
    ember::fuzz::setup = std::make_unique<ember::fuzz::Setup>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    fuzz::setup->folder.Write(fuzz::FileName, {reinterpret_cast<const char*>(data), size});
    Assets().Clear();
    fuzz::ExpectContentErrorOnly([] { Assets().Load(fuzz::Key); });
    fuzz::ExpectContentErrorOnly([] {
        for (const std::string& inner : Assets().InnerKeys(fuzz::Key))
            fuzz::ExpectContentErrorOnly([&inner] { Assets().Load(inner); });
    });
    return 0;
}
