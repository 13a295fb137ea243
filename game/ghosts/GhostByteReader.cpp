/*
 * Decodes numbers and texts from a byte span with one read position and a failure that sticks. The
 * number reads go through ReadLittleEndian, which asks Require for the bytes before touching them;
 * ReadText builds on the 16-bit reads and then converts to UTF-8. A caller can read a whole record
 * and check Failed() once at the end.
 */
#include "game/ghosts/GhostByteReader.h"

#include <utf8cpp/utf8.h>
#include <bit>
#include <iterator>

namespace game {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

GhostByteReader::GhostByteReader(std::span<const uint8_t> bytes, size_t readIndex)
    : _bytes(bytes), _readIndex(readIndex) {
    if (_readIndex > _bytes.size()) {
        // Pulled back to the end because Remaining() subtracts unsigned numbers and would
        // otherwise wrap to a huge count.
        _readIndex = _bytes.size();
        Fail("read position beyond the data");
    }
}

void GhostByteReader::Fail(std::string reason) {
    if (!_failed) {
        _failed = true;
        _failure = std::move(reason);
    }
}

bool GhostByteReader::Require(size_t n, const char* what) {
    if (_failed) {
        return false;
    }
    if (Remaining() < n) {
        Fail(std::string("data ends inside ") + what);
        return false;
    }
    return true;
}

uint32_t GhostByteReader::ReadLittleEndian(size_t n, const char* what) {
    if (!Require(n, what)) {
        return 0;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        // The lowest byte comes first: 34 12 in hex gives 0x34 | 0x12 << 8 = 0x1234. n may be at
        // most 4, the width of value.
        value |= static_cast<uint32_t>(_bytes[_readIndex + i]) << (8 * i);
    }
    _readIndex += n;
    return value;
}

std::span<const uint8_t> GhostByteReader::ReadBytes(size_t n, const char* what) {
    if (!Require(n, what)) {
        return {};
    }
    const std::span<const uint8_t> bytes = _bytes.subspan(_readIndex, n);
    _readIndex += n;
    return bytes;
}

uint8_t GhostByteReader::ReadByte() {
    return static_cast<uint8_t>(ReadLittleEndian(1, "a byte"));
}

uint16_t GhostByteReader::ReadUInt16() {
    return static_cast<uint16_t>(ReadLittleEndian(2, "a 16-bit number"));
}

int16_t GhostByteReader::ReadInt16() {
    return static_cast<int16_t>(ReadUInt16());
}

int32_t GhostByteReader::ReadInt32() {
    return static_cast<int32_t>(ReadLittleEndian(4, "a 32-bit number"));
}

float GhostByteReader::ReadSingle() {
    return std::bit_cast<float>(ReadLittleEndian(4, "a float"));
}

std::string GhostByteReader::ReadText() {
    const int16_t count = ReadInt16();
    // A failed read also gives 0, which would pass for a valid empty text.
    if (_failed) {
        return {};
    }
    if (count < 0) {
        Fail("negative text length " + std::to_string(count));
        return {};
    }
    const size_t units = static_cast<size_t>(count);
    // Checked before reserve, so a count the data cannot hold costs no memory: 100 units need 200
    // bytes.
    if (units * 2 > Remaining()) {
        Fail("text of " + std::to_string(units) + " characters longer than the remaining " +
             std::to_string(Remaining()) + " bytes");
        return {};
    }
    std::u16string text;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        text.push_back(static_cast<char16_t>(ReadUInt16()));
    }
    // Names typed on other devices may hold broken surrogate pairs; keep the rest.
    for (size_t i = 0; i < text.size(); ++i) {
        // A full pair is kept and its low half skipped, while D83D 0041 becomes FFFD 0041.
        // utf16to8 throws on a lone surrogate, so this has to run first.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = u'\uFFFD';
        }
    }
    std::string utf8;
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(utf8));
    return utf8;
}

}  // namespace game
