#pragma once

#include <chrono>

namespace controller {

// A token bucket for one device's incoming messages: `burst` messages at once,
// refilled at `perSecond`. Excess messages are refused; the first refusal of a
// burst is reported so the caller logs one line per burst, not one per message.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Verdict { Accept, Drop, DropFirstOfBurst };

    RateLimiter(double perSecond, double burst);

    Verdict Take(Clock::time_point now);

  private:
    double _perSecond;
    double _burst;
    double _tokens;
    Clock::time_point _last{};
    bool _started = false;
    bool _dropping = false;
};

}  // namespace controller
