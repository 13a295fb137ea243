#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Curve.h"
#include "game/services/SoundLibrary.h"

namespace game {

// The rider's sounds as authored ("Rider/Sounds.json"): the voices a rider gets
// (by name, looping or not) and, per sound of PlayerSound, its clips, its voice,
// whether it plays as one-shots and its volume and pitch curves. Shared by every
// rider; each rider makes its own voices from it.
struct RiderSoundLibrary {
    struct Voice {
        bool loop = false;
    };
    struct Sound {
        SoundsList clips;
        std::string voice;
        bool oneShot = true;
        engine::Curve volumeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
        engine::Curve pitchCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    };

    // A sound of the rider's animation: a clip of the list, once, on the voice, when the model's
    // animation raises the event (AnimatorEventPlaySounds).
    struct AnimationSound {
        std::string animatorEvent;
        SoundsList clips;
        std::string voice;
        float volumeScale = 1.0f;
    };

    std::map<std::string, Voice, std::less<>> voices;
    std::map<std::string, Sound, std::less<>> sounds;  // by PlayerSound field name ("cruise", "jump", ...)
    std::vector<AnimationSound> animationSounds;

    // Unknown sound names, voices that are not declared, animation events named twice and malformed fields
    // fail the load, naming the file and the field; a missing clip file is a warning and leaves that clip out
    // (its sound may then be silent).
    static engine::AssetResult<RiderSoundLibrary> Load(const engine::DataFolder& data,
                                                       const std::string& path);
};

}  // namespace game
