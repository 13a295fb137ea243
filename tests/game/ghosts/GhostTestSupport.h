/*
 * Builds a recording with known contents and wraps zlib, so that tests can check the game's
 * compressed form against a second implementation. The two zlib functions both work on raw streams
 * and undo each other. Both take their input as a span and return a new vector.
 */
#pragma once

#include <zlib.h>
#include <cstdint>
#include <span>
#include <vector>

#include "game/ghosts/GhostData.h"

namespace game::testing {

// A short run with a name outside the Basic Multilingual Plane.
inline GhostData MakeSampleRecording(int samples = 5) {
    GhostData data(0.1f);
    GhostData::Metadata& header = data.RecordingMetadata();
    header.duration = 83.5f;
    header.mapName = "Pine Ridge";
    header.mapVersion = 2;
    header.spawnPointIdx = 3;
    header.playerName = "Zo\xC3\xAB \xF0\x9F\x8F\x82";  // "Zoë 🏂"
    header.characterId = 1;
    header.colorId = 2;
    header.boardId = 4;
    for (int i = 0; i < samples; ++i) {
        GhostData::Snapshot snapshot;
        // Odd samples also steer left, so neighbouring samples differ in their flags.
        snapshot.inputField =
            static_cast<uint16_t>(GhostData::c_grounded | (i % 2 ? GhostData::c_inputLeft : 0));
        snapshot.SetPosVector({1.5f * static_cast<float>(i), -20.25f, 300.0f + static_cast<float>(i)});
        // Whole multiples of 10 below 360 are exact in half precision, so a round trip can be
        // compared for equality.
        snapshot.SetRotDegrees(static_cast<float>((10 * i) % 360));
        // Ids wrap in long recordings: sample 256 gets trick 0 again.
        snapshot.trickId = static_cast<uint8_t>(i);
        snapshot.poseId = static_cast<uint8_t>(i + 1);
        data.recordedData.push_back(snapshot);
    }
    return data;
}

// zlib as an independent raw DEFLATE implementation (window bits -15: no wrapper).
inline std::vector<uint8_t> ZlibRawDeflate(std::span<const uint8_t> bytes,
                                           int level = Z_DEFAULT_COMPRESSION) {
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so the single deflate call with
    // Z_FINISH below can complete without a loop.
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::vector<uint8_t> ZlibRawInflate(std::span<const uint8_t> bytes) {
    z_stream stream{};
    inflateInit2(&stream, -15);
    std::vector<uint8_t> out;
    uint8_t buffer[4096];
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so the difference is the part of the buffer it
        // filled.
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    // Input that stops early makes inflate return an error instead of Z_STREAM_END. The partial
    // output is then dropped, and the caller sees an empty vector.
    return result == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

}  // namespace game::testing
