#pragma once

#include <string>

namespace game {

// Something that can be uploaded as one JSON text.
class IJSONable {
  public:
    virtual ~IJSONable() = default;
    virtual std::string ToJson() const = 0;
};

}  // namespace game
