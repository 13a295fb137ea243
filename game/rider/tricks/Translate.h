#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// Looks a translation key up and answers its text, or the fallback when the key has
// none. The localization service provides it; catalogue assets only name their keys.
using Translate = std::function<std::string(std::string_view key, std::string_view fallback)>;

// `translate` applied to key and fallback; the fallback itself without a translator.
inline std::string TranslateOrFallback(const Translate& translate, std::string_view key,
                                       std::string_view fallback) {
    if (!translate || key.empty()) {
        return std::string(fallback);
    }
    return translate(key, fallback);
}

}  // namespace game
