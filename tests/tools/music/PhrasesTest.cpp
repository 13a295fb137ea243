/*
 * Checks the two text notations for music: melodies, whose notes carry a pitch and an explicit
 * length, and step patterns, where each character is one step. Both parsers turn text into events
 * with a start step and a length, and separate length functions count the whole text, rests
 * included. Malformed text must throw std::invalid_argument.
 */
#include "tools/music/Phrases.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tools::music {
namespace {

TEST(Phrases, MelodiesReadNotesRestsTiesAndAccents) {
    // A tie lengthens the note before it, even across a bar line: a5 starts at step 8 and lasts 6
    // + 2 = 8, and bb4 lasts 8 + 4 = 12. The rest only moves the next start, from 4 to 6.
    const std::vector<PhraseNote> notes = ParsePhrase("e5:4 r:2 >g5:2 a5:6 _:2 | bb4:8 _:4 c#6:4");
    const std::vector<PhraseNote> expected = {
        {0, 4, 76, false}, {6, 2, 79, true}, {8, 8, 81, false}, {16, 12, 70, false}, {28, 4, 85, false}};
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].step, expected[i].step) << i;
        EXPECT_EQ(notes[i].length, expected[i].length) << i;
        EXPECT_EQ(notes[i].key, expected[i].key) << i;
        EXPECT_EQ(notes[i].accent, expected[i].accent) << i;
    }
    EXPECT_EQ(PhraseLength("e5:4 r:2 >g5:2 a5:6 _:2 | bb4:8 _:4 c#6:4"), 32);
}

TEST(Phrases, AMalformedMelodyNamesItsFault) {
    // Each text is paired with a fragment its message must contain. The first bar line falls after
    // 4 + 4 = 8 steps, not the 16 of the melody above; a tie cannot extend a rest.
    const std::pair<const char*, const char*> cases[] = {
        {"e5:4 g5:4 | a5:8", "bar line at step 8"},
        {"e5 g5:4", "has no length"},
        {"e5:0", "has no length"},
        {"e5:x", "has no length"},
        {"_:4 e5:4", "no note before it"},
        {"r:4 _:4", "no note before it"},
        {"h5:4", "not a pitch"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            ParsePhrase(text);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << text << ": " << e.what();
        }
    }
}

TEST(Phrases, StepPatternsReadHitsAndHolds) {
    // Spaces and bar lines take no step, so the 1 after the bar line is at step 4 and lasts 4 with
    // its three holds. Unlike in melodies, a bar line after 4 steps is accepted.
    const std::vector<StepHit> hits = ParseSteps("x=.X | 1===a. 5");
    const std::vector<StepHit> expected = {{0, 2, 'x'}, {3, 1, 'X'}, {4, 4, '1'}, {8, 1, 'a'}, {10, 1, '5'}};
    ASSERT_EQ(hits.size(), expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].step, expected[i].step) << i;
        EXPECT_EQ(hits[i].length, expected[i].length) << i;
        EXPECT_EQ(hits[i].symbol, expected[i].symbol) << i;
    }
    EXPECT_EQ(StepsLength("x=.X | 1===a. 5"), 11);
    // A hold needs a hit directly before it, so neither the start nor a rest can be held.
    EXPECT_THROW(ParseSteps("=x"), std::invalid_argument);
    EXPECT_THROW(ParseSteps("x.="), std::invalid_argument);
}

}  // namespace
}  // namespace tools::music
