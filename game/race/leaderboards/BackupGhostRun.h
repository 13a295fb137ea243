#pragma once

#include <string>

#include "game/ghosts/GhostData.h"

namespace game {

class CenterLine;
struct TrackDescription;

// A steady, plausible run of a track as a backup ghost: from a starting place down
// the centre line with a gentle weave, a hop over each ramp, and between laps the
// ride on the finish lift, the transfer and the start lift (seated, movement off).
// Deterministic: the same track and plan always give the same recording.
struct BackupGhostRun {
    int laps = 3;
    float speed = 15.0f;        // metres per second along the line
    float weave = 2.5f;         // metres sideways, either side
    float weavePeriod = 7.0f;   // seconds per weave
    float liftSeconds = 8.0f;   // seated time between laps
    float snapshotRate = 0.1f;  // seconds between samples

    // The plan for a starting place: the four places ride at slightly different speeds.
    static BackupGhostRun ForPlace(int startPlace);

    GhostData Record(const TrackDescription& track, const CenterLine& line, int startPlace,
                     const std::string& mapName, int mapVersion, const std::string& playerName) const;
};

}  // namespace game
