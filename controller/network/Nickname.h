#pragma once

#include <string>
#include <string_view>

namespace controller {

// Cleans a nickname typed on a phone before the game or other phones see it:
// invalid UTF-8 and control characters are dropped, runs of white space become
// one blank, the ends are trimmed and the result is cut to c_maxLength code
// points. Rich-text markup is not interpreted here; screens that draw nicknames
// escape them.
class Nickname {
  public:
    static constexpr size_t c_maxLength = 16;

    static std::string Clean(std::string_view raw);
};

}  // namespace controller
