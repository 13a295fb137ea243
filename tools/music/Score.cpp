#include "tools/music/Score.h"

#include <algorithm>

namespace tools::music {

const Part* Score::FindPart(const std::string& name) const {
    auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; });
    return it == parts.end() ? nullptr : &*it;
}

}  // namespace tools::music
