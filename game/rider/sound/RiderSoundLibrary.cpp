/*
 * Builds the rider's sound library from its JSON file in three steps. The entry structs mirror the
 * file, and their ReadConfig overloads check each entry's fields by themselves. Load then checks
 * what one entry alone can't show: that sound names are known, that voices are declared and that
 * animation events don't repeat. Clips are loaded only after both checks pass, so a rejected file
 * gives an error and never a half-filled library.
 */
#include "game/rider/sound/RiderSoundLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "game/rider/sound/PlayerSound.h"

namespace game {

namespace {

struct VoiceEntry {
    bool loop = false;
};

struct SoundEntry {
    std::vector<std::string> clips;
    std::string voice;
    // These initial values stand when the file omits the field: a one-shot, with both curves
    // constant at 1.
    bool oneShot = true;
    engine::Curve volumeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    engine::Curve pitchCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
};

// Kept as a list, not a map by event, so a repeated event survives reading and Load can report it
// by index.
struct AnimationSoundEntry {
    std::string event;
    std::vector<std::string> clips;
    std::string voice;
    float volumeScale = 1.0f;
};

struct RiderSoundConfig {
    std::map<std::string, VoiceEntry> voices;
    std::map<std::string, SoundEntry> sounds;
    std::vector<AnimationSoundEntry> animationSounds;
};

void ReadConfig(engine::ConfigReader& reader, VoiceEntry& entry) {
    reader.AllowOnly({"loop"});
    reader.Read("loop", entry.loop);
}

void ReadConfig(engine::ConfigReader& reader, SoundEntry& entry) {
    reader.AllowOnly({"clips", "voice", "oneShot", "volumeCurve", "pitchCurve"});
    reader.Require("clips", entry.clips)
        .Require("voice", entry.voice)
        .Read("oneShot", entry.oneShot)
        .Read("volumeCurve", entry.volumeCurve)
        .Read("pitchCurve", entry.pitchCurve);
}

void ReadConfig(engine::ConfigReader& reader, AnimationSoundEntry& entry) {
    reader.AllowOnly({"event", "clips", "voice", "volumeScale"});
    reader.Require("event", entry.event)
        .Require("clips", entry.clips)
        .Require("voice", entry.voice)
        .Read("volumeScale", entry.volumeScale);
    // The negated form also rejects NaN, for which both comparisons are false; an omitted field
    // keeps 1 and passes.
    if (!(entry.volumeScale >= 0.0f && entry.volumeScale <= 1.0f)) {
        reader.Member("volumeScale").Fail("expected a number from 0 to 1");
    }
}

void ReadConfig(engine::ConfigReader& reader, RiderSoundConfig& config) {
    // "comment" is accepted but never read, so a note in the file isn't reported as an unknown
    // field.
    reader.AllowOnly({"comment", "voices", "sounds", "animationSounds"});
    reader.Require("voices", config.voices)
        .Require("sounds", config.sounds)
        .Read("animationSounds", config.animationSounds);
}

}  // namespace

engine::AssetResult<RiderSoundLibrary> RiderSoundLibrary::Load(const engine::DataFolder& data,
                                                               const std::string& path) {
    engine::AssetResult<RiderSoundConfig> config = engine::ConfigFile::Load<RiderSoundConfig>(data, path);
    if (!config) {
        return engine::AssetError{config.Error()};
    }
    // Problems from here on are gathered rather than returned one at a time, so a single load
    // names them all.
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    const auto& names = PlayerSound::SoundNames();
    // Only names present in the file are checked; a PlayerSound sound without an entry is no error
    // here.
    for (const auto& [name, entry] : config->sounds) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            errors.Add("sounds." + name, "unknown rider sound");
        }
        if (!config->voices.contains(entry.voice)) {
            errors.Add("sounds." + name + ".voice", "no voice \"" + entry.voice + "\" in 'voices'");
        }
    }
    std::vector<std::string> events;
    for (std::size_t i = 0; i < config->animationSounds.size(); ++i) {
        const AnimationSoundEntry& entry = config->animationSounds[i];
        const std::string field = "animationSounds[" + std::to_string(i) + "]";
        if (!config->voices.contains(entry.voice)) {
            errors.Add(field + ".voice", "no voice \"" + entry.voice + "\" in 'voices'");
        }
        // The entry's own event is added after the search, so it can't match itself. With "a",
        // "b", "a" only animationSounds[2].event is reported.
        if (std::find(events.begin(), events.end(), entry.event) != events.end()) {
            errors.Add(field + ".event", "\"" + entry.event + "\" has sounds already");
        }
        events.push_back(entry.event);
    }
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    RiderSoundLibrary library;
    for (const auto& [name, entry] : config->voices) {
        library.voices.emplace(name, Voice{entry.loop});
    }
    for (const auto& [name, entry] : config->sounds) {
        Sound sound;
        sound.clips = LoadSoundsList(data, entry.clips);
        sound.voice = entry.voice;
        sound.oneShot = entry.oneShot;
        sound.volumeCurve = entry.volumeCurve;
        sound.pitchCurve = entry.pitchCurve;
        library.sounds.emplace(name, std::move(sound));
    }
    for (const AnimationSoundEntry& entry : config->animationSounds) {
        library.animationSounds.push_back(
            {entry.event, LoadSoundsList(data, entry.clips), entry.voice, entry.volumeScale});
    }
    return library;
}

}  // namespace game
