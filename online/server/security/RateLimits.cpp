/*
 * Refills a sender's bucket from the time passed at each request instead of on a timer, with one
 * mutex guarding the whole table.
 */
#include "online/server/security/RateLimits.h"

#include <algorithm>

namespace online {
namespace {

constexpr size_t c_sweepAbove = 10000;

}  // namespace

bool RateLimits::Take(const std::string& sender, Clock::time_point now, double& retryAfterSeconds) {
    const double perSecond = _limit.perMinute / 60.0;
    std::lock_guard lock(_mutex);
    if (_buckets.size() > c_sweepAbove) {
        // Forget() expects the mutex to be held. A full bucket can go, since a returning sender
        // starts with a full one anyway.
        Forget(now);
    }
    auto [it, added] = _buckets.try_emplace(sender, Bucket{_limit.burst, now});
    Bucket& bucket = it->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    bucket.tokens = std::min(_limit.burst, bucket.tokens + std::max(0.0, elapsed) * perSecond);
    bucket.last = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return true;
    }
    // At 120 a minute, 2 tokens arrive per second, so a bucket holding 0.5 waits 0.25 seconds. A
    // rate of zero never refills and reports 60.
    retryAfterSeconds = perSecond > 0 ? (1.0 - bucket.tokens) / perSecond : 60.0;
    return false;
}

void RateLimits::Forget(Clock::time_point now) {
    const double perSecond = _limit.perMinute / 60.0;
    for (auto it = _buckets.begin(); it != _buckets.end();) {
        const double elapsed = std::chrono::duration<double>(now - it->second.last).count();
        if (it->second.tokens + elapsed * perSecond >= _limit.burst) {
            it = _buckets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace online
