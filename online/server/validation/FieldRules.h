#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

// What text from a console may hold. Each check gives none for a good value, or
// the reason it is refused (said back to the console in a 400).
class FieldRules {
  public:
    static constexpr size_t c_maxUid = 64;
    static constexpr size_t c_maxNickname = 32;  // characters
    static constexpr size_t c_maxLevelName = 64;
    static constexpr size_t c_maxScoreText = 64;
    static constexpr size_t c_maxEventName = 64;

    // 1 to 64 of A-Z a-z 0-9 '-' '_' (the game's uuids fit).
    static std::optional<std::string> Uid(std::string_view uid);
    // 1 to 32 characters of valid UTF-8 without control characters.
    static std::optional<std::string> Nickname(std::string_view nickname);
    // Two lower-case letters (ISO 3166-1 alpha-2).
    static std::optional<std::string> Country(std::string_view country);
    // Free text of at most `maxBytes` bytes of valid UTF-8 without control characters.
    static std::optional<std::string> Text(std::string_view what, std::string_view text, size_t maxBytes,
                                           bool mayBeEmpty);
    // 1 to 64 of a-z 0-9 '_' ("race_completed").
    static std::optional<std::string> EventName(std::string_view name);
    // "P" + 16 hex digits for players.
    static bool IsPlayerId(std::string_view id);
};

}  // namespace online
