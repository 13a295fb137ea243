#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Random;
}  // namespace engine

namespace game {

class CampaignConfig;
class CongratulatoryPrize;
class IUnlockable;
class PersistentData;
class SelectableBoardsConfig;
class SelectableCharactersConfig;

// The prizes of a cup's end. The cup prefers the keys of its own priority pool and
// never gives those of the cups it excludes. By final rank: 1st a character, a colour
// and a board; 2nd a colour and a board; 3rd a board; 4th nothing. What cannot be
// filled passes down (characters to colours, colours to boards); each kind is drawn
// first from the preferred prizes, then from any that are not excluded. Whoever wins
// nothing gets a congratulation instead.
class CupPrizes {
  public:
    // The cup's preferred keys and the keys it never gives (the preferred ones of the
    // cups it excludes).
    struct Pools {
        std::set<std::string> priority;
        std::set<std::string> excluded;
        static Pools Of(const CampaignConfig& cup);
    };

    struct Quota {
        int characters = 0;
        int colors = 0;
        int boards = 0;
    };
    static Quota ForRank(int rank);

    // The catalogues must outlive the prizes.
    CupPrizes(const SelectableCharactersConfig& characters, const SelectableBoardsConfig& boards)
        : _characters(characters), _boards(boards) {}

    // Draws the player's prizes for the rank: each becomes the player's (its key added
    // to the unlock keys) and the player's selection (a character in its first colour,
    // a colour with its character, a board). Nothing won: a congratulation, kept in
    // `congratulations` (the list points at it).
    std::vector<const IUnlockable*> Award(
        PersistentData& player, int rank, const Pools& pools, engine::Random& random,
        std::vector<std::unique_ptr<CongratulatoryPrize>>& congratulations) const;

  private:
    // Whether the item may be drawn: preferredOnly, a key of the priority pool; never an excluded one.
    static bool Accepts(const std::string& key, const Pools& pools, bool preferredOnly);
    const IUnlockable* DrawCharacter(PersistentData& player, const Pools& pools, bool preferredOnly,
                                     engine::Random& random) const;
    const IUnlockable* DrawColor(PersistentData& player, const Pools& pools, bool preferredOnly,
                                 engine::Random& random) const;
    const IUnlockable* DrawBoard(PersistentData& player, const Pools& pools, bool preferredOnly,
                                 engine::Random& random) const;
    // Whether anything is still to win (a character, a colour of the selected character, a board).
    bool AnythingLeft(const PersistentData& player, const Pools& pools) const;

    const SelectableCharactersConfig& _characters;
    const SelectableBoardsConfig& _boards;
};

}  // namespace game
