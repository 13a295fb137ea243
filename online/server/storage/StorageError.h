#pragma once

#include <stdexcept>
#include <string>

namespace online {

// The database could not do what was asked (unreachable, full, broken, or a
// statement failed). The request that met it is answered with a 503 and nothing of
// it is confirmed; the message names the cause but never a password or a secret.
class StorageError : public std::runtime_error {
  public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace online
