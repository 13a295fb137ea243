#pragma once

#include <string_view>

namespace engine {

class Mixer;

// Where the mixer's output goes. A device pulls frames from the mixer: the SDL
// device from its audio thread, the null device when the game loop calls Update.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts pulling from the mixer (which must outlive the device or Close);
    // false (with the reason logged) when the device cannot play.
    virtual bool Open(Mixer& mixer) = 0;
    virtual void Close() = 0;
    // Called once per game frame with the unscaled frame time.
    virtual void Update(double /*frameSeconds*/) {}
    virtual std::string_view Name() const = 0;
};

}  // namespace engine
