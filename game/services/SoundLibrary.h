#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace game {

using ClipRef = std::shared_ptr<const engine::AudioClip>;

// One interface sound: its clip (none: silent) and loudness.
struct SoundItem {
    ClipRef clip;
    float volumeScale = 1.0f;
};

// The interface sounds, one item each.
struct SoundsCollection {
    SoundItem globalSubmit;
    SoundItem globalBack;
    SoundItem mapScroll;
    SoundItem playerReady;
    SoundItem playerChange;
    SoundItem playerSpawn;
    SoundItem countdownTick;
    SoundItem countdownGo;
    SoundItem boardChange;
    SoundItem popOutMessage;
};

// A set of clips one of which is picked at random (e.g. for an animation event).
struct SoundsList {
    std::vector<ClipRef> audioClips;
    // A uniformly random clip; none for an empty list.
    ClipRef GetRandomClip(engine::Random& random) const;
};

// A sound clip (WAV or Ogg Vorbis) of the data folder; none for an empty path, or (with a warning) for a
// file that is missing or unreadable, so the sound plays silence.
ClipRef LoadSoundClip(const engine::DataFolder& data, const std::string& path);
// A list of clips of the data folder; missing or unreadable ones are warnings and left out.
SoundsList LoadSoundsList(const engine::DataFolder& data, const std::vector<std::string>& paths);
// The same for a piece of music: an Ogg Vorbis file is checked but not decoded; it streams from its file
// while it plays (a decoded piece would hold tens of megabytes).
ClipRef LoadMusicClip(const engine::DataFolder& data, const std::string& path);

// Every clip the sound manager plays, read from a sound config of the data folder
// ("Content/Sounds.json"): the interface sounds, the menu music and the race music
// (streamed, see LoadMusicClip).
// A clip file that is missing or unreadable is a warning and leaves its sound
// silent; a malformed config fails the load, naming the file and the field.
struct SoundLibrary {
    SoundsCollection sounds;
    ClipRef mainMenuMusic;
    std::vector<ClipRef> randomMapClips;

    static engine::AssetResult<SoundLibrary> Load(const engine::DataFolder& data, const std::string& path);
};

}  // namespace game
