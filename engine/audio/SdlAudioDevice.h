#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays the mixer on the system's default output through SDL2. SDL's audio
// thread calls back for frames and the mixer renders them; SDL converts to the
// hardware format when it differs.
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(Mixer& mixer) override;
    void Close() override;
    std::string_view Name() const override { return "sdl"; }
    bool IsOpen() const { return _device != 0; }

  private:
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    Mixer* _mixer = nullptr;
    std::uint32_t _device = 0;
    bool _ownsSubsystem = false;
};

}  // namespace engine
