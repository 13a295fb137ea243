/*
 * Turns a Score into interleaved stereo samples in two stages. Events flattens the notes and
 * controls of the parts into one list sorted by frame, and RenderScore walks that list, rendering
 * up to an event's frame before Apply hands the event to the synth. Time advances only by the
 * number of samples asked of FluidSynth, so an event takes effect exactly at its frame. The
 * settings, the SoundFont and the channel programs must be in place, in that order, before the
 * first event.
 */
#include "tools/music/FluidRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace tools::music {
namespace {

constexpr int kDrumBank = 128;
constexpr int kBlockFrames = 4096;

// One MIDI event at a frame. At the same frame, releases go before controller
// changes and controller changes before new notes.
struct Event {
    long frame = 0;
    // Both the sort key within a frame and the case Apply switches on, so a renumbering has to
    // keep the two in step.
    int order = 0;  // 0 note off, 1 controller, 2 note on
    int channel = 0;
    int a = 0;  // key or controller
    int b = 0;  // velocity or value
};

// Owns the FluidSynth handles, so the early returns of RenderScore free them too. The synth is
// deleted before the settings it was created from.
struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        delete_fluid_settings(settings);
    }
};

// Rounds to the nearest frame: at 0.5 seconds per beat and 48000 Hz, beat 1.5 falls on frame
// 36000.
long FrameOf(double beat, const Score& score, int sampleRate) {
    return std::lround(beat * score.SecondsPerBeat() * sampleRate);
}

// Every note as a note on and off; a note still sounding when the same key
// strikes again on its channel is released just before, so the new one is not cut.
std::vector<Event> Events(const Score& score, int sampleRate) {
    std::vector<Event> events;
    for (const Part& part : score.parts) {
        std::map<int, std::vector<Note>> byKey;
        for (const Note& note : part.notes) {
            byKey[note.key].push_back(note);
        }
        for (auto& [key, notes] : byKey) {
            // The cut below looks only at the next entry, so the notes of a key must be in time
            // order.
            std::stable_sort(notes.begin(), notes.end(),
                             [](const Note& x, const Note& y) { return x.beat < y.beat; });
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const long on = FrameOf(notes[i].beat, score, sampleRate);
                long off = FrameOf(notes[i].beat + notes[i].length, score, sampleRate);
                if (i + 1 < notes.size()) {
                    // A note from frame 0 to 24000 whose key strikes again at 20000 is released at
                    // 20000, where the sort puts the release first.
                    off = std::min(off, FrameOf(notes[i + 1].beat, score, sampleRate));
                }
                // The lower limit is 1 because MIDI reads a note on with velocity 0 as a release.
                events.push_back({on, 2, part.channel, key, std::clamp(notes[i].velocity, 1, 127)});
                // The release comes at least one frame after the strike. On the same frame it
                // would sort before its own note on, and the note would never be released.
                events.push_back({std::max(on + 1, off), 0, part.channel, key, 0});
            }
        }
        for (const ControlChange& control : part.controls) {
            events.push_back({FrameOf(control.beat, score, sampleRate), 1, part.channel, control.controller,
                              std::clamp(control.value, 0, 127)});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return std::pair(x.frame, x.order) < std::pair(y.frame, y.order);
    });
    return events;
}

void Apply(fluid_synth_t* synth, const Event& event) {
    switch (event.order) {
        case 0:
            fluid_synth_noteoff(synth, event.channel, event.a);
            break;
        case 1:
            fluid_synth_cc(synth, event.channel, event.a, event.b);
            break;
        default:
            fluid_synth_noteon(synth, event.channel, event.a, event.b);
            break;
    }
}

}  // namespace

std::vector<float> RenderScore(const Score& score, const RenderSettings& settings, std::string& error) {
    Synth fluid;
    // The settings go in before new_fluid_synth, which builds the synth from them.
    fluid_settings_setnum(fluid.settings, "synth.sample-rate", settings.sampleRate);
    fluid_settings_setnum(fluid.settings, "synth.gain", settings.gain);
    fluid_settings_setint(fluid.settings, "synth.polyphony", 512);
    fluid_settings_setint(fluid.settings, "synth.cpu-cores", 1);
    fluid_settings_setint(fluid.settings, "synth.reverb.active", 1);
    fluid_settings_setint(fluid.settings, "synth.chorus.active", 1);
    fluid_settings_setnum(fluid.settings, "synth.reverb.room-size", 0.62);
    fluid_settings_setnum(fluid.settings, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(fluid.settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(fluid.settings, "synth.reverb.level", 0.75);
    fluid.synth = new_fluid_synth(fluid.settings);
    if (fluid.synth == nullptr) {
        error = "FluidSynth cannot start";
        return {};
    }
    const int font = fluid_synth_sfload(fluid.synth, settings.soundFont.c_str(), 1);
    if (font == FLUID_FAILED) {
        error = "the SoundFont " + settings.soundFont + " cannot be loaded";
        return {};
    }
    // Channel -1 applies the interpolation method to all channels.
    fluid_synth_set_interp_method(fluid.synth, -1, FLUID_INTERP_HIGHEST);
    for (const Part& part : score.parts) {
        // SoundFonts keep their drum kits in bank 128, so the same program number picks a kit on
        // the drum channel and an instrument elsewhere.
        const int bank = part.channel == kDrumChannel ? kDrumBank : 0;
        if (fluid_synth_program_select(fluid.synth, part.channel, font, bank, part.program) != FLUID_OK) {
            error = "the SoundFont has no program " + std::to_string(part.program) + " for part " + part.name;
            return {};
        }
        // Controllers 7, 10, 91 and 93 are volume, pan, reverb send and chorus send. Expression
        // (11) starts at full, and a score's own change at frame 0 still wins because events are
        // applied later.
        fluid_synth_cc(fluid.synth, part.channel, 7, part.volume);
        fluid_synth_cc(fluid.synth, part.channel, 10, part.pan);
        fluid_synth_cc(fluid.synth, part.channel, 91, part.reverb);
        fluid_synth_cc(fluid.synth, part.channel, 93, part.chorus);
        fluid_synth_cc(fluid.synth, part.channel, 11, 127);
    }

    const long pieceFrames = std::lround(score.Seconds() * settings.sampleRate);
    const long totalFrames = pieceFrames + std::lround(settings.tailSeconds * settings.sampleRate);
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(totalFrames) * 2);
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    long cursor = 0;
    // Advances the output to a frame in blocks of at most kBlockFrames: from 0 to 10000 it renders
    // 4096, 4096 and 1808 frames. A frame at or before the cursor renders nothing, so events
    // sharing a frame are applied together.
    auto renderTo = [&](long frame) {
        while (cursor < frame) {
            const int n = static_cast<int>(std::min<long>(kBlockFrames, frame - cursor));
            fluid_synth_write_float(fluid.synth, n, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < n; ++i) {
                out.push_back(left[static_cast<std::size_t>(i)]);
                out.push_back(right[static_cast<std::size_t>(i)]);
            }
            cursor += n;
        }
    };
    for (const Event& event : Events(score, settings.sampleRate)) {
        // Capping at totalFrames keeps the output length fixed even when an event lies beyond the
        // tail.
        renderTo(std::min(event.frame, totalFrames));
        Apply(fluid.synth, event);
    }
    renderTo(totalFrames);
    return out;
}

}  // namespace tools::music
