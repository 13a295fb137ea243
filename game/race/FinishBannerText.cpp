/*
 * Builds the finish banner's texts from lap numbers, falling back to the localized "Finish" when
 * there is no further lap to announce.
 */
#include "game/race/FinishBannerText.h"

#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

std::string FinishBannerText::Finish() {
    return LocalizedText::LocalizeString(c_locTag_finish, "Finish");
}

std::string FinishBannerText::AtStart(bool modeHasLaps, int maxLaps) {
    if (!modeHasLaps || maxLaps <= 0) {
        return Finish();
    }
    const std::string format = LocalizedText::LocalizeString(c_locTag_lapFormat, "Lap: {0}", "%lapformat%");
    return FormatText(format, {FormatText("1/{0}", {std::to_string(maxLaps)})});
}

std::string FinishBannerText::AfterLap(int curLap, int maxLaps) {
    // curLap counts from 0: with 3 laps, 1 gives "2/3" and 2 gives "Finish", never "3/3".
    if (curLap + 1 < maxLaps) {
        return FormatText("Lap\n {0}/{1}", {std::to_string(curLap + 1), std::to_string(maxLaps)});
    }
    return Finish();
}

}  // namespace game
