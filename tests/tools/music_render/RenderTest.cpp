#include "tools/music/FluidRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"

#include "tools/music/GeneralMidi.h"
#include "tools/music/Levels.h"
#include "tools/music/Mastering.h"
#include "tools/music/MusicMaker.h"
#include "tools/music/Pieces.h"

namespace tools::music {
namespace {

RenderSettings Settings() {
    return {};
}

// Two bars at 120 bpm: a piano chord held over the loop's end, a bass note
// and a kick and snare.
Score TwoBars() {
    Score score;
    score.id = "test";
    score.bpm = 120;
    score.bars = 2;
    Part piano = MakePart("piano", 0, gm::kAcousticGrand, 110);
    for (const int key : {60, 64, 67}) {
        piano.notes.push_back({0.0, 1.0, key, 90});
        piano.notes.push_back({6.0, 3.0, key, 90});  // rings past the end
    }
    Part bass = MakePart("bass", 1, gm::kFingeredBass, 110);
    bass.notes.push_back({0.0, 7.5, 36, 100});
    Part drums = MakePart("drums", kDrumChannel, gm::kStandardKit, 110);
    for (int beat = 0; beat < 8; ++beat) {
        drums.notes.push_back({static_cast<double>(beat), 0.25, beat % 2 == 0 ? gm::kKick : gm::kSnare, 100});
    }
    score.parts = {piano, bass, drums};
    return score;
}

// FluidSynth with Debian's General MIDI SoundFont renders a score the same way
// every time, one pass plus its tail; folding the tail back gives a loop whose
// seam is no rougher than the music around it.
TEST(MusicRender, AScoreRendersTheSameEveryTimeAndFoldsIntoASeamlessLoop) {
    ASSERT_TRUE(std::filesystem::exists(kDefaultSoundFont)) << "install fluid-soundfont-gm";
    const Score score = TwoBars();
    std::string error;
    const std::vector<float> first = RenderScore(score, Settings(), error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(RenderScore(score, Settings(), error), first);
    const auto loopFrames = static_cast<std::size_t>(std::lround(score.Seconds() * 48000));
    EXPECT_EQ(first.size(), (loopFrames + static_cast<std::size_t>(Settings().tailSeconds * 48000)) * 2);

    const std::vector<float> tail(first.begin() + static_cast<std::ptrdiff_t>(loopFrames * 2), first.end());
    EXPECT_GT(Measure(tail, 2).peak, 0.01) << "the held chord and the reverb ring on past the loop";
    const std::vector<float> cut(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(loopFrames * 2));
    const Levels cutLevels = Measure(cut, 2);
    const Levels loop = Measure(FoldLoop(first, 2, loopFrames), 2);
    EXPECT_GT(loop.rms, 0.01);
    EXPECT_LE(loop.seamStep, 1.5 * loop.seamContextStep);
    EXPECT_GT(cutLevels.seamStep, loop.seamStep) << "folding smooths what a plain cut leaves";
}

TEST(MusicRender, AMissingSoundFontIsAnErrorNamingIt) {
    RenderSettings settings = Settings();
    settings.soundFont = "/nonexistent/font.sf2";
    std::string error;
    EXPECT_TRUE(RenderScore(TwoBars(), settings, error).empty());
    EXPECT_NE(error.find("/nonexistent/font.sf2"), std::string::npos) << error;
}

// The music in data/Sounds is what the scores render to (edit a score, run
// splitslope_music data/Sounds): the same length, and the same sound to within
// what the lossy codec and the machine's maths may change.
TEST(MusicRender, TheShippedMusicIsWhatTheScoresRender) {
    for (const Piece& piece : AllPieces()) {
        SCOPED_TRACE(piece.id);
        MadePiece made;
        std::string error;
        ASSERT_TRUE(MakePiece(piece.compose(), Settings(), made, error)) << error;
        EXPECT_LE(made.levels.PeakDb(), kMusicShippedPeakDb);
        const engine::AudioClipLoad fresh = engine::AudioClip::FromBytes(piece.id, made.ogg);
        const engine::AudioClipLoad shipped = engine::AudioClip::FromFile(
            std::string(SPLITSLOPE_SOURCE_DIR "/data/Sounds/") + piece.id + ".ogg");
        ASSERT_TRUE(fresh.Ok() && shipped.Ok()) << fresh.error << shipped.error;
        const auto& a = fresh.clip->Samples();
        const auto& b = shipped.clip->Samples();
        ASSERT_EQ(a.size(), b.size()) << "re-render the music: build/tools/splitslope_music data/Sounds";
        double signal = 0, difference = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            signal += static_cast<double>(b[i]) * b[i];
            difference += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
        }
        EXPECT_LT(10 * std::log10(difference / signal), -40.0)
            << "re-render the music: build/tools/splitslope_music data/Sounds";
    }
}

}  // namespace
}  // namespace tools::music
