/*
 * Logs a failed check, then either aborts or hands false back to the caller.
 */
#include "engine/core/Check.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool CheckFailed(const char* condition, const char* what, const char* file, int line, bool fatal) {
    // Logged before any abort, so the message still names the failing place.
    Log::Error(std::string("Check failed: ") + what + " (" + condition + ") at " + file + ":" +
               std::to_string(line));
#ifdef SPLITSLOPE_SANITIZE
    fatal = true;
#endif
    if (fatal) {
        std::abort();
    }
    return false;
}

}  // namespace engine
