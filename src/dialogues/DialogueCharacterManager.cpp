/*
 * Keeps every registered character configuration in a list under its id, oldest first, and picks a
 * portrait from those lists. A request falls through three levels: the exact state, the "base"
 * state of the same id, then the portrait for the unknown. The lists hold plain pointers, so the
 * configurations must outlive the manager.
 */
#include "dialogues/DialogueCharacterManager.h"

#include "base/Log.h"
#include "session/Configs.h"
#include "session/GameSession.h"

#include <algorithm>
#include <ranges>

namespace ember::dialogues {
namespace {

const DialogueCharactersConfig& Authored() {
    return session::GameSession::GetConfigs().DialogueCharacters();
}

AssetRef<Sprite> UnknownPortrait() {
    const auto& characters = Authored().Characters();
    // Calling front() on an empty vector is undefined, so both levels are checked; without a
    // portrait the reference stays empty.
    if (characters.empty() || characters.front()->States().empty())
        return {};
    return characters.front()->States().front().Asset;
}

} // namespace

void DialogueCharacterManager::Initialize() {
    Log::Info("[CharacterManager] Initialize with local database");
    Register(Authored());
}

void DialogueCharacterManager::Register(const DialogueCharactersConfig& config) {
    for (const CharacterConfig* character : config.Characters())
        Register(*character);
}

void DialogueCharacterManager::Register(const CharacterConfig& character) {
    std::vector<const CharacterConfig*>& namesakes = _data[character.ID()];
    // Duplicates are told by address, not by id: a second configuration with the same id is kept
    // as well.
    if (std::ranges::count(namesakes, &character) > 0)
        Log::Warning("[CharacterManager] Register {} - already registered.", character.ID());
    else
        namesakes.push_back(&character);
}

AssetRef<Sprite> DialogueCharacterManager::Get(const std::string& id, std::string_view state) const {
    const CharacterState* base = nullptr;
    if (const auto namesakes = _data.find(id); namesakes != _data.end()) {
        // An exact match returns at once, so the newest wins, while `base` is overwritten on the
        // way to the oldest. With A (base, joy) registered before B (base), "joy" gives A's joy
        // and "anger" gives A's base.
        for (const CharacterConfig* character : std::views::reverse(namesakes->second)) {
            for (const CharacterState& candidate : character->States()) {
                if (candidate.Key == state)
                    return candidate.Asset;
                if (candidate.Key == "base")
                    base = &candidate;
            }
        }
    }
    if (base) {
        Log::Warning("[CharacterManager] Character state not found {}[{}]! Fallback to base state", id, state);
        return base->Asset;
    }
    Log::Warning("[CharacterManager] Character not found {}[{}]! Fallback to Unknown character", id, state);
    return UnknownPortrait();
}

} // namespace ember::dialogues
