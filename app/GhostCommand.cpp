/*
 * Inspects ghost recordings and makes backup ones from the command line. Info and Verify share one
 * path: ReadFile loads the bytes and ReadAnyForm tries the known encodings and names the one that
 * worked. Info then prints the header of whatever decoded, while Verify goes on to Problems, which
 * looks for reasons the game could not race it. RecordBackups instead loads the map list and hands
 * each chosen track to BackupGhostRuns. The returned numbers are exit statuses: 0 for success, 1
 * for a failed job, 2 for a wrong command line.
 */
#include "app/GhostCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/BackupGhostRuns.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/race/leaderboards/BackupGhostFiles.h"

namespace app {
namespace {

// Larger files cannot be recordings (the inflated limit is a few MiB and the
// text form is a third longer than the compressed bytes).
constexpr std::uintmax_t c_maxFileBytes = 16 * 1024 * 1024;

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is tested before reading, so a huge file is not loaded into memory; exactly 16 MiB
    // is still accepted. When file_size fails its result means nothing, which is why the error
    // comes first.
    if (error || size > c_maxFileBytes) {
        std::fprintf(stderr, "ghost: cannot read %s: %s\n", path.c_str(),
                     error ? error.message().c_str() : "file too large for a recording");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open leaves the stream failed and yields no bytes; this tells it apart
    // from an empty file.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "ghost: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Text means the base64 alphabet, its padding and line ends; a single other byte anywhere makes
// the file binary. An empty file is not text, so it is tried as bytes.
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
        // Saved text often ends in a line break, which is not part of the encoding: "QUJD\r\n"
        // becomes "QUJD". Breaks inside the text stay.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (data.OverrideFromText(text, true)) {
            return "compressed text";
        }
        // Drops samples that the failed compressed read may have left, so the plain read starts
        // from an empty list.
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
    // One object serves all the attempts; it is meaningful only if ReadAnyForm names a form.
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

bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What keeps a decoded recording from racing as a ghost; empty when it can.
std::vector<std::string> Problems(const game::GhostData& data, const char* form) {
    std::vector<std::string> problems;
    const std::string read = form;
    // Relies on the wording of ReadAnyForm's answers: the uncompressed forms begin with "plain",
    // so changing those words changes this check.
    if (read.starts_with("plain")) {
        problems.push_back("stored uncompressed (" + read + "): the game reads only the compressed forms");
    }
    // Asks the playback code's own test, so the verdict here follows the game's.
    if (!game::GhostPlayback::IsUsable(&data)) {
        problems.push_back("only " + std::to_string(data.recordedData.size()) +
                           " samples: a ghost needs more than 3");
    }
    // Zero and negative values fail the comparison; the isfinite test is needed for positive
    // infinity, which would pass it.
    if (!std::isfinite(data.SnapshotRate()) || !(data.SnapshotRate() > 0.0f)) {
        problems.push_back("sample interval " + std::to_string(data.SnapshotRate()) + " s is not above 0");
    }
    const float duration = data.RecordingMetadata().duration;
    if (!std::isfinite(duration) || !(duration > 0.0f)) {
        problems.push_back("race time " + std::to_string(duration) + " s is not above 0");
    }
    for (size_t i = 0; i < data.recordedData.size(); ++i) {
        const game::GhostData::Snapshot& sample = data.recordedData[i];
        if (!Finite(sample.GetPosVector()) || !std::isfinite(sample.GetRotDegrees())) {
            problems.push_back("sample " + std::to_string(i) +
                               " has a position or heading that is not a number");
            // One bad sample is enough to reject the recording, and a damaged file could otherwise
            // print thousands of lines.
            break;
        }
    }
    return problems;
}

int Verify(const std::string& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) {
        return 1;
    }
    game::GhostData data(0.0f);
    // Has to exist before the decoding starts, so that what the decoder logs can be listed below
    // as the reason for a failure.
    engine::LogCapture log;
    const char* form = ReadAnyForm(*bytes, data);
    if (form == nullptr) {
        std::fprintf(stderr, "ghost: %s does not decode as a version %d recording\n", path.c_str(),
                     game::GhostData::c_version);
        for (const engine::LogEntry& entry : log.Entries()) {
            std::fprintf(stderr, "  %s\n", entry.text.c_str());
        }
        return 1;
    }
    const std::vector<std::string> problems = Problems(data, form);
    if (!problems.empty()) {
        std::fprintf(stderr, "ghost: %s is not a usable recording:\n", path.c_str());
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "  %s\n", problem.c_str());
        }
        return 1;
    }
    const game::GhostData::Metadata& header = data.RecordingMetadata();
    std::printf("ok: %s (%s): %s, start place %d, %zu samples, %.2f s\n", path.c_str(), form,
                header.mapName.c_str(), header.spawnPointIdx, data.recordedData.size(),
                static_cast<double>(header.duration));
    return 0;
}

