/*
 * Builds the fixed account tokens of local controllers and recognises their uuids again. A uuid
 * cannot be turned back into its token, so LayoutOf derives the uuids of the known accounts
 * through TokenFor and looks the given one up among them.
 */
#include "controller/local/LocalAccounts.h"

#include <cstdio>
#include <map>

#include "controller/network/AccountToken.h"

namespace controller {

std::string LocalAccounts::TokenFor(LocalLayout layout, int number) {
    char token[AccountToken::c_hexLength + 1];
    // The prefix (5 digits), layout (1) and zero-padded number (58) fill the 64 digits: gamepad 3
    // gives "10ca12", 57 zeros and "3". Changing this format changes the derived uuids, and
    // players lose their progress.
    std::snprintf(token, sizeof(token), "10ca1%01x%058x", static_cast<unsigned>(layout) & 0xfu,
                  static_cast<unsigned>(number));
    return token;
}

std::optional<LocalLayout> LocalAccounts::LayoutOf(std::string_view uuid) {
    // Every local account's uuid, worked out once.
    static const std::map<std::string, LocalLayout, std::less<>> layouts = [] {
        std::map<std::string, LocalLayout, std::less<>> all;
        all.emplace(AccountToken::DeriveUuid(TokenFor(LocalLayout::Keyboard1, 1)), LocalLayout::Keyboard1);
        all.emplace(AccountToken::DeriveUuid(TokenFor(LocalLayout::Keyboard2, 1)), LocalLayout::Keyboard2);
        for (int number = 1; number <= c_maxGamepadNumber; ++number) {
            all.emplace(AccountToken::DeriveUuid(TokenFor(LocalLayout::Gamepad, number)),
                        LocalLayout::Gamepad);
        }
        return all;
    }();
    auto found = layouts.find(uuid);
    return found != layouts.end() ? std::optional<LocalLayout>(found->second) : std::nullopt;
}

}  // namespace controller
