/*
 * Loads the game's sounds from a config file and turns clip paths into playable clips. The config
 * is parsed into private structs first, then each path is loaded: interface sounds are read whole
 * into memory, while music is streamed from its file. A clip that cannot be loaded becomes a null
 * reference with a warning and does not stop the load, whereas a bad config or an unknown
 * interface sound name fails it as a whole.
 */
#include "game/services/SoundLibrary.h"

#include <algorithm>
#include <map>

#include "engine/assets/ConfigFile.h"
#include "engine/core/Log.h"

namespace game {

namespace {

struct SoundItemEntry {
    std::string clip;
    float volumeScale = 1.0f;
};

struct SoundConfig {
    std::map<std::string, SoundItemEntry> interfaceSounds;
    std::string mainMenuMusic;
    std::vector<std::string> randomMapClips;
};

void ReadConfig(engine::ConfigReader& reader, SoundItemEntry& entry) {
    reader.AllowOnly({"clip", "volumeScale"});
    reader.Require("clip", entry.clip).Read("volumeScale", entry.volumeScale);
    // Both ends are allowed: 0 mutes the sound and 4 is the loudest scale accepted.
    if (entry.volumeScale < 0.0f || entry.volumeScale > 4.0f) {
        reader.Member("volumeScale").Fail("expected a number from 0 to 4");
    }
}

void ReadConfig(engine::ConfigReader& reader, SoundConfig& config) {
    reader.AllowOnly({"interfaceSounds", "mainMenuMusic", "randomMapClips"});
    reader.Require("interfaceSounds", config.interfaceSounds)
        .Read("mainMenuMusic", config.mainMenuMusic)
        .Read("randomMapClips", config.randomMapClips);
}

}  // namespace

namespace {

// Shared last step of both loaders: a failed decode or stream open becomes null, which callers
// treat as silence.
ClipRef Loaded(engine::AudioClipLoad clip) {
    if (!clip) {
        engine::Log::Warning("Sound clip unreadable, playing silence: " + clip.error);
        return nullptr;
    }
    return clip.clip;
}

}  // namespace

ClipRef LoadSoundClip(const engine::DataFolder& data, const std::string& path) {
    // An empty path means no sound was chosen, so it gives null without a warning.
    if (path.empty()) {
        return nullptr;
    }
    engine::AssetResult<std::vector<uint8_t>> bytes = data.ReadBinary(path);
    if (!bytes) {
        engine::Log::Warning("Sound clip missing, playing silence: " + bytes.Error());
        return nullptr;
    }
    return Loaded(engine::AudioClip::FromBytes(engine::DataFolder::DisplayName(path), *bytes));
}

SoundsList LoadSoundsList(const engine::DataFolder& data, const std::vector<std::string>& paths) {
    SoundsList list;
    for (const std::string& path : paths) {
        // Failed clips are left out, so the list may be shorter than paths and its positions need
        // not match; GetRandomClip then never picks a null from a list built here.
        if (ClipRef clip = LoadSoundClip(data, path)) {
            list.audioClips.push_back(std::move(clip));
        }
    }
    return list;
}

ClipRef LoadMusicClip(const engine::DataFolder& data, const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // Checked up front so that a missing file gets its own clear message before the path is
    // resolved for streaming.
    if (!data.Exists(path)) {
        engine::Log::Warning("Sound clip missing, playing silence: " + engine::DataFolder::DisplayName(path) +
                             ": file not found");
        return nullptr;
    }
    engine::AssetResult<std::filesystem::path> file = data.Resolve(path);
    if (!file) {
        engine::Log::Warning("Sound clip missing, playing silence: " + file.Error());
        return nullptr;
    }
    // The clip is opened from the path instead of a byte buffer, so the file has to remain
    // available while the music plays.
    return Loaded(engine::AudioClip::StreamFromFile(engine::DataFolder::DisplayName(path), *file));
}

ClipRef SoundsList::GetRandomClip(engine::Random& random) const {
    if (audioClips.empty()) {
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with three clips the index must be 0, 1 or 2.
    return audioClips[static_cast<size_t>(random.Range(0, static_cast<int>(audioClips.size())))];
}

engine::AssetResult<SoundLibrary> SoundLibrary::Load(const engine::DataFolder& data,
                                                     const std::string& path) {
    engine::AssetResult<SoundConfig> config = engine::ConfigFile::Load<SoundConfig>(data, path);
    if (!config) {
        return engine::AssetError{config.Error()};
    }
    SoundLibrary library;
    // Maps config names to the fields they fill. The pointers refer to the local library, so they
    // are used only before it is returned.
    const std::pair<const char*, SoundItem*> items[] = {
        {"globalSubmit", &library.sounds.globalSubmit},   {"globalBack", &library.sounds.globalBack},
        {"mapScroll", &library.sounds.mapScroll},         {"playerReady", &library.sounds.playerReady},
        {"playerChange", &library.sounds.playerChange},   {"playerSpawn", &library.sounds.playerSpawn},
        {"countdownTick", &library.sounds.countdownTick}, {"countdownGo", &library.sounds.countdownGo},
        {"boardChange", &library.sounds.boardChange},     {"popOutMessage", &library.sounds.popOutMessage},
    };
    // Unknown names are collected rather than returned at once, so one load reports all of them.
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    for (const auto& [name, entry] : config->interfaceSounds) {
        auto item =
            std::find_if(std::begin(items), std::end(items), [&](const auto& i) { return name == i.first; });
        if (item == std::end(items)) {
            errors.Add("interfaceSounds." + name, "unknown interface sound");
            continue;
        }
        // A clip that fails to load leaves null here and adds nothing to errors, so one missing
        // file does not reject the library.
        item->second->clip = LoadSoundClip(data, entry.clip);
        item->second->volumeScale = entry.volumeScale;
    }
    // Checked before the music is loaded, so a rejected config opens no music files.
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    library.mainMenuMusic = LoadMusicClip(data, config->mainMenuMusic);
    for (const std::string& clip : config->randomMapClips) {
        // Unlike LoadSoundsList, this keeps null entries, so positions match the config and
        // whoever picks a clip must expect null.
        library.randomMapClips.push_back(LoadMusicClip(data, clip));
    }
    return library;
}

}  // namespace game
