#pragma once

#include <string>
#include <string_view>
#include <vector>

// Pitches, chord symbols and voice leading for composing in code. Malformed
// names are programming errors of a score and throw std::invalid_argument.
namespace tools::music {

// "c4" = 60 (middle C), "f#5" = 78, "bb3" = 58: a letter, an optional # or b,
// then the octave.
int ParsePitch(std::string_view name);

struct Chord {
    std::string symbol;
    int root = 0;                // pitch class 0 (C) .. 11 (B)
    int bass = 0;                // pitch class of the lowest note ("D/F#": F#), else the root
    std::vector<int> intervals;  // semitones above the root, ascending, the first 0

    // The chord's third, fifth and seventh as semitones above the root (a
    // suspended chord's third is its 2nd or 4th; a triad's seventh is the minor seventh).
    int Third() const;
    int Fifth() const;
    int Seventh() const;
};

// Symbols: root (C, F#, Bb, ...), then a quality ("", m, 5, 6, m6, 7, maj7, m7,
// 9, m9, maj9, add9, sus2, sus4, 7sus4, dim, m7b5, aug, 7#9), then an optional
// "/bass": "Em", "Cmaj7", "D/F#", "Bb7sus4".
Chord ParseChord(std::string_view symbol);

// How a chord is stacked: close position, close with the second voice from the
// top dropped an octave (an open, pad-like spread), or root-fifth-octave (power chords).
enum class VoicingStyle { Close, Drop2, Power };

// Voices a run of chords in a register so each moves as little as possible from
// the one before (voice leading); the first sits nearest the register's middle.
class Voicer {
  public:
    // Every note between low and high (MIDI keys); voices is how many notes
    // (chord tones are left out fifth first, doubled root first, to fit).
    Voicer(int low, int high, int voices, VoicingStyle style = VoicingStyle::Close);

    // The chord's keys, ascending.
    std::vector<int> Voice(const Chord& chord);
    void Reset() { _previous.clear(); }

  private:
    std::vector<int> Tones(const Chord& chord) const;

    int _low;
    int _high;
    int _voices;
    VoicingStyle _style;
    std::vector<int> _previous;
};

}  // namespace tools::music
