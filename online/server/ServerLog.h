#pragma once

#include <string_view>

namespace online {

// The service's log: one line per event on standard output ("2026-01-04
// 12:00:00.123 info ..."), for the journal or a container log. Never given a
// secret, a token, an API key or a database password.
class ServerLog {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace online
