/*
 * Turns text into pitches and chords, and chords into keys to play. ParseChord splits a symbol
 * into root, quality and bass and takes the intervals from the Qualities table. Voicer::Voice gets
 * a fixed number of tones from Tones, tries their placements in the register and keeps the
 * cheapest. It remembers that result in _previous, so the outcome depends on the order in which
 * chords are voiced until Reset clears it. The voicer ignores a chord's slash bass.
 */
#include "tools/music/Harmony.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tools::music {
namespace {

// Setting bit 0x20 folds capitals to lower case, so "C" and "c" are equal. Anything outside a to g
// gives -1, which callers test before using the result.
int LetterClass(char letter) {
    constexpr std::array<int, 7> classes = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    const char lower = static_cast<char>(letter | 0x20);
    if (lower < 'a' || lower > 'g') {
        return -1;
    }
    return classes[static_cast<std::size_t>(lower - 'a')];
}

// Reads a pitch class (letter and accidental) from the front of text; -1 when there is none.
int ReadPitchClass(std::string_view& text) {
    // On failure text is left untouched; on success the letter and at most one accidental are
    // consumed, and the caller reads on from there.
    if (text.empty() || LetterClass(text[0]) < 0) {
        return -1;
    }
    int pc = LetterClass(text[0]);
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Wraps accidentals that leave the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

// Intervals ascend from 0, which the lookups and Tones rely on. Ninths stay above the octave (14,
// 15) so that Third does not take them for a 2nd or a minor third.
const std::vector<std::pair<std::string_view, std::vector<int>>>& Qualities() {
    static const std::vector<std::pair<std::string_view, std::vector<int>>> qualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"add9", {0, 4, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"7#9", {0, 4, 7, 10, 15}},
    };
    return qualities;
}

// Interval of the chord within [from, to] semitones, or fallback.
int IntervalIn(const std::vector<int>& intervals, int from, int to, int fallback) {
    for (const int i : intervals) {
        if (i >= from && i <= to) {
            return i;
        }
    }
    return fallback;
}

}  // namespace

// Unlike ReadPitchClass, this does not wrap the accidental, so it may cross an octave: "cb4" is 0
// - 1 + 60 = 59. For "bb3", 11 - 1 + 12 * 4 gives 58.
int ParsePitch(std::string_view name) {
    const auto fail = [name](const char* why) {
        return std::invalid_argument(std::string(why) + ": \"" + std::string(name) + "\"");
    };
    if (name.empty() || LetterClass(name[0]) < 0) {
        throw fail("not a pitch");
    }
    int key = LetterClass(name[0]);
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        key += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // The octave is required and has one or two digits; the range check then stops at "g9", which
    // is 127.
    if (i == name.size() || name.size() - i > 2) {
        throw fail("not a pitch");
    }
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            throw fail("not a pitch");
        }
        octave = octave * 10 + (name[i] - '0');
    }
    key += 12 * (octave + 1);
    if (key < 0 || key > 127) {
        throw fail("pitch out of range");
    }
    return key;
}

// The first interval from 2 to 5 wins: 2 for sus2, 5 for sus4. A "5" chord has none and yields the
// major third, 4.
int Chord::Third() const {
    return IntervalIn(intervals, 2, 5, 4);
}
int Chord::Fifth() const {
    return IntervalIn(intervals, 6, 8, 7);
}
// A sixth (9) lies outside the range, so "6" and "m6" chords give the fallback 10.
int Chord::Seventh() const {
    return IntervalIn(intervals, 10, 11, 10);
}

Chord ParseChord(std::string_view symbol) {
    std::string_view rest = symbol;
    Chord chord;
    chord.symbol = std::string(symbol);
    chord.root = ReadPitchClass(rest);
    if (chord.root < 0) {
        throw std::invalid_argument("not a chord: \"" + std::string(symbol) + "\"");
    }
    chord.bass = chord.root;
    std::string_view quality = rest;
    // For "D/F#" the root is 2, the quality is empty (a major triad) and the bass is 6. The bass
    // must be a bare pitch class, so "C/G7" throws.
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        quality = rest.substr(0, slash);
        std::string_view bass = rest.substr(slash + 1);
        chord.bass = ReadPitchClass(bass);
        if (chord.bass < 0 || !bass.empty()) {
            throw std::invalid_argument("not a chord's bass: \"" + std::string(symbol) + "\"");
        }
    }
    const auto& qualities = Qualities();
    auto found =
        std::find_if(qualities.begin(), qualities.end(), [&](const auto& q) { return q.first == quality; });
    if (found == qualities.end()) {
        throw std::invalid_argument("unknown chord quality \"" + std::string(quality) + "\" in \"" +
                                    std::string(symbol) + "\"");
    }
    chord.intervals = found->second;
    return chord;
}

