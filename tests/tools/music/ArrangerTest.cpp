#include "tools/music/Arranger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tools::music {
namespace {

// A bar of "D/F#" then a bar of "G C" (two beats each), notes read back per step.
class ArrangerTest : public ::testing::Test {
  protected:
    ArrangerTest() : song(score) {
        bass = song.AddPart(MakePart("bass", 1, 33));
        keys = song.AddPart(MakePart("keys", 2, 4));
        section = &song.AddSection("A", "D/F# | G C");
    }
    std::vector<int> Keys(PartId part) const {
        std::vector<int> found;
        for (const Note& note : score.parts[part].notes) {
            found.push_back(note.key);
        }
        return found;
    }

    Score score;
    Arranger song;
    PartId bass = 0, keys = 0;
    const Section* section = nullptr;
};

TEST_F(ArrangerTest, SectionsNameTheirChordsAndThePieceLoops) {
    EXPECT_EQ(score.bars, 2);
    ASSERT_EQ(score.sections.size(), 1u);
    EXPECT_EQ(score.sections[0].chords, (std::vector<std::vector<std::string>>{{"D/F#"}, {"G", "C"}}));
    EXPECT_EQ(song.ChordAt(0).symbol, "D/F#");
    EXPECT_EQ(song.ChordAt(16 + 7).symbol, "G");
    EXPECT_EQ(song.ChordAt(16 + 8).symbol, "C");
    EXPECT_EQ(song.ChordAt(32).symbol, "D/F#") << "past the end the piece starts over";
    EXPECT_EQ(song.ChordAt(-1).symbol, "C");
    EXPECT_THROW(song.AddSection("B", "C | | G"), std::invalid_argument);
}

// Every bass symbol over a slash chord and a chord change, from E2 (40) up.
TEST_F(ArrangerTest, BassStepsPickChordTonesAndApproachTheNextChord) {
    song.Bass(bass, *section, "1.3.5.7.8.v.2.a=", 40, 90);
    // D/F#: the bass F#2 (42), the root D3 (50); "a" leads a semitone under G2 (43).
    // G (43): 1 3 5 7; C (48): 8 v 2, and "a" a semitone under the F# the piece starts over with.
    EXPECT_EQ(Keys(bass), (std::vector<int>{42, 54, 57, 60, 54, 45, 52, 42, 43, 47, 50, 53, 60, 43, 50, 41}));
    EXPECT_THROW(song.Bass(bass, *section, "1.x.", 40, 90), std::invalid_argument);
}

TEST_F(ArrangerTest, ChordsAndArpeggiosFollowTheHarmony) {
    Voicer voicer(55, 76, 3);
    song.Chords(keys, *section, voicer, "x=======X=======", 60);
    ASSERT_EQ(score.parts[keys].notes.size(), 12u);  // four hits of three voices
    EXPECT_EQ(score.parts[keys].notes[3].velocity, 74) << "X accents";
    EXPECT_NEAR(score.parts[keys].notes[0].length, 8 * 0.25 * 0.95, 1e-9);
    const std::size_t struck = score.parts[keys].notes.size();
    Voicer arp(60, 84, 3);
    song.Arpeggio(keys, section->Slice(1), arp, "0123", 50);
    const std::vector<Note> notes(score.parts[keys].notes.begin() + static_cast<std::ptrdiff_t>(struck),
                                  score.parts[keys].notes.end());
    ASSERT_EQ(notes.size(), 16u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::vector<int> chord =
            i < 8 ? std::vector<int>{7, 11, 2} : std::vector<int>{0, 4, 7};  // G, C
        EXPECT_NE(std::find(chord.begin(), chord.end(), notes[i].key % 12), chord.end()) << i;
        if (i % 4 == 3) {
            EXPECT_EQ(notes[i].key, notes[i - 3].key + 12) << "voice 3 is the lowest an octave up";
        }
    }
}

TEST_F(ArrangerTest, FinishSwingsOffBeatsAndKeepsEverythingInOrder) {
    song.Melody(keys, *section, "c5:2 d5:2 e5:4 f5:8 | g5:16", 80);
    song.Finish(1, 0.1, 0.0, 0);
    const auto& notes = score.parts[keys].notes;
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 0.6) << "the off-beat eighth comes later";
    EXPECT_DOUBLE_EQ(notes[2].beat, 1.0);
    EXPECT_NEAR(notes[0].length, 0.6 * 0.95, 0.02);
    EXPECT_THROW(song.Melody(keys, *section, "c5:16 | c5:16 | c5:16", 80), std::invalid_argument);
}

}  // namespace
}  // namespace tools::music
