/*
 * Converts downloaded match records to a file with one JSON object a line, and reads such files
 * back as TrackedData. FromCollection unwraps the entries of an answer into lines, Write stores
 * those lines, and Read parses them again. A bad entry or line is counted in skipped and passed
 * over; only an answer that is no list, or a file that cannot be opened or written, fails the
 * whole call. The count is added to and not reset, so the caller sets its starting value.
 */
#include "game/telemetry/MatchRecordFile.h"

#include <fstream>
#include <system_error>

namespace game::MatchRecordFile {

namespace {

// The record a "matchdata" text holds; none when it holds none.
std::optional<nlohmann::json> RecordOf(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto data = entry.find("matchdata");
    if (data == entry.end()) {
        return entry;  // a record line itself
    }
    if (!data->is_string()) {
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead,
    // which is tested next.
    nlohmann::json record = nlohmann::json::parse(data->get<std::string>(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace

std::optional<std::vector<nlohmann::ordered_json>> FromCollection(const std::string& answer, int& skipped,
                                                                  std::string& problem) {
    const nlohmann::json entries = nlohmann::json::parse(answer, nullptr, false);
    if (entries.is_discarded() || !entries.is_array()) {
        problem = "the answer is not a list of match records";
        return std::nullopt;
    }
    std::vector<nlohmann::ordered_json> lines;
    for (const nlohmann::json& entry : entries) {
        // RecordOf would accept an entry without "matchdata" as a record itself, as Read needs for
        // stored lines. Here the field is required, and the parse further down relies on it being
        // a string that holds an object.
        const std::optional<nlohmann::json> record =
            entry.contains("matchdata") ? RecordOf(entry) : std::nullopt;
        if (!record) {
            ++skipped;
            continue;
        }
        nlohmann::ordered_json line;
        for (const char* meta : {"_id", "_created"}) {
            if (const auto found = entry.find(meta); found != entry.end()) {
                line[meta] = *found;
            }
        }
        // The record's fields in its own order.
        const nlohmann::ordered_json ordered =
            nlohmann::ordered_json::parse(entry["matchdata"].get<std::string>(), nullptr, false);
        for (const auto& item : ordered.items()) {
            // A record field named like one of the two meta fields replaces its value, since both
            // are written to the same object.
            line[item.key()] = item.value();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool Write(const std::filesystem::path& file, const std::vector<nlohmann::ordered_json>& lines,
           std::string& problem) {
    // The lines go to a neighbouring file that is renamed at the end, so a failed write leaves an
    // existing target as it was.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const nlohmann::ordered_json& line : lines) {
            out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        }
        out.flush();
        if (!out) {
            problem = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        problem = "cannot write " + file.string() + ": " + error.message();
        return false;
    }
    return true;
}

std::optional<std::vector<TrackedData>> Read(const std::filesystem::path& file, int& skipped,
                                             std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    std::vector<TrackedData> records;
    for (std::string line; std::getline(in, line);) {
        // Blank lines, including the lone carriage return of a CRLF file, are not counted as
        // skipped.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        // Both forms are read: a plain record line, and an entry that still carries its record as
        // text in "matchdata".
        const std::optional<nlohmann::json> record = entry.is_discarded() ? std::nullopt : RecordOf(entry);
        std::optional<TrackedData> data = record ? TrackedData::FromRecord(*record) : std::nullopt;
        if (!data) {
            ++skipped;
            continue;
        }
        records.push_back(std::move(*data));
    }
    return records;
}

}  // namespace game::MatchRecordFile
