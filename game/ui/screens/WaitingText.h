#pragma once

#include <string>
#include <vector>

namespace game {

class AirPlayer;

// One seated player as the lobby's waiting line sees it.
struct WaitingSeat {
    int seat = -1;
    bool playing = false;
    bool ready = false;
    std::string colorTag;
    std::string nickname;
};

// The nickname shown on screens: cut to maxLength characters (then "...") and
// escaped, so markup typed by a player shows as typed.
std::string ScreenNickname(const std::string& nickname, int maxLength);

// The text in the seat's colour: the seat's tag ("<color=#FF2ED1>"), the text and
// the closing tag; the text as it is without a tag.
std::string SeatColored(const std::string& colorTag, const std::string& text);

// Who the lobby still waits for: the playing, not ready players by seat in the
// order 3, 0, 1, 2, each as "{tag}{name}</color> " (cut names end in "...").
// Written into `out` (reused between frames).
void BuildWaitingText(const std::vector<WaitingSeat>& seats, int maxNameLength, std::string& out);

WaitingSeat WaitingSeatOf(const AirPlayer& player);

}  // namespace game
