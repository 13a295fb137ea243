/*
 * Appends values to a growing byte vector, lowest byte first, in the layout GhostByteReader reads
 * back. The signed and float writers only reinterpret their bits and share one unsigned path.
 */
#include "game/ghosts/GhostByteWriter.h"

#include <utf8cpp/utf8.h>
#include <bit>
#include <iterator>
#include <string>

namespace game {

void GhostByteWriter::WriteLittleEndian(uint32_t value, int n) {
    for (int i = 0; i < n; ++i) {
        _bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void GhostByteWriter::WriteByte(uint8_t value) {
    _bytes.push_back(value);
}

void GhostByteWriter::WriteUInt16(uint16_t value) {
    WriteLittleEndian(value, 2);
}

void GhostByteWriter::WriteInt16(int16_t value) {
    WriteUInt16(static_cast<uint16_t>(value));
}

void GhostByteWriter::WriteInt32(int32_t value) {
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void GhostByteWriter::WriteSingle(float value) {
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

void GhostByteWriter::WriteText(std::string_view utf8) {
    std::string valid;
    // Cleaning comes first because utf8to16 throws on invalid input.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    if (units.size() > c_maxTextUnits) {
        size_t keep = c_maxTextUnits;
        // If unit 32767 is the first half of a pair, 32766 units are kept. Either way the count
        // fits the signed 16-bit cast below.
        const char16_t last = units[keep - 1];
        if (last >= 0xD800 && last <= 0xDBFF) {
            --keep;  // do not leave half of a surrogate pair
        }
        units.resize(keep);
    }
    WriteInt16(static_cast<int16_t>(units.size()));
    for (char16_t unit : units) {
        WriteUInt16(static_cast<uint16_t>(unit));
    }
}

}  // namespace game
