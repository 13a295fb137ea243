#pragma once

#include <string>

namespace game {

// The texts of a player's view of the finish line.
struct FinishBannerText {
    static constexpr const char* c_locTag_lapFormat = "game_lap_format";
    static constexpr const char* c_locTag_finish = "game_finish";

    // At the race start: "Lap: 1/3" for a race of laps, "Finish" without laps.
    static std::string AtStart(bool modeHasLaps, int maxLaps);
    // When the lap with index curLap has begun: "Lap\n 2/3", or "Finish" once the
    // last lap is on.
    static std::string AfterLap(int curLap, int maxLaps);
    static std::string Finish();
};

}  // namespace game
