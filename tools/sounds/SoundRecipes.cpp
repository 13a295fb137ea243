/*
 * Turns a fixed table of recipes into 16-bit samples, building each sound from short tones and
 * filtered noise. The recipe functions mix such pieces into one buffer of doubles and pass it
 * through Finish, or FinishLoop for looping sounds, which sets the peak. RenderSound is the way
 * in: it seeds a new generator from the table entry, calls the recipe and converts the result.
 * Recipes that use noise draw from that one generator in turn, so an added or removed draw alters
 * the random values that come after it, but only within the same sound.
 */
#include "tools/sounds/SoundRecipes.h"

#include <algorithm>
#include <cmath>

namespace tools::sounds {
namespace {

// ---- building blocks shared by several recipes

// A pitched blip: a soft tone gliding from `fromHz` to `toHz` with a short decay.
Buffer Blip(double seconds, double fromHz, double toHz, double decay, double brightness) {
    // The phase is summed sample by sample in cycles, so the wave stays unbroken while the pitch
    // moves; working it out as pitch times time would bend the glide. MapScroll, for example, goes
    // from 1500 to 1100 Hz in 0.08 s and passes 1300 Hz halfway.
    Buffer out(Frames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = fromHz + (toHz - fromHz) * std::min(1.0, t / seconds);
        phase += hz / kSampleRate;
        out[i] = SoftTone(phase, brightness) * Percussive(t, 0.004, decay);
    }
    return out;
}

// Notes one after another (MIDI numbers), each a plucked soft tone.
Buffer Arpeggio(const std::vector<int>& notes, double step, double decay, double brightness) {
    // A note lasts four decays, by which time it has faded to about 2 percent. The buffer has room
    // for the last one: in GlobalSubmit it is 2 * 0.06 + 0.36 = 0.48 s long, and the second note
    // runs from 0.06 to 0.42 s. Notes overlap and add up, which Finish later scales.
    Buffer out(Frames(step * static_cast<double>(notes.size()) + decay * 4.0));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double hz = NoteHz(notes[n]);
        MixInto(out, Blip(decay * 4.0, hz, hz, decay, brightness), Frames(step * static_cast<double>(n)),
                1.0);
    }
    return out;
}

// Filtered noise with an envelope given per sample; `cutoff` may move over time.
template <class Envelope, class Cutoff>
Buffer ShapedNoise(Rng& rng, double seconds, double q, Envelope envelope, Cutoff cutoff) {
    // The filter keeps its state from sample to sample, and only its cutoff is set anew before
    // each one, so a moving cutoff sweeps smoothly. One random value is drawn per sample, so a
    // change of length also shifts what the generator gives to later steps.
    Buffer out(Frames(seconds));
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        filter.Set(cutoff(t), q);
        filter.Process(rng.Noise());
        out[i] = filter.Band() * envelope(t);
    }
    return out;
}

// The fades come first, because they could lower the loudest sample. Scaling last makes the
// finished clip reach the given peak exactly.
Buffer Finish(Buffer buffer, double peak) {
    FadeEdges(buffer, 0.002, 0.01);
    Normalize(buffer, peak);
    return buffer;
}

// The rendering has to be longer than the loop, since MakeLoop blends the surplus into the start.
// There are no edge fades here, as they would be heard as a dip on each pass.
Buffer FinishLoop(Buffer rendered, double seconds, double peak) {
    Buffer loop = MakeLoop(rendered, Frames(seconds));
    Normalize(loop, peak);
    return loop;
}

// ---- interface sounds

