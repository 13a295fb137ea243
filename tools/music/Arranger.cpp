/*
 * Turns short text notations for chords, melodies, drums and bass lines into timed notes in a
 * Score. Parts and sections are added first, since sections are laid end to end and the writing
 * methods need a part's id and a section's place. Those methods work in whole steps, look up
 * harmony through ChordAt, and pass their notes to AddNote, which converts steps to beats. Finish
 * comes last and once: it bends and scatters the even timing, so a second call would swing the
 * notes again.
 */
#include "tools/music/Arranger.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace tools::music {
namespace {

constexpr double kStepBeats = 1.0 / kStepsPerBeat;

int DrumVelocity(char symbol) {
    switch (symbol) {
        case 'X':
            return 118;
        case 'x':
            return 96;
        case 'o':
            return 68;
        case 'g':
            return 40;
        default:
            throw std::invalid_argument(std::string("unknown drum hit '") + symbol + "'");
    }
}

// The lowest key of pitch class pc at or above lowest.
int KeyFrom(int lowest, int pc) {
    int key = lowest;
    // Adding 12 before the second remainder keeps it from going negative when key is below pc.
    // From lowest 40 and pitch class 0 the loop stops at 48; it never climbs more than 11 keys.
    while (((key - pc) % 12 + 12) % 12 != 0) {
        ++key;
    }
    return key;
}

// A bass line's step symbol as a key (see Arranger::Bass).
int BassKey(char symbol, const Chord& chord, const Chord& next, int lowest) {
    // Root and bass are placed separately, so they can land in different octaves. With lowest 28,
    // a root of 0 becomes 36 while a bass of 4 stays at 28. Steps 1 and 8 follow the bass; the
    // other chord degrees count from the root.
    const int root = KeyFrom(lowest, chord.root);
    const int bass = KeyFrom(lowest, chord.bass);
    switch (symbol) {
        case '1':
            return bass;
        case '2':
            return root + 2;
        case '3':
            return root + chord.Third();
        case '4':
            return root + 5;
        case '5':
            return root + chord.Fifth();
        case '6':
            return root + 9;
        case '7':
            return root + chord.Seventh();
        case '8':
            return bass + 12;
        case 'v':
            // The fifth below the root may fall under lowest: a root at 28 with a fifth of 7 gives
            // 23.
            return root + chord.Fifth() - 12;
        case 'a':
            // Leads into the next chord by a semitone from below, or from above for 'A'. When the
            // next bass sits exactly on lowest, this is one key under it.
            return KeyFrom(lowest, next.bass) - 1;
        case 'A':
            return KeyFrom(lowest, next.bass) + 1;
        default:
            throw std::invalid_argument(std::string("unknown bass step '") + symbol + "'");
    }
}

// Swing: the beat's first half stretches to 0.5 + swing, the second shrinks.
double Swung(double beat, double swing) {
    // Only the place within the beat moves; whole beats stay put. With swing 0.1 the half beat
    // goes to 0.6, 0.25 to 0.3 and 0.75 to 0.8. Swing has to stay between -0.5 and 0.5 for notes
    // to keep their order.
    const double whole = std::floor(beat);
    const double f = beat - whole;
    const double mid = 0.5 + swing;
    return whole + (f <= 0.5 ? f * mid / 0.5 : mid + (f - 0.5) * (1.0 - mid) / 0.5);
}

// Calls hit(step of the piece, hit) for every hit of a pattern repeated through the section.
template <class Hit>
void ForEachHit(const Section& section, std::string_view pattern, Hit hit) {
    const int length = StepsLength(pattern);
    const std::vector<StepHit> hits = ParseSteps(pattern);
    // The length test stops an empty pattern from looping forever, as start would never advance.
    for (int start = 0; length > 0 && start < section.Steps(); start += length) {
        for (const StepHit& h : hits) {
            // Cuts the last repeat at the section's end: 12 steps repeated through 32 start at 0,
            // 12 and 24, and the third round keeps only its first 8 steps. The length of a hit is
            // not cut.
            if (start + h.step < section.Steps()) {
                hit(section.FirstStep() + start + h.step, h);
            }
        }
    }
}

}  // namespace

// A negative count means through to the end, and ranges past the end are shortened. firstBar stays
// counted from the start of the piece, so notes written to a slice land where the full section has
// them: in 8 bars starting at bar 4, Slice(6, 4) gives 2 bars starting at bar 10.
Section Section::Slice(int fromBar, int count) const {
    Section slice;
    slice.name = name;
    const int from = std::clamp(fromBar, 0, Bars());
    const int to = count < 0 ? Bars() : std::min(Bars(), from + count);
    slice.firstBar = firstBar + from;
    slice.bars.assign(bars.begin() + from, bars.begin() + to);
    return slice;
}

Arranger::Arranger(Score& score) : _score(score) {
    _score.beatsPerBar = 4;
}

