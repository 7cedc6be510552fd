// One authored file, read as the game reads content: the file itself and every asset inside it, linking freely to
// the game's own content. A mistake must come out as the catalogue's error, which names the file and the field.
#include "FuzzEngine.h"

#include "engine/assets/AssetCatalogue.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace ember::fuzz {
namespace {

constexpr std::string_view Key = "Fuzz";

struct Setup {
    // The catalogue lists its files when it is made, so the input's file is there first and rewritten each time.
    Setup() {
        folder.Write("Fuzz.json", "{}");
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
    } catch (const ContentError&) {
    } catch (const InvalidKeyError&) {
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Content failed with something other than a content error: %s\n", error.what());
        std::abort();
    }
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
    fuzz::setup->folder.Write("Fuzz.json", {reinterpret_cast<const char*>(data), size});
    Assets().Clear();
    fuzz::ExpectContentErrorOnly([] { Assets().Load(fuzz::Key); });
    fuzz::ExpectContentErrorOnly([] {
        for (const std::string& inner : Assets().InnerKeys(fuzz::Key))
            fuzz::ExpectContentErrorOnly([&inner] { Assets().Load(inner); });
    });
    return 0;
}