Buffer GlobalSubmit(Rng&) {
    // Submit rises a fifth, from note 72 to 79, and GlobalBack falls a fifth, from 74 to 67, so
    // the two are heard as opposites.
    return Finish(Arpeggio({72, 79}, 0.06, 0.09, 0.5), 0.7);
}
Buffer GlobalBack(Rng&) {
    return Finish(Arpeggio({74, 67}, 0.06, 0.08, 0.3), 0.6);
}
Buffer MapScroll(Rng&) {
    return Finish(Blip(0.08, 1500, 1100, 0.02, 0.2), 0.5);
}
Buffer PlayerReady(Rng&) {
    return Finish(Arpeggio({67, 71, 74, 79}, 0.05, 0.12, 0.6), 0.7);
}
Buffer PlayerChange(Rng&) {
    return Finish(Blip(0.1, 700, 950, 0.03, 0.4), 0.55);
}
Buffer BoardChange(Rng& rng) {
    Buffer swoosh = ShapedNoise(
        rng, 0.18, 2.0, [](double t) { return Percussive(t, 0.03, 0.05); },
        [](double t) { return 800.0 + 6000.0 * t; });
    // The blip starts at 0.04 s and lasts 0.12 s, so it ends within the 0.18 s swoosh. MixInto
    // drops whatever would run past the end.
    MixInto(swoosh, Blip(0.12, 520, 780, 0.04, 0.3), Frames(0.04), 0.8);
    return Finish(swoosh, 0.55);
}
Buffer PlayerSpawn(Rng&) {
    return Finish(Arpeggio({60, 64, 67, 72}, 0.035, 0.1, 0.7), 0.65);
}
Buffer CountdownTick(Rng&) {
    return Finish(Blip(0.25, 880, 880, 0.07, 0.6), 0.7);
}
Buffer CountdownGo(Rng&) {
    // An octave above the 880 Hz of CountdownTick, and longer, so the start signal stands out from
    // the ticks before it.
    Buffer go = Blip(0.7, 1760, 1760, 0.25, 0.8);
    MixInto(go, Blip(0.7, 1318.5, 1318.5, 0.25, 0.5), 0, 0.6);
    return Finish(go, 0.8);
}
Buffer PopupMessage(Rng&) {
    return Finish(Arpeggio({76, 72}, 0.09, 0.1, 0.9), 0.6);
}

// ---- rider sounds

