#pragma once

#include <cstdint>

#include "controller/storage/HighScoreRecord.h"

namespace controller {

// A run stored on this console and waiting to be sent to the online service.
struct QueuedHighScore {
    int64_t id = 0;  // rises with every queued run
    HighScoreRecord record;
};

}  // namespace controller
