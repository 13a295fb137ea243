#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sounds/Synth.h"

// The game's sound effects, each a seeded recipe that renders the same clip
// every time (the music is composed and rendered by tools/music).
namespace tools::sounds {

enum class SoundGroup { Interface, Rider, Prop };

struct SoundRecipe {
    const char* id;  // the clip id in sounds.json; the file is id + ".wav"
    SoundGroup group;
    bool loop;
    std::uint64_t seed;
    Buffer (*render)(Rng& rng);
};

const std::vector<SoundRecipe>& AllSoundRecipes();
const SoundRecipe* FindSoundRecipe(std::string_view id);
std::string FileName(const SoundRecipe& recipe);
std::string_view GroupName(SoundGroup group);

// Renders a recipe as 16-bit mono samples at kSampleRate.
std::vector<std::int16_t> RenderSound(const SoundRecipe& recipe);

}  // namespace tools::sounds