Voicer::Voicer(int low, int high, int voices, VoicingStyle style)
    : _low(low), _high(high), _voices(std::max(1, voices)), _style(style) {
    if (high - low < 12) {
        throw std::invalid_argument("a voicing register needs at least an octave");
    }
}

// Returns exactly _voices tones, or three for Power whatever _voices is. An "m9" chord cut to
// three voices loses 7, then 0, leaving {3, 10, 14}.
std::vector<int> Voicer::Tones(const Chord& chord) const {
    if (_style == VoicingStyle::Power) {
        return {0, 7, 12};
    }
    std::vector<int> tones = chord.intervals;
    // Too many tones: the fifth goes first, then the root (the bass plays it).
    auto drop = [&tones](int interval) {
        if (auto it = std::find(tones.begin(), tones.end(), interval); it != tones.end()) {
            tones.erase(it);
            return true;
        }
        return false;
    };
    if (static_cast<int>(tones.size()) > _voices && tones.size() > 2) {
        drop(chord.Fifth());
    }
    if (static_cast<int>(tones.size()) > _voices && tones.size() > 2) {
        drop(0);
    }
    // Whatever is still too many goes from the top, so a triad cut to one voice ends as its root.
    while (static_cast<int>(tones.size()) > _voices) {
        tones.pop_back();
    }
    // Too few: double the root an octave up, then the other tones.
    for (std::size_t i = 0; static_cast<int>(tones.size()) < _voices; ++i) {
        // The loop may read tones it has just added: {0, 7} grown to five voices becomes {0, 7,
        // 12, 19, 24}.
        tones.push_back(tones[i] + 12);
    }
    return tones;
}

std::vector<int> Voicer::Voice(const Chord& chord) {
    const std::vector<int> tones = Tones(chord);
    const std::size_t n = tones.size();
    std::vector<int> best;
    int bestCost = std::numeric_limits<int>::max();
    // Every inversion (which tone is lowest) at every octave of the register.
    for (std::size_t inversion = 0; inversion < n; ++inversion) {
        // A power chord keeps its root lowest, so it is never inverted.
        if (_style == VoicingStyle::Power && inversion != 0) {
            break;
        }
        for (int base = _low - 12; base <= _high; ++base) {
            const int first = chord.root + tones[inversion];
            if (((base - first) % 12 + 12) % 12 != 0) {
                continue;
            }
            std::vector<int> keys{base};
            for (std::size_t k = 1; k < n; ++k) {
                const int pc = chord.root + tones[(inversion + k) % n];
                // Each further voice takes the nearest higher key of its pitch class. For C major
                // with E lowest at 52, that gives 52, 55, 60.
                int key = keys.back() + 1;
                while (((key - pc) % 12 + 12) % 12 != 0) {
                    ++key;
                }
                keys.push_back(key);
            }
            if (_style == VoicingStyle::Drop2 && n >= 4) {
                // {48, 52, 55, 59} becomes {43, 48, 52, 59}. Sorting restores ascending order,
                // which the register test and the voice-by-voice cost need.
                keys[n - 2] -= 12;
                std::sort(keys.begin(), keys.end());
            }
            if (keys.front() < _low || keys.back() > _high) {
                continue;
            }
            int cost = 0;
            if (_previous.size() == keys.size()) {
                for (std::size_t k = 0; k < n; ++k) {
                    cost += std::abs(keys[k] - _previous[k]);
                }
                // The top voice's movement counts twice: {60, 64, 67} to {60, 65, 69} costs 0 + 1
                // + 2 + 2 = 5.
                cost += std::abs(keys.back() - _previous.back());  // the top voice is heard most
            } else {
                // Taken for the first chord and after Reset, when there is nothing to lead from.
                const int middle = (_low + _high) / 2;
                cost = std::abs((keys.front() + keys.back()) / 2 - middle);
            }
            // The strict comparison lets the earlier candidate win a tie: the lower inversion
            // index, then the lower base.
            if (cost < bestCost) {
                bestCost = cost;
                best = keys;
            }
        }
    }
    if (best.empty()) {
        throw std::invalid_argument("\"" + chord.symbol + "\" does not fit its register");
    }
    // Stored only on success, so a chord that throws leaves the voice leading as it was.
    _previous = best;
    return best;
}

}  // namespace tools::music
