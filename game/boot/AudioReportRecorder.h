#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/MixerObserver.h"
#include "engine/audio/PlayedSound.h"
#include "engine/core/Subscription.h"

namespace engine {
class DataFolder;
class RunReport;
}  // namespace engine

namespace game {

class GameAudio;
class GameManager;

// Writes "audio" into the run report from what the null device recorded:
//   "device": the audio device's name; with the null device also
//   "music": [{"clip", "time", "state"}]   every piece started (mixer seconds, the state then),
//   "played": {"interface", "rider", "prop", "ghost", "music"}   sounds started per kind,
//   "clips": {clip: count}   sounds started per clip,
//   "played_muted": sounds started while the output was silent,
//   "states": [{"state", "time", "seconds", "muted", "muted_seconds", "played", "peak"}]   per state
//   entered: whether the output was silent all through it, the sounds started in it and the loudest
//   sample put out (0: nothing was heard; streamed music is not decoded headless and adds nothing).
// A sound's kind is its voice's kind, except that a clip of the "prop" group of
// data/Sounds/sounds.json (an obstacle's break sound, played on the rider's voice) counts as "prop".
class AudioReportRecorder {
  public:
    // All must outlive the recorder.
    AudioReportRecorder(GameManager& manager, GameAudio& audio, const engine::DataFolder& data,
                        engine::RunReport& report);

    // Rewrites "audio" now.
    void Refresh();

    struct StateStart {
        std::string state;
        double time = 0;
        float peak = 0;  // the loudest sample while it lasted
    };
    // The section from a recording (clipGroups: clip file name → group).
    static nlohmann::json AudioJson(const std::vector<engine::PlayedSound>& played,
                                    const std::vector<engine::MasterVolumeChange>& volumes,
                                    const std::vector<StateStart>& states, double now,
                                    const std::map<std::string, std::string>& clipGroups);
    // data/Sounds/sounds.json as clip name ("data/Sounds/ui_submit.wav") → group; empty when unreadable.
    static std::map<std::string, std::string> LoadClipGroups(const engine::DataFolder& data);

  private:
    GameAudio& _audio;
    engine::RunReport& _report;
    std::map<std::string, std::string> _clipGroups;
    std::vector<StateStart> _states;
    engine::Subscription _stateSub;
};

}  // namespace game
