/*
 * Parses melody phrases and step patterns into notes and hits with absolute positions in steps.
 * Both phrase functions share ForEachToken, which splits words, checks bar lines and carries the
 * running step that each callback returns. Step patterns need no splitting, since every character
 * but a space or bar stands for one step. Faults are thrown with the whole text quoted.
 */
#include "tools/music/Phrases.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "tools/music/Harmony.h"

namespace tools::music {
namespace {

std::invalid_argument Fault(std::string_view text, const std::string& why) {
    return std::invalid_argument(why + " in \"" + std::string(text) + "\"");
}

// Calls token(word) for each space-separated word; "|" checks the bar line.
template <class Token>
int ForEachToken(std::string_view text, Token token) {
    int step = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        // The last word has no space after it, so find returns npos and is clamped to the text's
        // end.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, end - i);
        i = end;
        // Trailing spaces leave an empty word; skipping it lets the callbacks call front() without
        // a check.
        if (word.empty()) {
            continue;
        }
        if (word == "|") {
            if (step % kStepsPerBar != 0) {
                throw Fault(text, "bar line at step " + std::to_string(step) + ", not on a bar");
            }
            continue;
        }
        step = token(word, step);
    }
    return step;
}

// "e5:4" → ("e5", 4).
std::pair<std::string_view, int> SplitToken(std::string_view text, std::string_view word) {
    const auto colon = word.find(':');
    if (colon == std::string_view::npos) {
        throw Fault(text, "\"" + std::string(word) + "\" has no length");
    }
    int steps = 0;
    const std::string_view count = word.substr(colon + 1);
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), steps);
    // The number must use up the whole rest of the word and be positive, so "e5:4x", "e5:" and
    // "e5:0" are all rejected.
    if (error != std::errc{} || end != count.data() + count.size() || steps <= 0) {
        throw Fault(text, "\"" + std::string(word) + "\" has no length");
    }
    return {word.substr(0, colon), steps};
}

}  // namespace

std::vector<PhraseNote> ParsePhrase(std::string_view text) {
    std::vector<PhraseNote> notes;
    bool lastWasNote = false;
    ForEachToken(text, [&](std::string_view word, int step) {
        const bool accent = word.front() == '>';
        if (accent) {
            word.remove_prefix(1);
        }
        const auto [pitch, steps] = SplitToken(text, word);
        if (pitch == "r") {
            lastWasNote = false;
        } else if (pitch == "_") {
            // A rest resets the flag, so "e5:4 r:4 _:2" is a fault. A hold leaves it set, so
            // several holds can follow one note.
            if (!lastWasNote) {
                throw Fault(text, "a hold \"_\" with no note before it");
            }
            // Only the length grows, with no new note: "e5:6 _:2" gives one note of 8 steps.
            notes.back().length += steps;
        } else {
            try {
                notes.push_back({step, steps, ParsePitch(pitch), accent});
            } catch (const std::invalid_argument& e) {
                // Thrown again so that the message also quotes the phrase around the bad pitch.
                throw Fault(text, e.what());
            }
            lastWasNote = true;
        }
        return step + steps;
    });
    return notes;
}

// Adds up lengths without reading pitches, so a misspelt note name passes here and fails only in
// ParsePhrase.
int PhraseLength(std::string_view text) {
    return ForEachToken(text, [&](std::string_view word, int step) {
        if (word.front() == '>') {
            word.remove_prefix(1);
        }
        return step + SplitToken(text, word).second;
    });
}

std::vector<StepHit> ParseSteps(std::string_view pattern) {
    std::vector<StepHit> hits;
    int step = 0;
    for (const char c : pattern) {
        if (c == ' ' || c == '|') {
            continue;
        }
        if (c == '=') {
            // The last hit must end exactly at this step: "x==" grows to length 3, while "x.=" is
            // a fault because the silence ended the hit.
            if (hits.empty() || hits.back().step + hits.back().length != step) {
                throw Fault(pattern, "a hold \"=\" with no hit before it");
            }
            ++hits.back().length;
        } else if (c != '.') {
            hits.push_back({step, 1, c});
        }
        ++step;
    }
    return hits;
}

int StepsLength(std::string_view pattern) {
    int steps = 0;
    for (const char c : pattern) {
        steps += c == ' ' || c == '|' ? 0 : 1;
    }
    return steps;
}

}  // namespace tools::music
