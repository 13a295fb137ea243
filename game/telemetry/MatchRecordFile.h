#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/telemetry/TrackedData.h"

namespace game {

// Match records kept as JSON lines ("matches.jsonl"), one record object a line,
// as `splitslope matches download` writes them (the collection's "_id" and
// "_created" first, then the record's fields).
namespace MatchRecordFile {

// The records of the collection's answer (an array of {"_id", "matchdata",
// "_created"}) as the lines to keep, in the answer's order; entries whose
// matchdata does not hold a record are counted in `skipped`. None, with the
// problem, when the answer is not such an array.
std::optional<std::vector<nlohmann::ordered_json>> FromCollection(const std::string& answer, int& skipped,
                                                                  std::string& problem);

// Writes the lines (replacing the file through a temporary one).
bool Write(const std::filesystem::path& file, const std::vector<nlohmann::ordered_json>& lines,
           std::string& problem);

// The records of a file of lines; a line may also be an upload body
// ({"matchdata" : "<record>"}). Lines that hold no record are counted in
// `skipped`. None, with the problem, when the file cannot be read.
std::optional<std::vector<TrackedData>> Read(const std::filesystem::path& file, int& skipped,
                                             std::string& problem);

}  // namespace MatchRecordFile
}  // namespace game
