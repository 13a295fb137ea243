#pragma once

#include <string>

namespace game {

// What the catalogue asks about one player: the unlock keys held and the best
// track times. A player's persistent data answers it; a null PlayerUnlocks in the
// catalogue's calls means "no player" (everything is usable).
class PlayerUnlocks {
  public:
    virtual ~PlayerUnlocks() = default;
    virtual bool HasUnlockKey(const std::string& key) const = 0;
    // Best time in seconds under the record key ("rec_" + track id), or -1 when none.
    virtual float GetMapTimeRecord(const std::string& mapKey) const = 0;
};

// A track a player keeps a best time for; the catalogue's tracks are. The record is kept
// under the track's translation id.
class IRecordTrack {
  public:
    virtual ~IRecordTrack() = default;
    virtual const std::string& RecordTrackId() const = 0;
};

// The key of a track's best time in a player's stored data: "rec_{0}" with the
// track's translation id.
inline std::string MapRecordKey(const std::string& mapTranslationId) {
    return "rec_" + mapTranslationId;
}

}  // namespace game
