#pragma once

#include <string>

namespace game {

// Translation lookups callable from anywhere in the game.
class LocalizedText {
  public:
    // The translation of id as a format text whose tags became "{0}".."{2}"; when
    // there is no translation (or no localization manager), the fallback with the
    // same tags replaced.
    static std::string LocalizeString(const std::string& id, const std::string& fallbackString,
                                      const std::string& replacementTag0 = {},
                                      const std::string& replacementTag1 = {},
                                      const std::string& replacementTag2 = {});
};

}  // namespace game
