// splitslope_sounds OUT_DIR: renders every sound effect recipe into OUT_DIR as
// WAV files and writes OUT_DIR/sounds.json, the list of the effects with their
// group (interface, rider, prop). The effects in data/Sounds are this tool's
// output; the music (music.json) is splitslope_music's.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/sounds/SoundRecipes.h"
#include "tools/sounds/WavWriter.h"

int main(int argc, char** argv) {
    using namespace tools::sounds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: splitslope_sounds OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    // The error_code overload reports failure through `error` instead of throwing. A folder that
    // already exists is no failure, so the tool can run again over its old output.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "splitslope_sounds: cannot create %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }
    nlohmann::json clips = nlohmann::json::array();
    for (const SoundRecipe& recipe : AllSoundRecipes()) {
        // RenderSound starts a fresh generator from the recipe's own seed, so a clip's samples do
        // not depend on its place in the list.
        const std::vector<std::uint8_t> wav = EncodeWav16(RenderSound(recipe), kSampleRate);
        std::ofstream file(out / FileName(recipe), std::ios::binary);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // A failed open is caught here too, because writing to a stream that never opened leaves
        // it in a failed state.
        if (!file) {
            std::fprintf(stderr, "splitslope_sounds: cannot write %s\n", FileName(recipe).c_str());
            return 1;
        }
        clips.push_back({{"id", recipe.id},
                         {"file", FileName(recipe)},
                         {"group", GroupName(recipe.group)},
                         {"loop", recipe.loop}});
    }
    // Written after the clips, so an early return above leaves any previous list untouched.
    std::ofstream list(out / "sounds.json");
    list << nlohmann::json{{"clips", clips}}.dump(2) << "\n";
    return list ? 0 : 1;
}
