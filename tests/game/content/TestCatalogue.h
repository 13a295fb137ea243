/*
 * Builds a small fixed catalogue of characters, skins and boards, and a player whose unlocks and
 * records are given up front. Tests rely on the positions, names and keys set here, so inserting
 * or reordering items changes the indices they expect. Between them the items cover the cases of
 * the unlock rule: free, Loot with a key, and Loot with an empty key.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/services/PlayerUnlocks.h"

namespace game::testing {

using Character = SelectableCharactersConfig::CharacterData;
using Skin = Character::CharacterSkin;
using Board = SelectableBoardsConfig::BoardData;

inline Skin MakeSkin(std::string name, UnlockType type = UnlockType::Free, std::string key = {}) {
    Skin skin;
    skin.skinName = std::move(name);
    skin.unlockType = type;
    skin.unlockKey = std::move(key);
    return skin;
}

// Characters: 0 "Ava" (free; skins free, free, loot "ava_gold"), 1 "Bo" (loot
// "chr_bo"; skins free, loot "bo_neon"), 2 "Cy" (free; skins free, loot with no key),
// 3 "Dot" (loot with no key: usable by everybody).
inline SelectableCharactersConfig MakeCharacters() {
    SelectableCharactersConfig config;
    // The name is copied and not moved into the character, because the loop below still needs it
    // for every skin.
    auto add = [&](std::string name, UnlockType type, std::string key, std::vector<Skin> skins) {
        Character c;
        c.characterName = name;
        c.unlockType = type;
        c.unlockKey = std::move(key);
        c.characterSkins = std::move(skins);
        for (Skin& s : c.characterSkins) {
            // Filled in by hand here, since these characters are built without a file; a skin's
            // unlock message reads this name.
            s.ownerCharacterName = name;
        }
        config.characters.push_back(std::move(c));
    };
    add("Ava", UnlockType::Free, "",
        {MakeSkin("Red"), MakeSkin("Blue"), MakeSkin("Gold", UnlockType::Loot, "ava_gold")});
    add("Bo", UnlockType::Loot, "chr_bo", {MakeSkin("Plain"), MakeSkin("Neon", UnlockType::Loot, "bo_neon")});
    add("Cy", UnlockType::Free, "", {MakeSkin("Grey"), MakeSkin("Keyless", UnlockType::Loot, "")});
    add("Dot", UnlockType::Loot, "", {MakeSkin("Only")});
    return config;
}

// Boards: 0 free, 1 loot "brd_x", 2 free.
inline SelectableBoardsConfig MakeBoards() {
    SelectableBoardsConfig config;
    // All three tuples must have the same type for the braced list to compile. The string literals
    // decay to const char* and become std::string on assignment.
    for (auto [name, type, key] :
         {std::tuple{"Plank", UnlockType::Free, ""}, std::tuple{"X", UnlockType::Loot, "brd_x"},
          std::tuple{"Comet", UnlockType::Free, ""}}) {
        Board b;
        b.boardName = name;
        b.unlockType = type;
        b.unlockKey = key;
        config.boards.push_back(b);
    }
    return config;
}

// A player holding a fixed set of keys and records.
class FakeUnlocks final : public PlayerUnlocks {
  public:
    // With both defaults this is a new player who owns no key and has no record. The arguments are
    // copied in, so the player needs nothing from the caller afterwards.
    explicit FakeUnlocks(std::set<std::string> keys = {}, std::map<std::string, float> records = {})
        : _keys(std::move(keys)), _records(std::move(records)) {}
    bool HasUnlockKey(const std::string& key) const override { return _keys.contains(key); }
    // Takes the full record key, such as rec_map_a. A missing record gives -1, which no real time
    // can be and which must not pass for a fast one.
    float GetMapTimeRecord(const std::string& mapKey) const override {
        auto found = _records.find(mapKey);
        return found != _records.end() ? found->second : -1;
    }

  private:
    std::set<std::string> _keys;
    std::map<std::string, float> _records;
};

}  // namespace game::testing
