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

#include "tools/music/FluidRender.h"
#include "tools/music/Levels.h"
#include "tools/music/MusicMaker.h"
#include "tools/music/Pieces.h"

namespace {

using namespace tools::music;

constexpr int kChannels = 2;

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
        nlohmann::json sections = nlohmann::json::array();
        for (const SectionMark& section : score.sections) {
            sections.push_back({{"name", section.name}, {"bars", section.chords.size()}});
        }
        list.push_back({{"id", piece.id},
                        {"file", file},
                        {"group", "music"},
                        {"loop", true},
                        {"title", score.title},
                        {"key", score.key},
                        {"bpm", score.bpm},
                        {"bars", score.bars},
                        {"seconds", std::round(score.Seconds() * 100) / 100},
                        {"sections", sections}});
        if (!only.empty() && only != piece.id) {
            continue;
        }
        MadePiece rendered;
        std::string problem;
        if (!MakePiece(score, settings, rendered, problem) || !WriteFile(out / file, rendered.ogg)) {
            std::fprintf(stderr, "splitslope_music: %s was not written: %s\n", file.c_str(),
                         problem.empty() ? "the file cannot be written" : problem.c_str());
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
