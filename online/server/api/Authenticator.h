#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "online/server/http/HttpRequest.h"
#include "online/server/http/HttpResponse.h"
#include "online/server/storage/ConsoleStore.h"

namespace online {

// Finds the console a request comes from by its "Authorization: Bearer <secret>"
// header. Known secrets are remembered by their hash (consoles are never
// removed), so a busy console costs one hash per request, not a database read.
class Authenticator {
  public:
    static constexpr size_t c_maxRemembered = 100000;

    explicit Authenticator(ConsoleStore& consoles) : _consoles(consoles) {}

    // The console; otherwise none and the 401 to answer in `refusal`.
    std::optional<ConsoleRecord> Authenticate(const HttpRequest& request, HttpResponse& refusal);

  private:
    ConsoleStore& _consoles;
    std::mutex _mutex;
    std::unordered_map<std::string, ConsoleRecord> _known;  // secret hash → console
};

}  // namespace online
