/*
 * Builds the two translated texts a player reads when a cup ends with nothing to win. The
 * last-place text is put together in two passes, since the placement word is itself translated
 * before it goes into the sentence, while the other text is returned as it stands.
 */
#include "game/content/CongratulatoryPrize.h"

#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

namespace {

std::string PlacementText(int rank) {
    switch (rank) {
        case 1:
            return LocalizedText::LocalizeString("game_1st", "1st");
        case 2:
            return LocalizedText::LocalizeString("game_2nd", "2nd");
        case 3:
            return LocalizedText::LocalizeString("game_3rd", "3rd");
        default:
            return LocalizedText::LocalizeString("game_4th", "4th");
    }
}

}  // namespace

std::string CongratulatoryPrize::LastPlaceMessage(int rank) {
    const std::string format = LocalizedText::LocalizeString(
        "prize_fake_last_place",
        "Pretty good! But, you need to score <color=yellow>higher</color> than {0} place to earn "
        "<color=yellow>prizes</color>",
        "%rank%");
    // The inner call colours the placement and the outer one sets the result into the sentence, so
    // with the built-in texts rank 2 gives "<color=red>2nd</color>" in place of {0}.
    return FormatText(format, {FormatText("<color=red>{0}</color>", {PlacementText(rank)})});
}

std::string CongratulatoryPrize::NoMoreLootMessage() {
    return LocalizedText::LocalizeString(
        "prize_fake_no_more_prizes",
        "Congratulations! You have unlocked <color=yellow>all</color> prizes from this tournament");
}

}  // namespace game
