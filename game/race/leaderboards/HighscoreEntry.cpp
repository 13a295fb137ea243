/*
 * Reads single values out of a loosely typed high-score entry, checking presence and type before
 * each conversion. The readers share one member lookup and one number parser, and reset their
 * output first, so a failed read never leaves a stale value behind. The ghost reader goes on to
 * decode the recording and check that it can be played.
 */
#include "game/race/leaderboards/HighscoreEntry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostPlayback.h"

namespace game {
namespace {

// The pointer borrows from `data`, so it is good only while that json lives unchanged. Null stands
// for both a missing key and a value that is not an object, which lets callers chain lookups
// without checking the type first.
const nlohmann::json* Member(const nlohmann::json& data, const std::string& key) {
    if (!data.is_object()) {
        return nullptr;
    }
    auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}

bool NumberOf(const nlohmann::json* member, double& value) {
    value = 0.0;
    if (member == nullptr) {
        return false;
    }
    double parsed = 0.0;
    if (member->is_number()) {
        parsed = member->get<double>();
    } else if (member->is_string()) {
        const std::string& text = member->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
        // The number has to use up the whole text: "12.5" passes, while "12.5s" and an empty text
        // fail.
        if (ec != std::errc() || ptr != end) {
            return false;
        }
    } else {
        return false;
    }
    // from_chars also accepts "inf" and "nan", which would slip through later range checks or
    // spoil the arithmetic.
    if (!std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool HighscoreEntry::TryGetString(const nlohmann::json& data, const std::string& key, std::string& value) {
    value.clear();
    const nlohmann::json* member = Member(data, key);
    if (member == nullptr || !member->is_string()) {
        return false;
    }
    value = member->get<std::string>();
    return true;
}

bool HighscoreEntry::TryGetStringFromFirstInArray(const nlohmann::json& data, const std::string& key,
                                                  std::string& value) {
    value.clear();
    const nlohmann::json* member = Member(data, key);
    if (member == nullptr || !member->is_array() || member->empty() || !member->front().is_string()) {
        return false;
    }
    value = member->front().get<std::string>();
    return true;
}

bool HighscoreEntry::TryGetInt(const nlohmann::json& data, const std::string& key, int& value) {
    value = 0;
    double number = 0.0;
    // Both 3.0 and "3" read as 3, while 3.5 fails. The range is tested before the cast because
    // converting a double outside the range of int is undefined.
    if (!NumberOf(Member(data, key), number) || number != std::floor(number) ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool HighscoreEntry::TryGetFloat(const nlohmann::json& data, const std::string& key, double& value) {
    return NumberOf(Member(data, key), value);
}

bool HighscoreEntry::TryGetRankOfType(const nlohmann::json& data, const std::string& key,
                                      const std::string& rankKey, int& value) {
    value = 0;
    const nlohmann::json* ranks = Member(data, key);
    if (ranks == nullptr || !ranks->is_object() || ranks->empty()) {
        return false;
    }
    return TryGetInt(*ranks, rankKey, value);
}

bool HighscoreEntry::TryGetGhostData(const nlohmann::json& data, std::shared_ptr<GhostData>& value,
                                     const GhostLookLimits* limits) {
    value.reset();
    const nlohmann::json* payload = Member(data, "data");
    std::string text;
    if (payload == nullptr || !TryGetString(*payload, "ghostData", text)) {
        return false;
    }
    auto recording = std::make_shared<GhostData>(1.0f);
    // The recording is handed over only after it decodes and has enough samples, so on failure the
    // caller holds null and not a half-filled ghost.
    if (!recording->OverrideFromText(text, true, limits) || !GhostPlayback::IsUsable(recording.get())) {
        return false;
    }
    value = std::move(recording);
    return true;
}

std::string HighscoreEntry::Describe(const nlohmann::json& data) {
    constexpr size_t c_maxLength = 240;
    // Works on a copy, so the caller's entry keeps its payload.
    nlohmann::json shown = data;
    if (shown.is_object()) {
        shown.erase("data");
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw in the
    // middle of writing a warning.
    std::string text = shown.dump(-1, '?', false, nlohmann::json::error_handler_t::replace);
    // The limit counts bytes, so a shortened text is 243 long with its dots.
    if (text.size() > c_maxLength) {
        text.resize(c_maxLength);
        text += "...";
    }
    return text;
}

}  // namespace game
