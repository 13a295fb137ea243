#include "app/GhostCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/ghosts/GhostData.h"

namespace app {
namespace {

// Larger files cannot be recordings (the inflated limit is a few MiB and the
// text form is a third longer than the compressed bytes).
constexpr std::uintmax_t c_maxFileBytes = 16 * 1024 * 1024;

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > c_maxFileBytes) {
        std::fprintf(stderr, "ghost: cannot read %s: %s\n", path.c_str(),
                     error ? error.message().c_str() : "file too large for a recording");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "ghost: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

bool LooksLikeText(const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes) {
        const bool base64 = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                            b == '+' || b == '/' || b == '=' || b == '\n' || b == '\r';
        if (!base64) {
            return false;
        }
    }
    return !bytes.empty();
}

// Tries the forms a recording comes in; answers which one read.
const char* ReadAnyForm(const std::vector<uint8_t>& bytes, game::GhostData& data) {
    if (LooksLikeText(bytes)) {
        std::string text(bytes.begin(), bytes.end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (data.OverrideFromText(text, true)) {
            return "compressed text";
        }
        data.recordedData.clear();
        if (data.OverrideFromText(text, false)) {
            return "plain text";
        }
        return nullptr;
    }
    if (data.OverrideFromBytes(bytes, true)) {
        return "compressed bytes";
    }
    data.recordedData.clear();
    if (data.OverrideFromBytes(bytes, false)) {
        return "plain bytes";
    }
    return nullptr;
}

int Info(const std::string& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) {
        return 1;
    }
    game::GhostData data(0.0f);
    const char* form = ReadAnyForm(*bytes, data);
    if (form == nullptr) {
        std::fprintf(stderr, "ghost: %s is not a readable ghost recording (version %d)\n", path.c_str(),
                     game::GhostData::c_version);
        return 1;
    }
    const game::GhostData::Metadata& header = data.RecordingMetadata();
    std::printf("file:        %s (%s, %zu bytes)\n", path.c_str(), form, bytes->size());
    std::printf("version:     %d\n", header.version);
    std::printf("track:       %s (version %d, start place %d)\n", header.mapName.c_str(), header.mapVersion,
                header.spawnPointIdx);
    std::printf("rider:       %s (character %d, colour %d, board %d)\n", header.playerName.c_str(),
                header.characterId, header.colorId, header.boardId);
    std::printf("duration:    %.2f s\n", static_cast<double>(header.duration));
    std::printf("sample rate: %.4f s\n", static_cast<double>(data.SnapshotRate()));
    std::printf("samples:     %zu\n", data.recordedData.size());
    return 0;
}

}  // namespace

int RunGhostCommand(const ToolContext& context) {
    if (context.args.size() == 2 && context.args[0] == "info") {
        return Info(context.args[1]);
    }
    std::fprintf(stderr, "usage: splitslope ghost info FILE\n");
    return 2;
}

}  // namespace app
