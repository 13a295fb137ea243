// splitslope_music [--soundfont FILE] [--only ID] [--parts] OUT_DIR
// Composes the game's music, renders each piece with FluidSynth and a General
// MIDI SoundFont, folds its tail onto its start so it loops without a seam, sets
// its level and writes OUT_DIR/<id>.ogg (Ogg Vorbis) and OUT_DIR/music.json. Each
// file is decoded again and measured before it is written. The pieces in
// data/Sounds are this tool's output; the game needs neither FluidSynth nor the
// SoundFont. --parts also prints each part's level played alone (for balancing
// the mix).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tools/music/FluidRender.h"
#include "tools/music/Levels.h"
#include "tools/music/Mastering.h"
#include "tools/music/OggWriter.h"
#include "tools/music/Pieces.h"

namespace {

using namespace tools::music;

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr float kQuality = 0.3f;         // about 112 kbit/s
constexpr double kTargetRmsDb = -17.0;   // music sits under the effects
constexpr double kCeilingDb = -2.0;      // before encoding
constexpr double kShippedPeakDb = -1.2;  // after decoding; the game's clips stay within -1 dBFS

struct Rendered {
    std::vector<std::uint8_t> ogg;
    Levels levels;
};

// Renders, folds, levels and encodes one piece, then measures what a player hears.
bool Make(const Score& score, const RenderSettings& settings, Rendered& out) {
    std::string error;
    const std::vector<float> rendered = RenderScore(score, settings, error);
    if (rendered.empty()) {
        std::fprintf(stderr, "splitslope_music: %s: %s\n", score.id.c_str(), error.c_str());
        return false;
    }
    const auto loopFrames = static_cast<std::size_t>(std::lround(score.Seconds() * settings.sampleRate));
    std::vector<float> loop = FoldLoop(rendered, kChannels, loopFrames);
    RemoveDc(loop, kChannels);
    double gain = LevelGain(loop, kChannels, kTargetRmsDb, kCeilingDb);
    // The codec can raise peaks a little: measure the decoded file and lower the gain until it fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<float> clip = loop;
        ApplyGain(clip, gain);
        out.ogg = EncodeOggVorbis(clip, kChannels, settings.sampleRate, kQuality, score.title, error);
        if (out.ogg.empty()) {
            std::fprintf(stderr, "splitslope_music: %s: %s\n", score.id.c_str(), error.c_str());
            return false;
        }
        const engine::AudioClipLoad decoded = engine::AudioClip::FromOggVorbis(score.id, out.ogg);
        if (!decoded) {
            std::fprintf(stderr, "splitslope_music: %s\n", decoded.error.c_str());
            return false;
        }
        out.levels = Measure(decoded.clip->Samples(), decoded.clip->Channels());
        if (out.levels.PeakDb() <= kShippedPeakDb) {
            return true;
        }
        gain *= std::pow(10.0, (kShippedPeakDb - 0.3 - out.levels.PeakDb()) / 20.0);
    }
    std::fprintf(stderr, "splitslope_music: %s: the peak stays above %.1f dBFS\n", score.id.c_str(),
                 kShippedPeakDb);
    return false;
}

// Each part alone, its loudness against the whole piece's.
void PrintPartLevels(const Score& score, const RenderSettings& settings) {
    std::string error;
    const std::vector<float> whole = RenderScore(score, settings, error);
    const double wholeDb = Measure(whole, kChannels).RmsDb();
    for (const Part& part : score.parts) {
        Score alone = score;
        alone.parts = {part};
        const Levels levels = Measure(RenderScore(alone, settings, error), kChannels);
        std::printf("  %-10s rms %6.1f dB (%+5.1f dB against the mix)  peak %6.1f dB\n", part.name.c_str(),
                    levels.RmsDb(), levels.RmsDb() - wholeDb, levels.PeakDb());
    }
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    RenderSettings settings;
    settings.soundFont = kDefaultSoundFont;
    settings.sampleRate = kSampleRate;
    std::string only;
    bool parts = false;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--soundfont" && i + 1 < argc) {
            settings.soundFont = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--parts") {
            parts = true;
        } else if (out.empty() && !arg.starts_with("--")) {
            out = arg;
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: splitslope_music [--soundfont FILE] [--only ID] [--parts] OUT_DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "splitslope_music: cannot create %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Piece& piece : AllPieces()) {
        const Score score = piece.compose();
        const std::string file = std::string(piece.id) + ".ogg";
        list.push_back({{"id", piece.id},
                        {"file", file},
                        {"group", "music"},
                        {"loop", true},
                        {"title", score.title},
                        {"key", score.key},
                        {"bpm", score.bpm},
                        {"bars", score.bars},
                        {"seconds", std::round(score.Seconds() * 100) / 100}});
        if (!only.empty() && only != piece.id) {
            continue;
        }
        Rendered rendered;
        if (!Make(score, settings, rendered) || !WriteFile(out / file, rendered.ogg)) {
            std::fprintf(stderr, "splitslope_music: %s was not written\n", file.c_str());
            return 1;
        }
        const Levels& l = rendered.levels;
        std::printf(
            "%-14s %-14s %-14s %5.0f bpm %3d bars %6.2f s %8zu bytes  peak %6.2f dB  rms %6.2f dB  "
            "dc %.5f  seam %.4f (around it %.4f)\n",
            piece.id, score.title.c_str(), score.key.c_str(), score.bpm, score.bars, score.Seconds(),
            rendered.ogg.size(), l.PeakDb(), l.RmsDb(), l.dcOffset, l.seamStep, l.seamContextStep);
        if (parts) {
            PrintPartLevels(score, settings);
        }
    }
    std::ofstream json(out / "music.json");
    json << nlohmann::json{{"clips", list}}.dump(2) << "\n";
    return json ? 0 : 1;
}
