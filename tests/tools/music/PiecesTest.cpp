#include "tools/music/Pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/music/Harmony.h"
#include "tools/music/Phrases.h"

namespace tools::music {
namespace {

// The chord sounding at a beat of the score (its sections' chords share each bar evenly).
Chord ChordAtBeat(const Score& score, double beat) {
    const int bar = std::clamp(static_cast<int>(beat / score.beatsPerBar), 0, score.bars - 1);
    for (const SectionMark& section : score.sections) {
        const int local = bar - section.firstBar;
        if (local >= 0 && local < static_cast<int>(section.chords.size())) {
            const auto& chords = section.chords[static_cast<std::size_t>(local)];
            const double inBar = beat / score.beatsPerBar - bar;
            return ParseChord(
                chords[std::min(chords.size() - 1, static_cast<std::size_t>(inBar * chords.size()))]);
        }
    }
    return ParseChord("C");
}

bool InChord(const Chord& chord, int key) {
    const int interval = ((key - chord.root) % 12 + 12) % 12;
    return key % 12 == chord.bass || std::any_of(chord.intervals.begin(), chord.intervals.end(),
                                                 [&](int i) { return i % 12 == interval; });
}

// The share of a part's notes that start on a beat and are tones of the chord there.
double ChordToneShare(const Score& score, const Part& part) {
    int onBeat = 0, inChord = 0;
    for (const Note& note : part.notes) {
        const double nearest = std::round(note.beat);
        if (std::abs(note.beat - nearest) > 0.1) {
            continue;
        }
        ++onBeat;
        inChord += InChord(ChordAtBeat(score, nearest + 0.01), note.key) ? 1 : 0;
    }
    return onBeat == 0 ? 0.0 : static_cast<double>(inChord) / onBeat;
}

// The game's four pieces as composed: long enough to keep on, each its own
// tempo and key, with drums on the General MIDI drum channel, a bass, a tune
// whose sections differ, and harmony the bass and tune agree with.
TEST(Pieces, EachIsALongLoopInItsOwnTempoAndKeyWithARealBand) {
    ASSERT_EQ(AllPieces().size(), 4u);
    std::set<double> tempos;
    std::set<std::string> keys;
    for (const Piece& piece : AllPieces()) {
        const Score score = piece.compose();
        SCOPED_TRACE(piece.id);
        EXPECT_EQ(score.id, piece.id);
        EXPECT_EQ(FindPiece(piece.id), &piece);
        EXPECT_GE(score.Seconds(), 90.0);
        EXPECT_LE(score.Seconds(), 110.0);
        tempos.insert(score.bpm);
        keys.insert(score.key);
        EXPECT_EQ(score.bars % 4, 0);

        // The sections cover every bar in order, and there are at least three different ones.
        int bar = 0;
        std::set<std::string> names;
        for (const SectionMark& section : score.sections) {
            EXPECT_EQ(section.firstBar, bar);
            bar += static_cast<int>(section.chords.size());
            names.insert(section.name);
        }
        EXPECT_EQ(bar, score.bars);
        EXPECT_GE(names.size(), 3u);

        std::set<int> channels;
        const Part* drums = nullptr;
        const Part* bass = nullptr;
        for (const Part& part : score.parts) {
            EXPECT_TRUE(channels.insert(part.channel).second) << part.name << " shares a channel";
            EXPECT_FALSE(part.notes.empty()) << part.name << " plays nothing";
            for (const Note& note : part.notes) {
                EXPECT_GE(note.beat, 0.0) << part.name;
                EXPECT_LE(note.beat + note.length, score.Beats() + 1.0)
                    << part.name << " rings past the loop";
                EXPECT_GE(note.velocity, 1);
                EXPECT_LE(note.velocity, 127);
            }
            if (part.channel == kDrumChannel) {
                drums = &part;
            }
            if (part.name == "bass") {
                bass = &part;
            }
        }
        ASSERT_NE(drums, nullptr);
        std::set<int> kit;
        for (const Note& note : drums->notes) {
            kit.insert(note.key);
        }
        EXPECT_TRUE(kit.count(36) || kit.count(35)) << "no kick";
        EXPECT_TRUE(kit.count(38) || kit.count(40) || kit.count(39) || kit.count(37))
            << "no snare, clap or rim";
        EXPECT_TRUE(kit.count(42) || kit.count(51)) << "no hi-hat or ride";

        ASSERT_NE(bass, nullptr);
        for (const Note& note : bass->notes) {
            EXPECT_GE(note.key, 28);
            EXPECT_LE(note.key, 64);
        }
        EXPECT_GE(ChordToneShare(score, *bass), 0.9) << "the bass leaves the harmony";
    }
    EXPECT_EQ(tempos.size(), 4u);
    EXPECT_EQ(keys.size(), 4u);
}

// The tune: the part that carries the melody in each piece's first sections
// differs between section A and section B, and sits on the chords.
TEST(Pieces, TheTunesSectionsDifferAndFitTheirChords) {
    const std::pair<const char*, const char*> leads[] = {
        {"music_menu", "vibes"}, {"music_race_1", "lead"}, {"music_race_2", "lead"}, {"music_race_3", "sax"}};
    for (const auto& [id, leadName] : leads) {
        const Score score = FindPiece(id)->compose();
        SCOPED_TRACE(id);
        const Part* lead = score.FindPart(leadName);
        ASSERT_NE(lead, nullptr);
        EXPECT_GE(ChordToneShare(score, *lead), 0.7);
        // The melody of each section, as keys relative to the section start.
        std::vector<std::vector<int>> melodies;
        for (const SectionMark& section : score.sections) {
            const double from = section.firstBar * score.beatsPerBar;
            const double to = from + static_cast<double>(section.chords.size()) * score.beatsPerBar;
            std::vector<int> keysOf;
            for (const Note& note : lead->notes) {
                if (note.beat >= from && note.beat < to) {
                    keysOf.push_back(note.key);
                }
            }
            if (!keysOf.empty()) {
                melodies.push_back(keysOf);
            }
        }
        std::set<std::vector<int>> distinct(melodies.begin(), melodies.end());
        EXPECT_GE(distinct.size(), 3u) << "fewer than three different melodic sections";
        const auto range = std::minmax_element(lead->notes.begin(), lead->notes.end(),
                                               [](const Note& a, const Note& b) { return a.key < b.key; });
        EXPECT_GE(range.first->key, 55);
        EXPECT_LE(range.second->key, 96);
        EXPECT_GE(range.second->key - range.first->key, 12) << "a tune spans at least an octave";
    }
}

}  // namespace
}  // namespace tools::music
