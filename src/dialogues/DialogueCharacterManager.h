#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"
#include "session/IManager.h"

#include <map>

namespace ember::inline engine {
class Sprite;
}

namespace ember::dialogues {

// A character's portrait in one mood or pose. That of the key "base" stands in for those that are missing.
struct CharacterState {
    std::string Key;
    AssetRef<Sprite> Asset;

    DESCRIBE(CharacterState, void, Key, Asset);
};

class CharacterConfig final : public Asset {
public:
    const std::string& ID() const { return _id; }
    const std::vector<CharacterState>& States() const { return _states; }

private:
    std::string _id;
    std::vector<CharacterState> _states;
    DESCRIBE(CharacterConfig, Asset, _id, _states);
};

// The first state of the first character is the portrait of whoever is unknown.
class DialogueCharactersConfig final : public session::ConfigBase {
public:
    const std::vector<const CharacterConfig*>& Characters() const { return _characters; }

    void OnAfterLoad() const { session::RequireEntries(_characters, "characters"); }

private:
    std::vector<const CharacterConfig*> _characters;
    DESCRIBE(DialogueCharactersConfig, ConfigBase, _characters);
};

// Finds the portrait of whoever speaks. Several configurations may share an id: the newest that has a state gives it,
// but the stand-in for a missing state comes from the oldest.
class DialogueCharacterManager final : public session::IManager {
public:
    void Initialize();
    void Register(const DialogueCharactersConfig& config);
    void Register(const CharacterConfig& character);

    // What is missing is logged, and answered with a stand-in.
    AssetRef<Sprite> Get(const std::string& id, std::string_view state) const;

private:
    std::map<std::string, std::vector<const CharacterConfig*>> _data;
};

} // namespace ember::dialogues
