/*
 * Independent text helpers without shared state: filling numbered placeholders, replacing
 * substrings and trimming whitespace.
 */
#include "game/services/TextFormat.h"

#include <vector>

namespace game {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size());
    // One pass, so a filled-in value that itself reads "{1}" stays as it is.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '9' &&
            format[i + 2] == '}') {
            const size_t index = static_cast<size_t>(format[i + 1] - '0');
            // A number without a value falls through and is copied as written: with one value,
            // "{0}/{1}" keeps its "{1}".
            if (index < values.size()) {
                out += values[index];
                // Skips the digit and, with the loop's own step, the closing brace.
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continuing behind the inserted text lets "a" become "aa" without matching its own
        // result.
        pos += to.size();
    }
}

std::string_view TrimWhitespace(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // The result points into the caller's text and is valid only as long as that is.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace game
