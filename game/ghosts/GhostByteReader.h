#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace game {

// Reads the little-endian numbers and UTF-16 texts of a ghost recording from a
// byte array that may come from another player. Nothing is read past the end:
// the first problem marks the reader failed (with a reason), and every read after
// that returns zero or an empty text without moving on.
class GhostByteReader {
  public:
    explicit GhostByteReader(std::span<const uint8_t> bytes, size_t readIndex = 0);

    uint8_t ReadByte();
    uint16_t ReadUInt16();
    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadSingle();
    // A 16-bit signed count of UTF-16 code units, then the code units; returned as
    // UTF-8. Unpaired surrogates become U+FFFD.
    std::string ReadText();
    // The next n bytes as they stand (a snapshot read at once); empty, failing with
    // `what`, when fewer remain.
    std::span<const uint8_t> ReadBytes(size_t n, const char* what);

    size_t ReadIndex() const { return _readIndex; }
    size_t Remaining() const { return _bytes.size() - _readIndex; }

    bool Failed() const { return _failed; }
    const std::string& Failure() const { return _failure; }
    // Marks the reader failed; the first reason is kept.
    void Fail(std::string reason);

  private:
    // True when n more bytes are there; otherwise fails with what was being read.
    bool Require(size_t n, const char* what);
    uint32_t ReadLittleEndian(size_t n, const char* what);

    std::span<const uint8_t> _bytes;
    size_t _readIndex;
    bool _failed = false;
    std::string _failure;
};

}  // namespace game
