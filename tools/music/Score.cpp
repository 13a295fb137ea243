/*
 * Builds parts from their channel settings and finds a score's part by name, the first match
 * winning.
 */
#include "tools/music/Score.h"

#include <algorithm>

namespace tools::music {

Part MakePart(std::string name, int channel, int program, int volume, int pan, int reverb, int chorus) {
    Part part;
    part.name = std::move(name);
    part.channel = channel;
    part.program = program;
    part.volume = volume;
    part.pan = pan;
    part.reverb = reverb;
    part.chorus = chorus;
    return part;
}

const Part* Score::FindPart(const std::string& name) const {
    auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; });
    // Points into parts, so adding a part may leave it dangling.
    return it == parts.end() ? nullptr : &*it;
}

}  // namespace tools::music
