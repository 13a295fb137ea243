/*
 * Keeps a token count that is topped up from the time passed whenever a message arrives, so no
 * timer is needed.
 */
#include "controller/network/RateLimiter.h"

#include <algorithm>

namespace controller {

RateLimiter::RateLimiter(double perSecond, double burst)
    : _perSecond(perSecond), _burst(burst), _tokens(burst) {}

RateLimiter::Verdict RateLimiter::Take(Clock::time_point now) {
    if (_started) {
        const double elapsed = std::chrono::duration<double>(now - _last).count();
        // At 150 per second, 0.1 s gives back 15 tokens, but never beyond _burst, however long the
        // pause.
        _tokens = std::min(_burst, _tokens + std::max(0.0, elapsed) * _perSecond);
    }
    _started = true;
    _last = now;
    if (_tokens >= 1.0) {
        _tokens -= 1.0;
        _dropping = false;
        return Verdict::Accept;
    }
    if (_dropping) {
        return Verdict::Drop;
    }
    _dropping = true;
    return Verdict::DropFirstOfBurst;
}

}  // namespace controller
