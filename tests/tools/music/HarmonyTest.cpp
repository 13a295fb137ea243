/*
 * Checks how pitch names and chord symbols parse into numbers, then how a voicer spreads parsed
 * chords over a register. Pitches are keys counted in semitones with c4 at 60, while chord roots
 * and basses are pitch classes from 0 to 11 and intervals are semitones above the root. The
 * voicing test passes ParseChord results to Voice in progression order and judges each voicing
 * against its chord and the voicing before it.
 */
#include "tools/music/Harmony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace tools::music {
namespace {

TEST(Harmony, PitchNamesAreLetterAccidentalOctave) {
    // A key of -1 marks a name that must be refused. Accidentals may cross the octave change at c:
    // cb4 is 60 - 1 = 59 and b#3 is 59 + 1 = 60.
    const std::pair<const char*, int> good[] = {{"c4", 60},  {"a4", 69},  {"f#5", 78}, {"bb3", 58},
                                                {"cb4", 59}, {"b#3", 60}, {"c-1", -1}, {"g9", 127}};
    for (const auto& [name, key] : good) {
        if (key < 0) {
            EXPECT_THROW(ParsePitch(name), std::invalid_argument) << name;
        } else {
            EXPECT_EQ(ParsePitch(name), key) << name;
        }
    }
    // g#9 would be 128, one past the top MIDI key.
    for (const char* bad : {"", "h4", "c", "c#", "c4x", "g#9", "e123"}) {
        EXPECT_THROW(ParsePitch(bad), std::invalid_argument) << bad;
    }
}

TEST(Harmony, ChordSymbolsGiveRootBassAndIntervals) {
    struct Case {
        const char* symbol;
        int root;
        int bass;
        std::vector<int> intervals;
        // These have values even where the chord lacks the tone: G5 holds only 0 and 7, yet its
        // third is 4 and its seventh 10. A sus4 gives its fourth, 5, as the third.
        int third, fifth, seventh;
    };
    const Case cases[] = {
        {"Em", 4, 4, {0, 3, 7}, 3, 7, 10},
        {"Cmaj7", 0, 0, {0, 4, 7, 11}, 4, 7, 11},
        {"D/F#", 2, 6, {0, 4, 7}, 4, 7, 10},
        {"Bb7sus4", 10, 10, {0, 5, 7, 10}, 5, 7, 10},
        {"F#m7b5", 6, 6, {0, 3, 6, 10}, 3, 6, 10},
        {"Eb9", 3, 3, {0, 4, 7, 10, 14}, 4, 7, 10},
        {"C/Bb", 0, 10, {0, 4, 7}, 4, 7, 10},
        {"Bbm6", 10, 10, {0, 3, 7, 9}, 3, 7, 10},
        {"G5", 7, 7, {0, 7}, 4, 7, 10},
    };
    for (const Case& c : cases) {
        const Chord chord = ParseChord(c.symbol);
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        EXPECT_EQ(chord.bass, c.bass) << c.symbol;
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
        EXPECT_EQ(chord.Third(), c.third) << c.symbol;
        EXPECT_EQ(chord.Fifth(), c.fifth) << c.symbol;
        EXPECT_EQ(chord.Seventh(), c.seventh) << c.symbol;
    }
    for (const char* bad : {"", "H", "Cfoo", "C/H", "C/", "Em/G#x", "m7"}) {
        EXPECT_THROW(ParseChord(bad), std::invalid_argument) << bad;
    }
}

// Voice leading: through a progression every voicing stays in its register,
// holds only the chord's tones, and no voice leaps more than a fourth.
TEST(Harmony, VoicingsMoveLittleAndStayInTheirRegister) {
    const char* progression[] = {"Fmaj7",  "Em7",  "A7",  "Dm7", "Cm7", "F7",
                                 "Bbmaj7", "Bbm6", "Am7", "D7",  "Gm7", "C7"};
    struct Case {
        int low, high, voices;
        VoicingStyle style;
    };
    for (const Case& c : {Case{52, 74, 4, VoicingStyle::Close}, Case{48, 79, 4, VoicingStyle::Drop2},
                          Case{55, 72, 3, VoicingStyle::Close}}) {
        Voicer voicer(c.low, c.high, c.voices, c.style);
        std::vector<int> previous;
        for (const char* symbol : progression) {
            const Chord chord = ParseChord(symbol);
            const std::vector<int> keys = voicer.Voice(chord);
            // Fatal, because front(), back() and the index into keys below rely on this size.
            ASSERT_EQ(keys.size(), static_cast<std::size_t>(c.voices)) << symbol;
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << symbol;
            EXPECT_GE(keys.front(), c.low) << symbol;
            EXPECT_LE(keys.back(), c.high) << symbol;
            std::set<int> classes;
            for (const int key : keys) {
                // Octaves drop out here: key 53 over root 10 gives 43 % 12 = 7, the fifth.
                const int interval = ((key - chord.root) % 12 + 12) % 12;
                EXPECT_NE(std::find_if(chord.intervals.begin(), chord.intervals.end(),
                                       [&](int i) { return i % 12 == interval; }),
                          chord.intervals.end())
                    << symbol << " holds a note outside the chord";
                classes.insert(interval);
            }
            EXPECT_TRUE(classes.count(static_cast<int>(chord.Third() % 12))) << symbol << " lacks its third";
            // previous is empty at the first chord, so leaps are checked from the second one on.
            for (std::size_t v = 0; v < previous.size(); ++v) {
                EXPECT_LE(std::abs(keys[v] - previous[v]), 5) << symbol << " voice " << v;
            }
            previous = keys;
        }
    }
    // Root, fifth and octave without the third, starting right on the inclusive low limit.
    EXPECT_EQ(Voicer(40, 64, 3, VoicingStyle::Power).Voice(ParseChord("E")), (std::vector<int>{40, 47, 52}));
    EXPECT_THROW(Voicer(60, 66, 3), std::invalid_argument);
}

}  // namespace
}  // namespace tools::music