// Snow under the board: a low rushing hiss that breathes a little.
Buffer Cruise(Rng& rng) {
    // Three seconds are rendered for a loop of 2.5, which leaves 0.5 s for the cross-fade. It is
    // needed because the slow swings don't end where they began: 0.7 Hz makes 1.75 turns in 2.5 s.
    // The level moves between 0.6 and 1.0 and the cutoff between 900 and 1900 Hz.
    Buffer rush = ShapedNoise(
        rng, 3.0, 0.6, [](double t) { return 0.8 + 0.2 * std::sin(2.0 * kPi * 0.7 * t); },
        [](double t) { return 1400.0 + 500.0 * std::sin(2.0 * kPi * 0.45 * t); });
    return FinishLoop(rush, 2.5, 0.5);
}
// Steel under the board: a metallic ring over a scrape.
Buffer CruiseRail(Rng& rng) {
    Buffer scrape = ShapedNoise(
        rng, 2.4, 8.0, [](double) { return 0.6; },
        [](double t) { return 3200.0 + 300.0 * std::sin(9.0 * t); });
    Buffer ring(scrape.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double t = Seconds(i);
        // Both pitches complete whole cycles in the 2.0 s loop, 2480 and 3950, so the ring meets
        // itself in phase at the seam. A new pitch or loop length should keep that.
        ring[i] = 0.25 * (std::sin(2.0 * kPi * 1240.0 * t) + 0.6 * std::sin(2.0 * kPi * 1975.0 * t));
    }
    MixInto(scrape, ring, 0, 1.0);
    return FinishLoop(scrape, 2.0, 0.5);
}
Buffer Thump(Rng& rng, double seconds, double hz, double noiseGain) {
    // The tone drops from 1.8 times the given pitch, 126 to 70 Hz for LandSuccess. The result
    // isn't scaled, so callers can layer thumps before they call Finish.
    Buffer out = Blip(seconds, hz * 1.8, hz, seconds * 0.25, 0.1);
    MixInto(out,
            ShapedNoise(
                rng, seconds, 0.8, [seconds](double t) { return Percussive(t, 0.003, seconds * 0.2); },
                [](double) { return 900.0; }),
            0, noiseGain);
    return out;
}
Buffer Jump(Rng& rng) {
    Buffer out = ShapedNoise(
        rng, 0.35, 1.5, [](double t) { return Percussive(t, 0.02, 0.08); },
        [](double t) { return 600.0 + 5000.0 * t; });
    return Finish(out, 0.6);
}
Buffer LandSuccess(Rng& rng) {
    return Finish(Thump(rng, 0.35, 70, 1.2), 0.75);
}
Buffer LandFail(Rng& rng) {
    Buffer out = Thump(rng, 0.6, 55, 2.0);
    MixInto(out, Thump(rng, 0.4, 65, 1.5), Frames(0.18), 0.7);
    return Finish(out, 0.8);
}
Buffer EpicFail(Rng& rng) {
    Buffer out = LandFail(rng);
    // The clip stays at LandFail's 0.6 s, since mixing never lengthens the target. Finish has to
    // run again, because the added tone changes both the peak and the ending.
    MixInto(out, Blip(0.9, 400, 120, 0.4, 0.2), Frames(0.1), 0.5);
    return Finish(out, 0.8);
}
Buffer TrickSuccess(Rng&) {
    return Finish(Arpeggio({72, 76, 79, 84}, 0.05, 0.15, 0.8), 0.7);
}
Buffer TrickPickup(Rng&) {
    return Finish(Arpeggio({84, 88}, 0.05, 0.12, 0.9), 0.6);
}
Buffer PosePickup(Rng&) {
    return Finish(Arpeggio({81, 86}, 0.05, 0.12, 0.6), 0.6);
}
Buffer PoseSuccess(Rng&) {
    return Finish(Arpeggio({69, 73, 76, 81}, 0.05, 0.15, 0.6), 0.7);
}
Buffer BoostStart(Rng& rng) {
    Buffer out = ShapedNoise(
        rng, 0.6, 2.5, [](double t) { return Percussive(t, 0.05, 0.25); },
        [](double t) { return 500.0 + 4000.0 * t; });
    MixInto(out, Blip(0.5, 300, 900, 0.2, 0.3), 0, 0.6);
    return Finish(out, 0.65);
}
Buffer BoostEnd(Rng& rng) {
    // The cutoff falls from 3000 to 1000 Hz over the 0.5 s. At 0.75 s it would reach zero, where
    // Svf::Set holds it at 10 Hz, so a longer clip needs a gentler slope.
    Buffer out = ShapedNoise(
        rng, 0.5, 2.5, [](double t) { return Percussive(t, 0.01, 0.15); },
        [](double t) { return 3000.0 - 4000.0 * t; });
    return Finish(out, 0.5);
}
Buffer NoTrickShrug(Rng&) {
    return Finish(Blip(0.3, 300, 220, 0.12, 0.2), 0.5);
}
Buffer BreakWood(Rng& rng) {
    Buffer out(Frames(0.6));
    // Five cracks with centres from 1200 to 3200 Hz, in steps of 500. The random delay stays below
    // 0.02 s against a spacing of 0.04 s, so they keep their order but not an even rhythm.
    for (int crack = 0; crack < 5; ++crack) {
        MixInto(out,
                ShapedNoise(
                    rng, 0.2, 3.0, [](double t) { return Percussive(t, 0.001, 0.03); },
                    [crack](double) { return 1200.0 + 500.0 * crack; }),
                Frames(0.04 * crack + 0.02 * rng.Uniform()), 1.0);
    }
    MixInto(out, Thump(rng, 0.4, 90, 0.8), 0, 0.8);
    return Finish(out, 0.75);
}
Buffer BreakIce(Rng& rng) {
    Buffer out(Frames(0.8));
    for (int shard = 0; shard < 8; ++shard) {
        // The pitch lies between 2000 and 5000 Hz. Shard 0 starts at once because its index makes
        // the delay zero, while shard 7 may start as late as 0.35 s and still ends within the 0.8
        // s buffer.
        const double hz = 2000.0 + 3000.0 * rng.Uniform();
        MixInto(out, Blip(0.3, hz, hz * 0.97, 0.05, 0.9), Frames(0.05 * shard * rng.Uniform()), 0.5);
    }
    return Finish(out, 0.7);
}
Buffer SkiLift(Rng& rng) {
    Buffer hum = ShapedNoise(
        rng, 3.0, 1.0, [](double) { return 0.3; }, [](double) { return 300.0; });
    Buffer motor(hum.size());
    for (std::size_t i = 0; i < motor.size(); ++i) {
        const double t = Seconds(i);
        // In the 2.5 s loop the 100 Hz tone makes 250 cycles and the 2 Hz throb makes 5, so both
        // are back at their starting point when the clip repeats.
        motor[i] = 0.2 * std::sin(2.0 * kPi * 100.0 * t) * (0.8 + 0.2 * std::sin(2.0 * kPi * 2.0 * t));
    }
    MixInto(hum, motor, 0, 1.0);
    return FinishLoop(hum, 2.5, 0.4);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers to its entries stay valid. Ids must be unique: they become file names, and
// FindSoundRecipe returns the first match.
const std::vector<SoundRecipe>& AllSoundRecipes() {
    using G = SoundGroup;
    static const std::vector<SoundRecipe> recipes = {
        {"ui_submit", G::Interface, false, 11, &GlobalSubmit},
        {"ui_back", G::Interface, false, 12, &GlobalBack},
        {"ui_map_scroll", G::Interface, false, 13, &MapScroll},
        {"ui_player_ready", G::Interface, false, 14, &PlayerReady},
        {"ui_player_change", G::Interface, false, 15, &PlayerChange},
        {"ui_board_change", G::Interface, false, 16, &BoardChange},
        {"ui_player_spawn", G::Interface, false, 17, &PlayerSpawn},
        {"ui_countdown_tick", G::Interface, false, 18, &CountdownTick},
        {"ui_countdown_go", G::Interface, false, 19, &CountdownGo},
        {"ui_popup", G::Interface, false, 20, &PopupMessage},
        {"rider_cruise", G::Rider, true, 31, &Cruise},
        {"rider_rail", G::Rider, true, 32, &CruiseRail},
        {"rider_jump", G::Rider, false, 33, &Jump},
        {"rider_land", G::Rider, false, 34, &LandSuccess},
        {"rider_land_fail", G::Rider, false, 35, &LandFail},
        {"rider_epic_fail", G::Rider, false, 36, &EpicFail},
        {"rider_trick_success", G::Rider, false, 37, &TrickSuccess},
        {"rider_trick_pickup", G::Rider, false, 38, &TrickPickup},
        {"rider_pose_pickup", G::Rider, false, 39, &PosePickup},
        {"rider_pose_success", G::Rider, false, 40, &PoseSuccess},
        {"rider_boost_start", G::Rider, false, 41, &BoostStart},
        {"rider_boost_end", G::Rider, false, 42, &BoostEnd},
        {"rider_no_trick", G::Rider, false, 43, &NoTrickShrug},
        {"prop_break_wood", G::Prop, false, 44, &BreakWood},
        {"prop_break_ice", G::Prop, false, 45, &BreakIce},
        {"prop_ski_lift", G::Prop, true, 46, &SkiLift},
    };
    return recipes;
}

// Returns null for an unknown id, which callers must check.
const SoundRecipe* FindSoundRecipe(std::string_view id) {
    for (const SoundRecipe& recipe : AllSoundRecipes()) {
        if (id == recipe.id) {
            return &recipe;
        }
    }
    return nullptr;
}

// The tool uses this both to write the file and to list it in sounds.json, so the two names agree.
std::string FileName(const SoundRecipe& recipe) {
    return std::string(recipe.id) + ".wav";
}

std::string_view GroupName(SoundGroup group) {
    switch (group) {
        case SoundGroup::Interface:
            return "interface";
        case SoundGroup::Rider:
            return "rider";
        case SoundGroup::Prop:
            return "prop";
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new group isn't handled.
    return "interface";
}

std::vector<std::int16_t> RenderSound(const SoundRecipe& recipe) {
    Rng rng(recipe.seed);
    const Buffer buffer = recipe.render(rng);
    std::vector<std::int16_t> samples(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Rounding or an unscaled recipe could pass 1.0, and the cast to 16 bits would then be out
        // of range. Scaling by 32767 keeps both signs alike; a peak of 0.7 becomes 22937.
        const double clamped = std::clamp(buffer[i], -1.0, 1.0);
        samples[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    }
    return samples;
}

}  // namespace tools::sounds
