#pragma once

#include <string_view>
#include <vector>

// The two small text forms scores are written in. Both count in sixteenth notes
// ("steps"); a malformed text throws std::invalid_argument naming the fault.
namespace tools::music {

inline constexpr int kStepsPerBeat = 4;
inline constexpr int kStepsPerBar = 16;

// A melody: notes "pitch:steps" ("e5:4" a quarter note E5, "f#4:2" an eighth),
// rests "r:steps", "_:steps" to hold the note before a little longer (a tie
// across a bar line), and ">" before a note to accent it. "|" marks a bar line
// and must fall on one.
//   "e5:4 g5:2 a5:2 b5:8 | >a5:4 g5:4 e5:6 _:2"
struct PhraseNote {
    int step = 0;
    int length = 1;
    int key = 60;
    bool accent = false;
};
std::vector<PhraseNote> ParsePhrase(std::string_view text);
// The phrase's length in steps (rests included).
int PhraseLength(std::string_view text);

// A step pattern: one character per sixteenth. "." is silence, "=" holds the hit
// before, any other character starts a hit that the caller reads (a drum's
// loudness, a bass line's chord tone, an arpeggio's voice). Spaces and "|" are
// only for the eye.
//   kick "x...x...x...x..." ; bass "1==.5==.8=..1==."
struct StepHit {
    int step = 0;
    int length = 1;
    char symbol = 'x';
};
std::vector<StepHit> ParseSteps(std::string_view pattern);
// The pattern's length in steps.
int StepsLength(std::string_view pattern);

}  // namespace tools::music
