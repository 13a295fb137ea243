// Feeds arbitrary bytes to every reading path of the ghost format. Recordings
// arrive from other players, so none of this may crash, hang or allocate more
// than the input can hold.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);
    for (const bool compressed : {true, false}) {
        game::GhostData ghost(0.1f);
        if (ghost.OverrideFromBytes(bytes, compressed)) {
            // Whatever was read must write and read back.
            game::GhostData again(0.1f);
            if (!again.OverrideFromBytes(ghost.GetBytes(compressed), compressed) ||
                again.recordedData != ghost.recordedData) {
                __builtin_trap();
            }
        }
    }
    game::GhostData text(0.1f);
    text.OverrideFromText(std::string_view(reinterpret_cast<const char*>(data), size), true);
    return 0;
}
