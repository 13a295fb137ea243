#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// Appends the little-endian numbers and UTF-16 texts of a ghost recording.
class GhostByteWriter {
  public:
    // The longest text the 16-bit signed count can describe, in UTF-16 code units.
    static constexpr size_t c_maxTextUnits = 32767;

    void WriteByte(uint8_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt16(int16_t value);
    void WriteInt32(int32_t value);
    void WriteSingle(float value);
    // UTF-8 in, written as a count of UTF-16 code units and the units. Invalid
    // UTF-8 becomes U+FFFD; a text longer than c_maxTextUnits is cut there
    // (never inside a surrogate pair) so that its count stays valid.
    void WriteText(std::string_view utf8);

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }

  private:
    void WriteLittleEndian(uint32_t value, int n);

    std::vector<uint8_t> _bytes;
};

}  // namespace game
