#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace online {

// How many requests of one kind a sender may make: `burst` at once, refilled at
// perMinute / 60 a second.
struct RateLimit {
    double perMinute = 60;
    double burst = 30;
};

// Token buckets per sender (a console, or a client address before it has one).
// Buckets that have filled up again are forgotten, so the table stays as large
// as the set of recently busy senders.
class RateLimits {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimits(RateLimit limit) : _limit(limit) {}

    // True when the sender may go on now; otherwise the seconds until it may.
    bool Take(const std::string& sender, Clock::time_point now, double& retryAfterSeconds);

  private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void Forget(Clock::time_point now);

    RateLimit _limit;
    std::mutex _mutex;
    std::map<std::string, Bucket> _buckets;
};

}  // namespace online
