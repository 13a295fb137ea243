#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace controller {

// How a console reaches the online service (splitslope-online).
struct OnlineSettings {
    // The service's address: http:// or https://, host, optional port and path
    // prefix, no trailing slash ("https://scores.example.org").
    std::string url;
    // The state folder, where the console keeps its secret; empty: none (the
    // secret then lasts for this run only).
    std::filesystem::path stateDir;
    // Every call is over within this time (the service answers within 10 s).
    long requestTimeoutMs = 8000;
    // After a failed call the service is left alone for firstRetry, doubling up to
    // longestRetry (or what its Retry-After asks).
    std::chrono::milliseconds firstRetry{500};
    std::chrono::milliseconds longestRetry{8000};
    // When the game closes, queued runs are still sent for this long.
    std::chrono::milliseconds closingGrace{5000};

    // A service address as a person wrote it, checked: none, with the problem,
    // when it is not an http or https URL with a host, or carries a user name,
    // a query or a fragment. A trailing slash is dropped.
    static std::optional<std::string> CheckUrl(const std::string& url, std::string& problem);
};

}  // namespace controller