// record-backups [--track ID] [--out DIR] [--seed N]: the backup ghosts of one track
// (or all) from bot races, written into the data folder (or DIR).
int RecordBackups(const ToolContext& context) {
    std::string trackId;
    std::optional<std::filesystem::path> out;
    uint64_t seed = 1;
    // Starts at 1 because args[0] is the subcommand's own name.
    for (size_t i = 1; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        // An option given last, without its value, matches no branch and is reported as unknown.
        const bool hasValue = i + 1 < context.args.size();
        if (arg == "--track" && hasValue) {
            trackId = context.args[++i];
        } else if (arg == "--out" && hasValue) {
            out = context.args[++i];
        } else if (arg == "--seed" && hasValue && !context.args[i + 1].empty() &&
                   context.args[i + 1].find_first_not_of("0123456789") == std::string::npos &&
                   context.args[i + 1].size() < 19) {
            // The tests above leave 1 to 18 digits, at most 999999999999999999, which fits in 64
            // bits, so stoull cannot throw here. A sign, a space or a longer number is refused as
            // an unknown argument.
            seed = std::stoull(context.args[++i]);
        } else {
            std::fprintf(stderr, "ghost record-backups: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    if (context.data == nullptr) {
        std::fprintf(stderr, "ghost record-backups: no data folder found\n");
        return 1;
    }
    auto maps = game::SelectableMapsConfig::Load(*context.data, "Content/Maps.json");
    if (!maps) {
        std::fprintf(stderr, "ghost record-backups: %s\n", maps.Error().c_str());
        return 1;
    }
    const std::filesystem::path root = out.value_or(context.data->Root());
    int recorded = 0;
    // Without --track each map in the list is recorded. The first failure ends the command, and
    // files written for earlier tracks stay.
    for (const auto& map : maps->maps) {
        if (!trackId.empty() && game::BackupGhostFiles::TrackId(*map) != trackId) {
            continue;
        }
        if (!BackupGhostRuns::Record(*context.data, *maps, *map, root, seed)) {
            return 1;
        }
        ++recorded;
    }
    // A failed recording has already returned, so zero means that no map was chosen.
    if (recorded == 0) {
        std::fprintf(stderr, "ghost record-backups: no track '%s' in Content/Maps.json\n", trackId.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// info and verify take exactly one file, so a missing or extra word falls through to the usage
// text and status 2. record-backups checks its own arguments.
int RunGhostCommand(const ToolContext& context) {
    if (context.args.size() == 2 && context.args[0] == "info") {
        return Info(context.args[1]);
    }
    if (context.args.size() == 2 && context.args[0] == "verify") {
        return Verify(context.args[1]);
    }
    if (!context.args.empty() && context.args[0] == "record-backups") {
        return RecordBackups(context);
    }
    std::fprintf(stderr,
                 "usage: splitslope ghost info FILE | ghost verify FILE | ghost record-backups [--track ID] "
                 "[--out DIR] [--seed N]\n");
    return 2;
}

}  // namespace app
