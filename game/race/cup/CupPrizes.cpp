/*
 * Draws a player's prizes for a final rank and writes them straight into that player's stored
 * data. Award turns the rank into a quota per kind and fills characters, colours and boards in
 * that order, adding what one kind could not supply to the next. The order matters beyond the
 * quota: a character just won becomes the selected one, and the preferred colours are drawn from
 * the selected character. When nothing at all was won, a congratulation takes the prize's place.
 */
#include "game/race/cup/CupPrizes.h"

#include <functional>

#include "game/content/CampaignConfig.h"
#include "game/content/CatalogueRules.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/services/PersistentData.h"

namespace game {

namespace {

using Character = SelectableCharactersConfig::CharacterData;
using Skin = Character::CharacterSkin;
using Board = SelectableBoardsConfig::BoardData;
using Draw = std::function<const IUnlockable*(bool preferredOnly)>;

// Fills up to `quota` items: first from the preferred prizes, then from the others;
// answers how many could not be filled.
int Fill(int quota, const Draw& draw, std::vector<const IUnlockable*>& won) {
    // A null draw ends only the current pass, and the quota left carries into the next. With a
    // quota of 2 and one preferred item, the first pass takes it and the second looks for one
    // more; if there is none, the answer is 1. A quota of 0 draws nothing.
    for (const bool preferredOnly : {true, false}) {
        while (quota > 0) {
            const IUnlockable* item = draw(preferredOnly);
            if (item == nullptr) {
                break;
            }
            won.push_back(item);
            --quota;
        }
    }
    return quota;
}

}  // namespace

CupPrizes::Pools CupPrizes::Pools::Of(const CampaignConfig& cup) {
    Pools pools;
    pools.priority.insert(cup.priorityPrizePool.begin(), cup.priorityPrizePool.end());
    // Only the direct exclusions count: what an excluded cup itself excludes is not followed. Null
    // entries are skipped.
    for (const CampaignConfig* other : cup.excludedPrizePools) {
        if (other != nullptr) {
            pools.excluded.insert(other->priorityPrizePool.begin(), other->priorityPrizePool.end());
        }
    }
    return pools;
}

CupPrizes::Quota CupPrizes::ForRank(int rank) {
    switch (rank) {
        case 1:
            return {1, 1, 1};
        case 2:
            return {0, 1, 1};
        case 3:
            return {0, 0, 1};
        // An empty quota draws nothing, which sends Award to its congratulation.
        default:
            return {};
    }
}

bool CupPrizes::Accepts(const std::string& key, const Pools& pools, bool preferredOnly) {
    // Exclusion is tested first, so a key that is in both pools is never given, not even in the
    // preferred pass.
    if (pools.excluded.contains(key)) {
        return false;
    }
    return !preferredOnly || pools.priority.contains(key);
}

const IUnlockable* CupPrizes::DrawCharacter(PersistentData& player, const Pools& pools, bool preferredOnly,
                                            engine::Random& random) const {
    int index = 0;
    const Character* character = _characters.GetRandomUnlockable(
        &player, index, random,
        [&](const Character& c) { return Accepts(c.unlockKey, pools, preferredOnly); });
    if (character == nullptr) {
        return nullptr;
    }
    player.AddUnlockKey(character->unlockKey);
    player.SetSelectedCharacterIdx(index);
    // A colour index counts within one character's skins, so the old one would mean something else
    // on the new character.
    player.SetSelectedColorIdx(0);
    return character;
}

const IUnlockable* CupPrizes::DrawColor(PersistentData& player, const Pools& pools, bool preferredOnly,
                                        engine::Random& random) const {
    auto accept = [&](const Skin& s) { return Accepts(s.unlockKey, pools, preferredOnly); };
    const Skin* skin = nullptr;
    if (preferredOnly) {
        // The preferred colours come from the character the player rides now.
        const int selected = player.SelectedCharacterIdx();
        // The stored index may not fit the catalogue. Then this pass finds nothing, and Fill goes
        // on to the pass over every character's colours.
        if (selected >= 0 && selected < _characters.Size()) {
            int unused = 0;
            skin = _characters.Item(selected).GetRandomUnlockable(&player, unused, random, accept);
        }
    } else {
        skin = _characters.GetRandomUnlockableColor(&player, random, accept);
    }
    if (skin == nullptr) {
        return nullptr;
    }
    int characterIdx = 0;
    int skinIdx = 0;
    // Finds the two indexes the selection needs, whichever branch drew the skin. It comes before
    // any write, so a skin without an owner leaves the player's data unchanged.
    if (_characters.FindCharacterThatOwnsSkin(skin, characterIdx, skinIdx) == nullptr) {
        return nullptr;
    }
    player.AddUnlockKey(skin->unlockKey);
    player.SetSelectedCharacterIdx(characterIdx);
    player.SetSelectedColorIdx(skinIdx);
    return skin;
}

const IUnlockable* CupPrizes::DrawBoard(PersistentData& player, const Pools& pools, bool preferredOnly,
                                        engine::Random& random) const {
    int index = 0;
    const Board* board = _boards.GetRandomUnlockable(
        &player, index, random, [&](const Board& b) { return Accepts(b.unlockKey, pools, preferredOnly); });
    if (board == nullptr) {
        return nullptr;
    }
    player.AddUnlockKey(board->unlockKey);
    // Character and colour selections stay as they are; a board is chosen independently of them.
    player.SetSelectedBoardIdx(index);
    return board;
}

bool CupPrizes::AnythingLeft(const PersistentData& player, const Pools& pools) const {
    // Preferred or not makes no difference here, as the last pass of each draw takes anything that
    // is not excluded.
    auto open = [&](const std::string& key) { return Accepts(key, pools, false); };
    for (const Character& character : _characters.characters) {
        if (CatalogueRules<Character>::IsPrize(character, &player) && open(character.unlockKey)) {
            return true;
        }
    }
    const int selected = player.SelectedCharacterIdx();
    if (selected >= 0 && selected < _characters.Size()) {
        for (const Skin& skin : _characters.Item(selected).characterSkins) {
            if (CatalogueRules<Skin>::IsPrize(skin, &player) && open(skin.unlockKey)) {
                return true;
            }
        }
    }
    for (const Board& board : _boards.boards) {
        if (CatalogueRules<Board>::IsPrize(board, &player) && open(board.unlockKey)) {
            return true;
        }
    }
    return false;
}

std::vector<const IUnlockable*> CupPrizes::Award(
    PersistentData& player, int rank, const Pools& pools, engine::Random& random,
    std::vector<std::unique_ptr<CongratulatoryPrize>>& congratulations) const {
    std::vector<const IUnlockable*> won;
    Quota quota = ForRank(rank);
    // Leftovers move down the kinds. For rank 1 with no character to win, Fill answers 1 and the
    // colours rise from 1 to 2; if only one colour is found, the boards rise to 2 as well.
    quota.colors += Fill(
        quota.characters, [&](bool preferred) { return DrawCharacter(player, pools, preferred, random); },
        won);
    quota.boards += Fill(
        quota.colors, [&](bool preferred) { return DrawColor(player, pools, preferred, random); }, won);
    // Boards are the last kind, so what is still unfilled here is dropped.
    Fill(
        quota.boards, [&](bool preferred) { return DrawBoard(player, pools, preferred, random); }, won);
    // Reached by ranks without a quota and by players for whom every draw came back empty. The
    // message depends on whether anything is still open to them.
    if (won.empty()) {
        const bool left = AnythingLeft(player, pools);
        congratulations.push_back(std::make_unique<CongratulatoryPrize>(
            left ? CongratulatoryPrize::CongratulationType::lastPlace
                 : CongratulatoryPrize::CongratulationType::noMoreLoot,
            left ? CongratulatoryPrize::LastPlaceMessage(rank) : CongratulatoryPrize::NoMoreLootMessage()));
        // The result only points at the congratulation, so the caller must keep `congratulations`
        // alive as long as it uses the returned list.
        won.push_back(congratulations.back().get());
    }
    return won;
}

}  // namespace game
