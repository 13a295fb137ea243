/*
 * Decides whether text sent by a console may be accepted, giving the sentence for the refusal or
 * none. Text does the shared work for free text and Nickname builds on it, while Uid, Country,
 * EventName and IsPlayerId compare single bytes against fixed ASCII sets. No state is kept between
 * calls.
 */
#include "online/server/validation/FieldRules.h"

#include <utf8cpp/utf8.h>

namespace online {
namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Needs text already known to be valid UTF-8, because the checked utf8::next throws on a broken
// sequence. Whole code points are tested, so continuation bytes in the 0x80 range are not mistaken
// for controls.
bool HasControl(std::string_view text) {
    for (auto it = text.begin(); it != text.end();) {
        const uint32_t code = utf8::next(it, text.end());
        if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> FieldRules::Uid(std::string_view uid) {
    if (uid.empty() || uid.size() > c_maxUid) {
        return "a uid has 1 to 64 characters";
    }
    for (char c : uid) {
        if (!IsAsciiAlnum(c) && c != '-' && c != '_') {
            return "a uid holds only letters, digits, '-' and '_'";
        }
    }
    return std::nullopt;
}

std::optional<std::string> FieldRules::Text(std::string_view what, std::string_view text, size_t maxBytes,
                                            bool mayBeEmpty) {
    const std::string name(what);
    if (text.empty() && !mayBeEmpty) {
        return name + " is empty";
    }
    // The size test comes before the two scans, so overlong text is refused without being walked.
    if (text.size() > maxBytes) {
        return name + " is longer than " + std::to_string(maxBytes) + " bytes";
    }
    if (!utf8::is_valid(text.begin(), text.end())) {
        return name + " is not valid UTF-8";
    }
    if (HasControl(text)) {
        return name + " holds control characters";
    }
    return std::nullopt;
}

std::optional<std::string> FieldRules::Nickname(std::string_view nickname) {
    // A UTF-8 character takes at most 4 bytes, so 32 characters fit in 128 bytes. Text must pass
    // first, since utf8::distance throws on invalid input.
    if (auto problem = Text("the nickname", nickname, c_maxNickname * 4, false)) {
        return problem;
    }
    if (utf8::distance(nickname.begin(), nickname.end()) > static_cast<std::ptrdiff_t>(c_maxNickname)) {
        return "the nickname is longer than 32 characters";
    }
    return std::nullopt;
}

std::optional<std::string> FieldRules::Country(std::string_view country) {
    // The size test comes first so that neither index reaches past a shorter text.
    if (country.size() != 2 || country[0] < 'a' || country[0] > 'z' || country[1] < 'a' || country[1] > 'z') {
        return "a country is two lower-case letters (ISO 3166-1: \"de\")";
    }
    return std::nullopt;
}

std::optional<std::string> FieldRules::EventName(std::string_view name) {
    if (name.empty() || name.size() > c_maxEventName) {
        return "an event name has 1 to 64 characters";
    }
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return "an event name holds only a-z, 0-9 and '_'";
        }
    }
    return std::nullopt;
}

bool FieldRules::IsPlayerId(std::string_view id) {
    if (id.size() != 17 || id[0] != 'P') {
        return false;
    }
    for (char c : id.substr(1)) {
        // Upper-case hex digits are refused, so an id has a single spelling.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace online
