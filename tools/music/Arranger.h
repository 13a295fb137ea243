#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tools/music/Harmony.h"
#include "tools/music/Phrases.h"
#include "tools/music/Score.h"

// Writing a score by sections: each section is a run of bars with their chords,
// and the part writers turn phrases and step patterns into notes over them.
namespace tools::music {

struct Section {
    std::string name;
    int firstBar = 0;
    std::vector<std::vector<Chord>> bars;  // the chords of each bar, sharing it evenly

    int Bars() const { return static_cast<int>(bars.size()); }
    int FirstStep() const { return firstBar * kStepsPerBar; }
    int Steps() const { return Bars() * kStepsPerBar; }
    // count bars from fromBar (to the end when count is negative).
    Section Slice(int fromBar, int count = -1) const;
};

using PartId = std::size_t;

class Arranger {
  public:
    // Writes into score (4/4 only); the score must outlive the arranger.
    explicit Arranger(Score& score);

    PartId AddPart(Part part);
    // Appends a section: bars split by "|", a bar's chords by spaces:
    // "Em | C | G D/F#". The score's length grows by its bars.
    const Section& AddSection(std::string name, std::string_view progression);
    const std::deque<Section>& Sections() const { return _sections; }
    // The chord at a step of the piece; past the end the piece starts over (it loops).
    const Chord& ChordAt(int step) const;

    // A melody phrase from the section's first bar, moved by transpose semitones.
    void Melody(PartId part, const Section& section, std::string_view phrase, int velocity,
                int transpose = 0);

    struct DrumLine {
        int key;                 // General MIDI drum key
        std::string_view steps;  // X loud, x normal, o soft, g ghost; repeats through the section
    };
    void Drums(PartId part, const Section& section, const std::vector<DrumLine>& lines);

    // A bass line: per step the chord's 1 (the bass note of a slash chord), 3, 5,
    // 7, 8 (the 1 an octave up), 2, 4, 6 (scale steps above the root), v (the
    // fifth below), a / A (a semitone below / above the bass of the chord that sounds as
    // the note ends: "a=" on the bar's last two steps leads into the next bar). The
    // root sits at the lowest key of its pitch class from lowest up; the pattern
    // repeats through the section; gate shortens each note (1 = legato).
    void Bass(PartId part, const Section& section, std::string_view pattern, int lowest, int velocity,
              double gate = 0.92);
    // Chords struck on each hit of the rhythm ("X" accented), voiced by the voicer.
    void Chords(PartId part, const Section& section, Voicer& voicer, std::string_view rhythm, int velocity,
                double gate = 0.95);
    // Each chord held for as long as it lasts (struck again only when it changes).
    void Pad(PartId part, const Section& section, Voicer& voicer, int velocity, double gate = 0.98);
    // Single voices of the voiced chord: a digit picks the voice (0 the lowest;
    // past the top it wraps an octave up).
    void Arpeggio(PartId part, const Section& section, Voicer& voicer, std::string_view pattern, int velocity,
                  double gate = 0.9);
    // The part's expression (controller 11) from `from` to `to` across the section, once a beat.
    void Expression(PartId part, const Section& section, int from, int to);

    // Swing (the off-beat eighth moved later by swing beats), then small seeded
    // variations of timing and loudness so parts do not sound machine-locked.
    void Finish(std::uint64_t seed, double swing, double timingJitterSeconds, int velocityJitter);

  private:
    void AddNote(PartId part, int step, double lengthSteps, int key, int velocity);

    Score& _score;
    std::deque<Section> _sections;  // references to sections stay valid as more are added
};

}  // namespace tools::music