// The id is the part's index, so parts may be appended later but not removed or reordered while
// ids are in use.
PartId Arranger::AddPart(Part part) {
    _score.parts.push_back(std::move(part));
    return _score.parts.size() - 1;
}

// Spaces separate chords and '|' separates bars: "C G|Am" is two bars, the first shared by two
// chords. A doubled, leading or trailing '|' leaves an empty bar and throws, before the score has
// been changed.
const Section& Arranger::AddSection(std::string name, std::string_view progression) {
    Section section;
    section.name = std::move(name);
    section.firstBar = _score.bars;
    std::vector<Chord> bar;
    auto closeBar = [&] {
        if (bar.empty()) {
            throw std::invalid_argument("an empty bar in \"" + std::string(progression) + "\"");
        }
        section.bars.push_back(std::move(bar));
        // A moved-from vector has no promised content, so it is emptied before the next bar.
        bar.clear();
    };
    std::size_t i = 0;
    while (i < progression.size()) {
        // With no separator left, find_first_of returns npos, which min turns into the end of the
        // text.
        const std::size_t end = std::min(progression.find_first_of(" |", i), progression.size());
        if (end > i) {
            bar.push_back(ParseChord(progression.substr(i, end - i)));
        }
        if (end < progression.size() && progression[end] == '|') {
            closeBar();
        }
        i = end + 1;
    }
    closeBar();
    // The mark takes its copies of the name and chord symbols before the section itself is moved
    // away below.
    SectionMark mark{section.name, section.firstBar, {}};
    for (const auto& chords : section.bars) {
        auto& symbols = mark.chords.emplace_back();
        for (const Chord& chord : chords) {
            symbols.push_back(chord.symbol);
        }
    }
    _score.sections.push_back(std::move(mark));
    _score.bars += section.Bars();
    _sections.push_back(std::move(section));
    return _sections.back();
}

const Chord& Arranger::ChordAt(int step) const {
    const int total = _score.bars * kStepsPerBar;
    if (total == 0) {
        throw std::logic_error("a chord asked of a piece with no sections");
    }
    // Wraps in both directions, so the step just after the end gives the first chord and step -1
    // the last. Bass relies on this when its final hit looks ahead.
    const int wrapped = ((step % total) + total) % total;
    for (const Section& section : _sections) {
        if (wrapped < section.FirstStep() + section.Steps()) {
            const int local = wrapped - section.FirstStep();
            const auto& bar = section.bars[static_cast<std::size_t>(local / kStepsPerBar)];
            // Chords share the bar evenly. Multiplying before the integer division matters, as
            // dividing first would always give 0. If a bar had 16 steps, three chords would start
            // at steps 0, 6 and 11.
            const auto index = static_cast<std::size_t>(local % kStepsPerBar) * bar.size() / kStepsPerBar;
            return bar[index];
        }
    }
    return _sections.back().bars.back().back();
}

void Arranger::AddNote(PartId part, int step, double lengthSteps, int key, int velocity) {
    // A key out of range is treated as a mistake in the music and throws, while velocity is merely
    // clamped, because accents can push it over: 120 + 14 becomes 127. The lower limit is 1 since
    // MIDI reads a note-on with velocity 0 as a note-off.
    if (key < 0 || key > 127) {
        throw std::invalid_argument("a note out of the MIDI range in " + _score.parts[part].name);
    }
    _score.parts[part].notes.push_back(
        {step * kStepBeats, lengthSteps * kStepBeats, key, std::clamp(velocity, 1, 127)});
}

// Unlike the step patterns, a phrase is played once; a shorter one leaves the rest of the section
// silent. The length is checked before any note is added.
void Arranger::Melody(PartId part, const Section& section, std::string_view phrase, int velocity,
                      int transpose) {
    if (PhraseLength(phrase) > section.Steps()) {
        throw std::invalid_argument("a phrase longer than section " + section.name);
    }
    for (const PhraseNote& note : ParsePhrase(phrase)) {
        // Holding 95% of the written length leaves a small gap, so repeated keys are struck anew.
        AddNote(part, section.FirstStep() + note.step, note.length * 0.95, note.key + transpose,
                velocity + (note.accent ? 14 : 0));
    }
}

void Arranger::Drums(PartId part, const Section& section, const std::vector<DrumLine>& lines) {
    for (const DrumLine& line : lines) {
        // Each line repeats by its own length, so a short line can cycle under a longer one.
        ForEachHit(section, line.steps, [&](int step, const StepHit& hit) {
            AddNote(part, step, 1.0, line.key, DrumVelocity(hit.symbol));
        });
    }
}

void Arranger::Bass(PartId part, const Section& section, std::string_view pattern, int lowest, int velocity,
                    double gate) {
    ForEachHit(section, pattern, [&](int step, const StepHit& hit) {
        const Chord& chord = ChordAt(step);
        // The next chord is read at the step where this hit ends, so an approach note leads to the
        // harmony that really follows, even across a section border.
        AddNote(part, step, hit.length * gate, BassKey(hit.symbol, chord, ChordAt(step + hit.length), lowest),
                velocity);
    });
}

