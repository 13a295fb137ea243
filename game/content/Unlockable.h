#pragma once

#include <functional>
#include <string>

namespace game {

// How an item becomes usable: Free items always are, Loot items are won as prizes.
enum class UnlockType { Free = 0, Loot = 1 };

// Everything a player can win: characters, colours, boards, tracks.
class IUnlockable {
  public:
    virtual ~IUnlockable() = default;
    // The text shown when the item is won (translated, with the item's name filled in).
    virtual std::string UnlockMessage() const = 0;
    // The key kept in the player's unlock keys.
    virtual std::string UnlockKey() const = 0;
    virtual UnlockType UnlockMethod() const = 0;
};

// Content whose templates are loaded on demand. onComplete receives the preloadable
// that finished (an item may report more than once).
class IPreloadable {
  public:
    using Completion = std::function<void(IPreloadable&)>;
    virtual ~IPreloadable() = default;
    virtual void StartPreloading(Completion onComplete) = 0;
    virtual bool IsPreloaded() const = 0;
};

}  // namespace game
