/*
 * Builds the run report's audio section by laying the recorded sounds and master volume changes
 * along a timeline of game states. The recorder adds an entry to the timeline at each state
 * change, stamped with the mixer's time, and stores the loudest sample with the state that is
 * ending. Refresh works the section out anew from the whole recording, so it can be called
 * repeatedly. The calculation in AudioJson uses its arguments alone. It needs states and volume
 * changes in time order, because its searches stop at the first later entry.
 */
#include "game/boot/AudioReportRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/DataFolder.h"
#include "engine/assets/RunReport.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "game/boot/GameAudio.h"
#include "game/core/GameManager.h"
#include "game/core/GameStates.h"
#include "game/services/VoiceKinds.h"

namespace game {

namespace {

constexpr const char* c_clipGroupsFile = "Sounds/sounds.json";
constexpr const char* c_clipFolder = "Sounds/";

// Keeps milliseconds: 1.23456 becomes 1.235.
double Rounded(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

// The master volume in effect just after `time` (changes at that very moment count).
float VolumeAt(const std::vector<engine::MasterVolumeChange>& volumes, double time) {
    // Full volume holds until the first recorded change.
    float volume = 1.0f;
    for (const engine::MasterVolumeChange& change : volumes) {
        if (change.time > time) {
            break;
        }
        volume = change.volume;
    }
    return volume;
}

// Seconds of [from, to) with the master volume at 0.
double MutedSeconds(const std::vector<engine::MasterVolumeChange>& volumes, double from, double to) {
    double muted = 0;
    // The stretch from `at` on has the volume `volume`; a change closes it and opens the next. For
    // 2 to 10 with a change to 0 at 4 and to 1 at 7, the change at 4 adds nothing, the one at 7
    // adds 3, and the rest is audible, so the result is 3.
    double at = from;
    float volume = VolumeAt(volumes, from);
    for (const engine::MasterVolumeChange& change : volumes) {
        // VolumeAt has already counted the changes up to and including `from`.
        if (change.time <= from) {
            continue;
        }
        if (change.time >= to) {
            break;
        }
        if (volume == 0.0f) {
            muted += change.time - at;
        }
        at = change.time;
        volume = change.volume;
    }
    // The last stretch has no change to close it, so it runs to the end of the range.
    if (volume == 0.0f) {
        muted += to - at;
    }
    return muted;
}

}  // namespace

AudioReportRecorder::AudioReportRecorder(GameManager& manager, GameAudio& audio,
                                         const engine::DataFolder& data, engine::RunReport& report)
    : _audio(audio), _report(report), _clipGroups(LoadClipGroups(data)) {
    // The manager may have entered its first state before the recorder existed.
    _states.push_back({std::string(ToString(manager.GameState())), 0.0});
    // The result is dropped so that sound from before the recorder existed does not count for the
    // first state.
    _audio.TakePeak();
    _stateSub = manager.OnGameStateChange.Subscribe([this](GameStates state) {
        // The peak belongs to the state that ends, so it is taken before the new one is added. The
        // larger value is kept because Refresh may have stored an earlier part of the same state.
        _states.back().peak = std::max(_states.back().peak, _audio.TakePeak());
        _states.push_back({std::string(ToString(state)), _audio.Audio().GetMixer().Time()});
    });
    Refresh();
}

std::map<std::string, std::string> AudioReportRecorder::LoadClipGroups(const engine::DataFolder& data) {
    std::map<std::string, std::string> groups;
    engine::AssetResult<std::string> text = data.ReadText(c_clipGroupsFile);
    if (!text) {
        engine::Log::Warning("The run report counts sounds by voice only: " + text.Error());
        return groups;
    }
    // Parsing without exceptions turns broken JSON into a discarded value, which fails the object
    // test below like any other wrong document.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("clips") || !document["clips"].is_array()) {
        engine::Log::Warning("The run report counts sounds by voice only: " +
                             engine::DataFolder::DisplayName(c_clipGroupsFile) + " has no \"clips\" list");
        return groups;
    }
    for (const nlohmann::json& clip : document["clips"]) {
        // An entry whose file or group is absent or not a string is passed over; the rest still
        // count.
        if (clip.is_object() && clip.value("file", nlohmann::json()).is_string() &&
            clip.value("group", nlohmann::json()).is_string()) {
            // The key has the form in which a played sound names its clip, as AudioJson looks it
            // up by that name. If a file is listed twice, the later group wins.
            groups[engine::DataFolder::DisplayName(c_clipFolder + clip["file"].get<std::string>())] =
                clip["group"].get<std::string>();
        }
    }
    return groups;
}

nlohmann::json AudioReportRecorder::AudioJson(const std::vector<engine::PlayedSound>& played,
                                              const std::vector<engine::MasterVolumeChange>& volumes,
                                              const std::vector<StateStart>& states, double now,
                                              const std::map<std::string, std::string>& clipGroups) {
    nlohmann::json counts = nlohmann::json::object();
    // The known kinds start at 0, so they appear in the report even when none of their sounds
    // played.
    for (const std::string_view kind :
         {c_interfaceVoiceKind, c_riderVoiceKind, c_propVoiceKind, c_ghostVoiceKind, c_musicVoiceKind}) {
        counts[std::string(kind)] = 0;
    }
    // The state a moment belongs to: the last one entered at or before it.
    auto stateAt = [&states](double time) -> std::size_t {
        std::size_t index = 0;
        // With states entered at 0, 5 and 9, a sound at 5 or 7 gets index 1. A time before the
        // first entry gets index 0.
        for (std::size_t i = 0; i < states.size() && states[i].time <= time; ++i) {
            index = i;
        }
        return index;
    };
    std::vector<int> playedInState(states.size(), 0);
    nlohmann::json clips = nlohmann::json::object();
    nlohmann::json music = nlohmann::json::array();
    int playedMuted = 0;
    for (const engine::PlayedSound& sound : played) {
        std::string kind = sound.kind.empty() ? "other" : sound.kind;
        // Just the prop group overrides the voice's kind; a clip of another group keeps the kind
        // of its voice.
        if (auto group = clipGroups.find(sound.clip);
            group != clipGroups.end() && group->second == c_propVoiceKind) {
            kind = std::string(c_propVoiceKind);
        }
        // A kind outside the list above, such as "other", gets its entry with its first sound.
        counts[kind] = counts.value(kind, 0) + 1;
        clips[sound.clip] = clips.value(sound.clip, 0) + 1;
        const std::size_t state = stateAt(sound.time);
        // Without states the index is still 0, which would lie outside the empty list.
        if (!states.empty()) {
            ++playedInState[state];
        }
        if (VolumeAt(volumes, sound.time) == 0.0f) {
            ++playedMuted;
        }
        if (sound.kind == c_musicVoiceKind) {
            music.push_back({{"clip", sound.clip},
                             {"time", Rounded(sound.time)},
                             {"state", states.empty() ? std::string() : states[state].state}});
        }
    }
    nlohmann::json stateList = nlohmann::json::array();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const double from = states[i].time;
        // A state lasts until the next one begins and the last one until now, but not less than
        // zero seconds.
        const double to = i + 1 < states.size() ? states[i + 1].time : std::max(now, from);
        const double muted = MutedSeconds(volumes, from, to);
        // A state over within the moment it began is muted when the output was silent at that moment.
        const bool wholly = to > from ? muted >= to - from : VolumeAt(volumes, from) == 0.0f;
        stateList.push_back({{"state", states[i].state},
                             {"time", Rounded(from)},
                             {"seconds", Rounded(to - from)},
                             {"muted", wholly},
                             {"muted_seconds", Rounded(muted)},
                             {"played", playedInState[i]},
                             {"peak", std::round(states[i].peak * 1e4) / 1e4}});
    }
    return {{"music", std::move(music)},
            {"played", std::move(counts)},
            {"clips", std::move(clips)},
            {"played_muted", playedMuted},
            {"states", std::move(stateList)}};
}

void AudioReportRecorder::Refresh() {
    engine::AudioSystem& audio = _audio.Audio();
    nlohmann::json section;
    // Without a recording device there is nothing to count, and the section holds the device's
    // name alone.
    if (const engine::NullAudioDevice* recording = _audio.Recording()) {
        _states.back().peak = std::max(_states.back().peak, _audio.TakePeak());
        section = AudioJson(recording->Played(), recording->MasterVolumes(), _states, audio.GetMixer().Time(),
                            _clipGroups);
    } else {
        section = nlohmann::json::object();
    }
    // Set after the branch because AudioJson returns a whole new object that would replace it.
    section["device"] = std::string(audio.Device().Name());
    _report.Set("audio", std::move(section));
}

}  // namespace game