void Arranger::Chords(PartId part, const Section& section, Voicer& voicer, std::string_view rhythm,
                      int velocity, double gate) {
    ForEachHit(section, rhythm, [&](int step, const StepHit& hit) {
        const int accent = hit.symbol == 'X' ? 14 : 0;
        // The chord is the one sounding when the hit starts; a hit held over a chord change keeps
        // its old keys.
        for (const int key : voicer.Voice(ChordAt(step))) {
            AddNote(part, step, hit.length * gate, key, velocity + accent);
        }
    });
}

// Merges neighbouring chords with the same symbol into one held voicing, so "C|C|F" gives C for
// two bars and then F for one.
void Arranger::Pad(PartId part, const Section& section, Voicer& voicer, int velocity, double gate) {
    int start = 0;
    // Runs one step past the last so that the final chord is written too. The bounds test comes
    // before ChordAt there, which would otherwise read the following section and could extend the
    // chord into it.
    for (int step = 1; step <= section.Steps(); ++step) {
        const Chord& held = ChordAt(section.FirstStep() + start);
        if (step < section.Steps() && ChordAt(section.FirstStep() + step).symbol == held.symbol) {
            continue;
        }
        for (const int key : voicer.Voice(held)) {
            AddNote(part, section.FirstStep() + start, (step - start) * gate, key, velocity);
        }
        start = step;
    }
}

void Arranger::Arpeggio(PartId part, const Section& section, Voicer& voicer, std::string_view pattern,
                        int velocity, double gate) {
    ForEachHit(section, pattern, [&](int step, const StepHit& hit) {
        if (hit.symbol < '0' || hit.symbol > '9') {
            throw std::invalid_argument(std::string("unknown arpeggio step '") + hit.symbol + "'");
        }
        const std::vector<int> keys = voicer.Voice(ChordAt(step));
        const auto voice = static_cast<std::size_t>(hit.symbol - '0');
        // Digits beyond the voicing climb by octaves: with keys 60, 64 and 67, digit 4 picks 64
        // and adds 12, giving 76. The voicing must hold at least one key.
        const int key = keys[voice % keys.size()] + 12 * static_cast<int>(voice / keys.size());
        AddNote(part, step, hit.length * gate, key, velocity);
    });
}

void Arranger::Expression(PartId part, const Section& section, int from, int to) {
    const int beats = section.Bars() * _score.beatsPerBar;
    for (int beat = 0; beat < beats; ++beat) {
        // Dividing by beats - 1 makes the last beat reach the target exactly: from 40 to 100 over
        // 8 beats runs 40, 49 and on to 100. A single beat goes straight to the target, avoiding 0
        // / 0.
        const double t = beats > 1 ? static_cast<double>(beat) / (beats - 1) : 1.0;
        const int value = static_cast<int>(std::lround(from + (to - from) * t));
        // Controller 11 is MIDI expression, set once a beat.
        _score.parts[part].controls.push_back(
            {static_cast<double>(section.firstBar * _score.beatsPerBar + beat), 11,
             std::clamp(value, 0, 127)});
    }
}

// One generator serves all parts, with a timing draw and then a velocity draw per note. The same
// seed repeats the result for the same notes, but adding a note changes the draws of those after
// it.
void Arranger::Finish(std::uint64_t seed, double swing, double timingJitterSeconds, int velocityJitter) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double jitterBeats = timingJitterSeconds / _score.SecondsPerBeat();
    for (Part& part : _score.parts) {
        for (Note& note : part.notes) {
            const double start = Swung(note.beat, swing);
            // Both ends are swung and the length taken between them: a half-beat note at 0.5 with
            // swing 0.1 runs from 0.6 to 1.0 and shrinks to 0.4. Jitter then shifts the note
            // without changing its length.
            const double end = Swung(note.beat + note.length, swing);
            // Keeps jitter from moving an opening note before the start of the piece.
            const double shifted = std::max(0.0, start + jitterBeats * unit(random));
            note.length = std::max(0.02, end - start);
            note.beat = shifted;
            note.velocity = std::clamp(
                note.velocity + static_cast<int>(std::lround(velocityJitter * unit(random))), 1, 127);
        }
        // Sorted only now, because parts are filled section by section in any order and jitter can
        // swap close notes. Notes on the same beat keep the order they had.
        std::stable_sort(part.notes.begin(), part.notes.end(),
                         [](const Note& a, const Note& b) { return a.beat < b.beat; });
        std::stable_sort(part.controls.begin(), part.controls.end(),
                         [](const ControlChange& a, const ControlChange& b) { return a.beat < b.beat; });
    }
}

}  // namespace tools::music
