/*
 * Builds the rich text that names players on screens. BuildWaitingText picks the seats and passes
 * each nickname through ScreenNickname, then SeatColored, so the name is escaped before the colour
 * tags are put around it.
 */
#include "game/ui/screens/WaitingText.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "game/core/AirPlayer.h"

namespace game {

std::string ScreenNickname(const std::string& nickname, int maxLength) {
    const std::u32string points = engine::DecodeUtf8(nickname);
    // The limit counts code points, not bytes, and 0 or less means no limit. Cutting comes before
    // escaping so that an escape sequence is never split; with a limit of 12, a name of 14 points
    // keeps 12 and gains the dots.
    if (maxLength > 0 && points.size() > static_cast<size_t>(maxLength)) {
        return engine::EscapeRichText(engine::EncodeUtf8(points.substr(0, static_cast<size_t>(maxLength)))) +
               "...";
    }
    return engine::EscapeRichText(nickname);
}

std::string SeatColored(const std::string& colorTag, const std::string& text) {
    if (colorTag.empty()) {
        return text;
    }
    return colorTag + text + "</color>";
}

void BuildWaitingText(const std::vector<WaitingSeat>& seats, int maxNameLength, std::string& out) {
    out.clear();
    // An entry with a seat outside 0 to 3 matches no pass and is left out.
    for (int seat : {3, 0, 1, 2}) {
        for (const WaitingSeat& entry : seats) {
            if (entry.seat != seat || !entry.playing || entry.ready) {
                continue;
            }
            out += SeatColored(entry.colorTag, ScreenNickname(entry.nickname, maxNameLength));
            out += ' ';
        }
    }
}

WaitingSeat WaitingSeatOf(const AirPlayer& player) {
    return WaitingSeat{player.PlayerId(), player.IsPlaying(), player.IsReady(), player.ColorTag(),
                       player.Nickname()};
}

}  // namespace game
