#pragma once

namespace app {

class AppHost;

// --ride TRACK: the track alone with --bots N bot riders (one a spawn point, no game mode, no
// screens). Each bot rides with the phone controls only; at the end of the run the report gets
// "riders", one object a bot in spawn order: distance_m, top_speed_kmh, jumps, tricks, spins,
// rail_seconds, failed_landings, resets, smashed.
class RideSandbox {
  public:
    // False (with the reason logged) when the track, the rider tuning or the tricks cannot be read.
    static bool Start(AppHost& host);
};

}  // namespace app
