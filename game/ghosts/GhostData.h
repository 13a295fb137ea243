#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GhostByteReader;
class GhostByteWriter;
struct GhostLookLimits;

// A rider's whole run sampled at a fixed interval, and its byte and text forms
// (the ghost format). Recordings come from other players through the high-score
// service and from backup files, so reading trusts nothing in the data.
class GhostData {
  public:
    // Flag bits of a snapshot.
    static constexpr uint16_t c_inputJump = 0x0001;
    static constexpr uint16_t c_inputTrick = 0x0002;
    static constexpr uint16_t c_inputLeft = 0x0004;
    static constexpr uint16_t c_inputRight = 0x0008;
    static constexpr uint16_t c_inputBoost = 0x0010;
    static constexpr uint16_t c_movementDisabled = 0x0020;
    static constexpr uint16_t c_failing = 0x0040;
    static constexpr uint16_t c_goofy = 0x0080;
    static constexpr uint16_t c_grounded = 0x0100;
    static constexpr uint16_t c_isRailing = 0x0200;
    static constexpr uint16_t c_hasBonus = 0x0400;
    static constexpr uint16_t c_seated = 0x0800;

    static constexpr uint8_t c_version = 6;

    // Bytes of one snapshot in the byte form.
    static constexpr size_t c_snapshotBytes = 18;
    // Largest inflated recording accepted: far beyond a 15-minute run sampled
    // every physics step (about 0.8 MB).
    static constexpr size_t c_maxInflatedBytes = 4 * 1024 * 1024;

    // The rider's state at sampling time, as plain values (the recorder fills it).
    struct RiderState {
        bool boostInput = false;
        bool trickInput = false;
        float turnInput = 0.0f;
        bool movementDisabled = false;
        bool hasFailedLanding = false;
        bool isGoofy = false;
        bool isGrounded = false;
        bool isRailing = false;
        float totalBonusSpeedChargeValue = 0.0f;
        bool seated = false;
    };

    struct Metadata {
        // A new header: the current version, empty names.
        Metadata() = default;
        // Reads a header. A version other than c_version stops after the version
        // byte. With limits, the looks are clamped to the catalogue.
        explicit Metadata(GhostByteReader& reader, const GhostLookLimits* limits = nullptr);

        void Write(GhostByteWriter& writer) const;

        int PlayerId = 0;  // screen slot while played; not stored
        uint8_t version = c_version;
        float duration = 0.0f;
        std::string mapName;  // UTF-8 here, UTF-16 in the byte form
        uint8_t mapVersion = 0;
        uint8_t spawnPointIdx = 0;
        std::string playerName;
        uint8_t characterId = 0;
        uint8_t colorId = 0;
        uint8_t boardId = 0;

        bool operator==(const Metadata&) const = default;
    };

    struct Snapshot {
        Snapshot() = default;
        // Flags taken from the rider; position, heading and numbers stay zero.
        explicit Snapshot(const RiderState& state);
        // Reads one snapshot (the reader fails when fewer than 18 bytes remain).
        explicit Snapshot(GhostByteReader& reader);

        void Write(GhostByteWriter& writer) const;
        void RecordState(const RiderState& state);

        bool IsJumping() const { return (inputField & c_inputJump) != 0; }
        bool IsTricking() const { return (inputField & c_inputTrick) != 0; }
        // +1 right, -1 left, 0 for neither or both.
        int GetHorizontalInput() const;
        bool IsBoosting() const { return (inputField & c_inputBoost) != 0; }
        bool IsMovementDisabled() const { return (inputField & c_movementDisabled) != 0; }
        bool IsFailing() const { return (inputField & c_failing) != 0; }
        bool IsGoofy() const { return (inputField & c_goofy) != 0; }
        bool IsGrounded() const { return (inputField & c_grounded) != 0; }
        bool IsRailing() const { return (inputField & c_isRailing) != 0; }
        bool HasBonus() const { return (inputField & c_hasBonus) != 0; }
        bool IsSeated() const { return (inputField & c_seated) != 0; }

        glm::vec3 GetPosVector() const { return {posX, posY, posZ}; }
        void SetPosVector(const glm::vec3& position);
        // Heading in degrees (as stored, half precision).
        float GetRotDegrees() const;
        void SetRotDegrees(float degrees);
        // The heading as a rotation about up (+Y).
        glm::quat GetRot() const;

        uint16_t inputField = 0;
        float posX = 0.0f;
        float posY = 0.0f;
        float posZ = 0.0f;
        uint16_t rot = 0;  // raw IEEE 754 half-precision bits of the heading
        uint8_t trickId = 0;
        uint8_t poseId = 0;

        bool operator==(const Snapshot&) const = default;
    };

    explicit GhostData(float rate);

    float SnapshotRate() const { return _snapshotRate; }
    void SetSnapshotRate(float rate) { _snapshotRate = rate; }
    const Metadata& RecordingMetadata() const { return _recordingMetadata; }
    Metadata& RecordingMetadata() { return _recordingMetadata; }
    void SetRecordingMetadata(Metadata metadata) { _recordingMetadata = std::move(metadata); }

    std::vector<uint8_t> GetBytes(bool compressed) const;
    // Base64 of GetBytes(compressed): standard alphabet, padding, one line.
    std::string GetText(bool compressed) const;

    // Reads a recording, appending its samples to recordedData. False for no bytes,
    // for a header of another version (no log line) and for corrupt, truncated or
    // oversized data ("GhostData deserialization error" is logged). With limits,
    // the looks are clamped to the catalogue (pass them whenever a catalogue exists).
    bool OverrideFromBytes(std::span<const uint8_t> bytes, bool compressed,
                           const GhostLookLimits* limits = nullptr);
    // Decodes Base64 ("GhostData text error" on failure), then OverrideFromBytes.
    bool OverrideFromText(std::string_view text, bool compressed, const GhostLookLimits* limits = nullptr);

    std::vector<Snapshot> recordedData;  // samples in time order, one per SnapshotRate

  private:
    float _snapshotRate;
    Metadata _recordingMetadata;
};

}  // namespace game
