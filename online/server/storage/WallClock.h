#pragma once

#include <chrono>
#include <cstdint>

namespace online {

// Milliseconds since the epoch, as stored with every record.
inline int64_t WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace online
