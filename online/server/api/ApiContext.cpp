/*
 * Turns a sender's used-up share into a 429 answer that says when to try again.
 */
#include "online/server/api/ApiContext.h"

#include <cmath>

namespace online {

std::optional<HttpResponse> ApiContext::Throttle(RateLimits& limits, const std::string& sender) {
    double retryAfter = 0;
    if (limits.Take(sender, RateLimits::Clock::now(), retryAfter)) {
        return std::nullopt;
    }
    HttpResponse refused = HttpResponse::Error(429, "rate_limited", "Too many requests; slow down.");
    // Rounded up to whole seconds and at least 1: a wait of 2.1 gives 3, and 0 gives 1.
    refused.headers.emplace_back("Retry-After",
                                 std::to_string(std::max(1, static_cast<int>(std::ceil(retryAfter)))));
    return refused;
}

}  // namespace online
