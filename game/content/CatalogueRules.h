#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/content/IndexWrap.h"
#include "game/content/Unlockable.h"
#include "game/services/PlayerUnlocks.h"

namespace game {

// The one availability rule of every catalogue: with no player, everything is
// usable; otherwise an item is usable unless it is Loot with a non-empty unlock
// key the player does not hold.
inline bool IsUnlockAvailable(UnlockType type, const std::string& key, const PlayerUnlocks* player) {
    if (player == nullptr || type != UnlockType::Loot || key.empty()) {
        return true;
    }
    return player->HasUnlockKey(key);
}

// The browsing, random and prize rules shared by characters, skins and boards.
// Item has the members unlockType and unlockKey.
template <class Item>
class CatalogueRules {
  public:
    using Predicate = std::function<bool(const Item&)>;

    static bool IsAvailable(const Item& item, const PlayerUnlocks* player) {
        return IsUnlockAvailable(item.unlockType, item.unlockKey, player);
    }

    // Wraps input into range and answers whether the item there is usable.
    static bool Validate(const std::vector<Item>& items, int64_t input, int& safeIdx,
                         const PlayerUnlocks* player) {
        if (items.empty()) {
            safeIdx = 0;
            return false;
        }
        safeIdx = WrapIndex(input, static_cast<int>(items.size()));
        return IsAvailable(items[static_cast<size_t>(safeIdx)], player);
    }

    // A uniformly random usable index (with no player: any index); -1 when nothing is usable.
    static int RandomUsable(const std::vector<Item>& items, const PlayerUnlocks* player,
                            engine::Random& random) {
        if (player == nullptr) {
            return items.empty() ? -1 : random.Range(0, static_cast<int>(items.size()));
        }
        std::vector<int> usable;
        for (size_t i = 0; i < items.size(); ++i) {
            if (IsAvailable(items[i], player)) {
                usable.push_back(static_cast<int>(i));
            }
        }
        return usable.empty() ? -1
                              : usable[static_cast<size_t>(random.Range(0, static_cast<int>(usable.size())))];
    }

    // A uniformly random Loot item the player cannot use yet (and the predicate
    // accepts); -1 when there is none or no player.
    static int RandomPrize(const std::vector<Item>& items, const PlayerUnlocks* player,
                           engine::Random& random, const Predicate& accept) {
        if (player == nullptr) {
            return -1;
        }
        std::vector<int> prizes;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (IsPrize(item, player) && (!accept || accept(item))) {
                prizes.push_back(static_cast<int>(i));
            }
        }
        return prizes.empty() ? -1
                              : prizes[static_cast<size_t>(random.Range(0, static_cast<int>(prizes.size())))];
    }

    static bool IsPrize(const Item& item, const PlayerUnlocks* player) {
        return item.unlockType == UnlockType::Loot && !IsAvailable(item, player);
    }
};

}  // namespace game
