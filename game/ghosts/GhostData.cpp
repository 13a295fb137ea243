/*
 * Turns a ghost recording into bytes or Base64 text and back. Writing puts out the header, the
 * sample interval, the sample count and then fixed-size samples, and may deflate the whole;
 * reading undoes these steps in the same order. The read and write halves have no field tags to
 * guide them, so a change to one must be matched in the other. While reading, bad values are
 * reported by failing the shared GhostByteReader, and OverrideFromBytes checks that state after
 * each stage, logs the reason and gives up.
 */
#include "game/ghosts/GhostData.h"

#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "game/ghosts/GhostByteReader.h"
#include "game/ghosts/GhostByteWriter.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/ghosts/HalfFloat.h"
#include "game/services/Base64.h"
#include "game/services/RawDeflate.h"

namespace game {
namespace {

// The five exponent bits of a half-precision number. When all five are set the value is an
// infinity or a NaN, whatever the sign and fraction bits hold.
constexpr uint16_t c_halfExponentMask = 0x7C00;

void LogDeserializationError(const std::string& reason) {
    engine::Log::Error("GhostData deserialization error: " + reason);
}

}  // namespace

// ---- Metadata -----------------------------------------------------------------

GhostData::Metadata::Metadata(GhostByteReader& reader, const GhostLookLimits* limits) {
    version = reader.ReadByte();
    // The layout after the version byte is only known for c_version, so for another version the
    // remaining fields keep their defaults and the reader is not failed.
    if (reader.Failed() || version != c_version) {
        return;
    }
    duration = reader.ReadSingle();
    mapName = reader.ReadText();
    mapVersion = reader.ReadByte();
    spawnPointIdx = reader.ReadByte();
    playerName = reader.ReadText();
    characterId = reader.ReadByte();
    colorId = reader.ReadByte();
    boardId = reader.ReadByte();
    if (reader.Failed()) {
        return;
    }
    if (!std::isfinite(duration)) {
        reader.Fail("duration is not a finite number");
        return;
    }
    // Clamping comes last, once the header has proved readable; without limits the three ids stay
    // exactly as stored.
    if (limits != nullptr) {
        limits->Clamp(characterId, colorId, boardId);
    }
}

// Same order as the reading constructor. PlayerId is left out, so it is back at 0 after a round
// trip.
void GhostData::Metadata::Write(GhostByteWriter& writer) const {
    writer.WriteByte(version);
    writer.WriteSingle(duration);
    writer.WriteText(mapName);
    writer.WriteByte(mapVersion);
    writer.WriteByte(spawnPointIdx);
    writer.WriteText(playerName);
    writer.WriteByte(characterId);
    writer.WriteByte(colorId);
    writer.WriteByte(boardId);
}

// ---- Snapshot -----------------------------------------------------------------

GhostData::Snapshot::Snapshot(const RiderState& state) {
    RecordState(state);
}

GhostData::Snapshot::Snapshot(GhostByteReader& reader) {
    // All 18 bytes at once: a ten-minute ghost is 6000 of them, read whenever a race loads it.
    const std::span<const uint8_t> bytes = reader.ReadBytes(c_snapshotBytes, "a snapshot");
    // Too few bytes left: the fields stay zero, and the caller learns of it from the reader's
    // failed state.
    if (bytes.empty()) {
        return;
    }
    // Builds a number from n bytes, lowest first, whatever the machine's own byte order: 0x34,
    // 0x12 gives 0x1234. The cast to 32 bits comes before the shift, since a plain byte would
    // become a signed int and could be shifted into its sign bit.
    auto little = [&bytes](size_t at, size_t n) {
        uint32_t value = 0;
        for (size_t i = 0; i < n; ++i) {
            value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        }
        return value;
    };
    trickId = bytes[0];
    poseId = bytes[1];
    inputField = static_cast<uint16_t>(little(2, 2));
    posX = std::bit_cast<float>(little(4, 4));
    posY = std::bit_cast<float>(little(8, 4));
    posZ = std::bit_cast<float>(little(12, 4));
    rot = static_cast<uint16_t>(little(16, 2));
    if (!std::isfinite(posX) || !std::isfinite(posY) || !std::isfinite(posZ)) {
        reader.Fail("snapshot position is not finite");
    } else if ((rot & c_halfExponentMask) == c_halfExponentMask) {
        reader.Fail("snapshot heading is not finite");
    }
}

// The widths add up to c_snapshotBytes: 1 + 1 + 2 + 3 × 4 + 2 = 18. The reading constructor uses
// fixed offsets, so a new or moved field changes both places and the constant.
void GhostData::Snapshot::Write(GhostByteWriter& writer) const {
    writer.WriteByte(trickId);
    writer.WriteByte(poseId);
    writer.WriteUInt16(inputField);
    writer.WriteSingle(posX);
    writer.WriteSingle(posY);
    writer.WriteSingle(posZ);
    writer.WriteUInt16(rot);
}

void GhostData::Snapshot::RecordState(const RiderState& state) {
    // Flags are collected from zero and then replace inputField whole, so no flag survives from an
    // earlier state. Turn input and bonus charge keep only their sign: a turn of 0.2 and one of
    // 1.0 both store just the right flag.
    uint16_t flags = 0;
    auto set = [&flags](bool on, uint16_t bit) {
        if (on) {
            flags |= bit;
        }
    };
    set(state.boostInput, c_inputJump);
    set(state.trickInput, c_inputTrick);
    set(state.turnInput < 0.0f, c_inputLeft);
    set(state.turnInput > 0.0f, c_inputRight);
    set(state.boostInput, c_inputBoost);
    set(state.movementDisabled, c_movementDisabled);
    set(state.hasFailedLanding, c_failing);
    set(state.isGoofy, c_goofy);
    set(state.isGrounded, c_grounded);
    set(state.isRailing, c_isRailing);
    set(state.totalBonusSpeedChargeValue > 0.0f, c_hasBonus);
    set(state.seated, c_seated);
    inputField = flags;
}

int GhostData::Snapshot::GetHorizontalInput() const {
    return ((inputField & c_inputRight) != 0 ? 1 : 0) - ((inputField & c_inputLeft) != 0 ? 1 : 0);
}

void GhostData::Snapshot::SetPosVector(const glm::vec3& position) {
    posX = position.x;
    posY = position.y;
    posZ = position.z;
}

float GhostData::Snapshot::GetRotDegrees() const {
    return HalfFloat::ToFloat(rot);
}

// Half precision has 11 significant bits, so the heading is coarser the larger it is: between 256
// and 512 degrees it can only be held in steps of 0.25.
void GhostData::Snapshot::SetRotDegrees(float degrees) {
    rot = HalfFloat::FromFloat(degrees);
}

glm::quat GhostData::Snapshot::GetRot() const {
    return glm::angleAxis(glm::radians(GetRotDegrees()), glm::vec3(0.0f, 1.0f, 0.0f));
}

// ---- GhostData ----------------------------------------------------------------

GhostData::GhostData(float rate) : _snapshotRate(rate) {}

std::vector<uint8_t> GhostData::GetBytes(bool compressed) const {
    GhostByteWriter writer;
    _recordingMetadata.Write(writer);
    writer.WriteSingle(_snapshotRate);
    writer.WriteInt32(static_cast<int32_t>(recordedData.size()));
    for (const Snapshot& snapshot : recordedData) {
        snapshot.Write(writer);
    }
    if (!compressed) {
        return writer.TakeBytes();
    }
    // The version byte is deflated with the rest, so a reader must know beforehand whether the
    // data is compressed.
    return RawDeflate::Compress(writer.Bytes());
}

std::string GhostData::GetText(bool compressed) const {
    return Base64::Encode(GetBytes(compressed));
}

bool GhostData::OverrideFromBytes(std::span<const uint8_t> bytes, bool compressed,
                                  const GhostLookLimits* limits) {
    if (bytes.empty()) {
        return false;
    }
    // Declared outside the block because bytes is pointed at it below, and the reader uses that
    // view until the function ends.
    std::vector<uint8_t> inflated;
    if (compressed) {
        std::string error;
        if (!RawDeflate::Inflate(bytes, c_maxInflatedBytes, inflated, error)) {
            LogDeserializationError(error);
            return false;
        }
        bytes = inflated;
    }

    GhostByteReader reader(bytes);
    Metadata header(reader, limits);
    if (reader.Failed()) {
        LogDeserializationError(reader.Failure());
        return false;
    }
    // Stored before the version test, so after a refusal for another version the metadata holds
    // that version number and otherwise default fields.
    _recordingMetadata = std::move(header);
    if (_recordingMetadata.version != c_version) {
        return false;
    }

    const float rate = reader.ReadSingle();
    const int32_t count = reader.ReadInt32();
    // Each test asks Failed() first, so a read that ran short keeps its own reason and its values
    // are not judged.
    if (!reader.Failed() && (!std::isfinite(rate) || rate <= 0.0f)) {
        reader.Fail("snapshot interval is not a positive number");
    } else if (!reader.Failed() && count < 0) {
        // Must come before the size test, where a negative count cast to size_t would turn into a
        // huge number.
        reader.Fail("negative snapshot count " + std::to_string(count));
    } else if (!reader.Failed() && static_cast<size_t>(count) > reader.Remaining() / c_snapshotBytes) {
        // Dividing the remaining bytes avoids an overflow that multiplying the count could cause:
        // 40 bytes hold 40 / 18 = 2 samples, so a count of 3 is refused. This also bounds the
        // reserve below by the data really present.
        reader.Fail("snapshot count " + std::to_string(count) + " larger than the remaining " +
                    std::to_string(reader.Remaining()) + " bytes hold");
    }
    if (reader.Failed()) {
        LogDeserializationError(reader.Failure());
        return false;
    }
    _snapshotRate = rate;

    recordedData.reserve(recordedData.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Snapshot snapshot(reader);
        // A bad sample ends the read; the ones before it have already been appended.
        if (reader.Failed()) {
            LogDeserializationError(reader.Failure());
            return false;
        }
        recordedData.push_back(snapshot);
    }
    return true;
}

// Text that decodes to no bytes also gives false, through the empty check in OverrideFromBytes,
// without a log line.
bool GhostData::OverrideFromText(std::string_view text, bool compressed, const GhostLookLimits* limits) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Base64::Decode(text, bytes, error)) {
        engine::Log::Error("GhostData text error: " + error);
        return false;
    }
    return OverrideFromBytes(bytes, compressed, limits);
}

}  // namespace game
