#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "game/telemetry/IJSONable.h"

namespace game {

class AirPlayer;
class MapDataConfig;

// One player's race as the match record uploads it: who rode (the service uid,
// experience, character and board), where (the track), how long, the checkpoints
// passed, the bonus speed earned and every trick, spin, failed landing and reset
// (positions in whole metres of the world). The JSON members carry the fields' own
// names in this order; match records already collected rely on them.
class TrackedData : public IJSONable {
  public:
    struct TrickAttempt {
        int combo = 0;  // completions of the same trick in a row within the jump
        int posX = 0, posY = 0, posZ = 0;
        std::string trickId;   // the trick's trickName
        bool grab = false;     // a pose was held
        bool result = false;   // landed
        int abstractType = 0;  // unknown 0, blue 1, red 2, black 3
    };
    struct SpinAttempt {
        int posX = 0, posY = 0, posZ = 0;
        int totalDegrees = 0;
        bool grab = false;
        bool result = false;
    };
    struct Fail {
        int posX = 0, posY = 0, posZ = 0;
        int speed = 0;       // horizontal metres per second
        int boostLevel = 0;  // the bonus charge value
        int reason = 0;      // FailedLandingReason
        bool trickInput = false;
        bool spinInput = false;
    };
    struct Reset {
        int posX = 0, posY = 0, posZ = 0;
    };

    static constexpr const char* c_platform = "AndroidTV";

    // Not part of the JSON; none for a rider without a player.
    AirPlayer* airPlayer = nullptr;
    int version = 0;
    std::string platform = c_platform;
    std::string dateTime;
    std::string playerUuid;
    int gameExperience = 0;
    int chrIdx = 0;
    int brdIdx = 0;
    std::string mapName;
    int result = 0;
    int raceTime = 0;
    std::vector<std::string> checkpointsPath;
    int totalBoostGenerated = 0;
    int totalBoostFromTricks = 0;
    int totalBoostFromSpins = 0;
    std::vector<TrickAttempt> tricks;
    std::vector<SpinAttempt> spins;
    std::vector<Fail> fails;
    std::vector<Reset> resets;

    TrackedData() = default;
    // A record of today for the player (its fields filled when there is one) on the
    // track (its name when there is one).
    TrackedData(AirPlayer* player, const MapDataConfig* map);

    // Reads the race time, experience, character and board from the player again.
    void Refresh();

    // The record as compact JSON, members in field order.
    nlohmann::ordered_json Record() const;
    // The upload body: {"matchdata" : "<the record's text>"}, the record written as
    // one JSON string.
    std::string ToJson() const override;

    // A record read back from its JSON (the tools read collected records); members
    // that are missing or of another type keep their defaults. None when it is not
    // an object.
    static std::optional<TrackedData> FromRecord(const nlohmann::json& record);

    // A number as the record stores it: truncated toward zero, 0 when not finite,
    // clamped to the range of int.
    static int Whole(double value);
    // Today in the device's local time, "YYYY-MM-DD".
    static std::string Today();
};

}  // namespace game
