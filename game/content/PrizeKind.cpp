/*
 * Finds out which kind of item stands behind an IUnlockable and gives each kind a fixed lower-case
 * word. The test goes by the object's real type, so a prize class that matches none of the casts
 * counts as Other.
 */
#include "game/content/PrizeKind.h"

#include "game/content/CongratulatoryPrize.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/SelectableMapsConfig.h"

namespace game {

PrizeKind KindOfPrize(const IUnlockable& prize) {
    if (dynamic_cast<const SelectableBoardsConfig::BoardData*>(&prize)) {
        return PrizeKind::Board;
    }
    if (dynamic_cast<const SelectableCharactersConfig::CharacterData*>(&prize)) {
        return PrizeKind::Character;
    }
    // CharacterSkin is nested in CharacterData but does not derive from it, so the character test
    // above leaves skins for this one.
    if (dynamic_cast<const SelectableCharactersConfig::CharacterData::CharacterSkin*>(&prize)) {
        return PrizeKind::Skin;
    }
    if (dynamic_cast<const MapDataConfig*>(&prize)) {
        return PrizeKind::Track;
    }
    if (dynamic_cast<const CongratulatoryPrize*>(&prize)) {
        return PrizeKind::Congratulation;
    }
    return PrizeKind::Other;
}

std::string_view PrizeKindName(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Board:
            return "board";
        case PrizeKind::Character:
            return "character";
        case PrizeKind::Skin:
            return "color";
        case PrizeKind::Track:
            return "track";
        case PrizeKind::Congratulation:
            return "congratulation";
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        case PrizeKind::Other:
            break;
    }
    return "other";
}

}  // namespace game
