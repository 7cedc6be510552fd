#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ember::inline engine {
class Engine;
}

namespace ember::fuzz {

// True when the inputs are being replayed rather than fuzzed: the log then prints, to help with a failure.
extern bool Replaying;

// An engine on the game's content, with a still clock and a data folder of its own. `firstFolders` are searched
// before the game's content. Run from the checkout's root, as the tests are.
class FuzzEngine {
public:
    explicit FuzzEngine(std::vector<std::string> firstFolders = {});
    FuzzEngine(const FuzzEngine&) = delete;
    ~FuzzEngine();

    Engine& Get() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace ember::fuzz
