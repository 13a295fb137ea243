/*
 * Answers a request for one level's board. The query text is first turned into a checked
 * BoardRequest, and a problem there ends in a 400 with its reason. BoardReader then reads the rows
 * for the asking console, and the answer is put together as text, entry by entry, instead of as
 * one JSON value.
 */
#include "online/server/api/EntryJson.h"
#include "online/server/api/JsonBody.h"
#include "online/server/api/Routes.h"
#include "online/server/boards/BoardReader.h"
#include "online/server/validation/FieldRules.h"

namespace online {
namespace {

// A whole number parameter in [low, high]; the default when absent.
bool ReadCount(const HttpRequest& request, const char* name, int low, int high, int& value,
               std::string& error) {
    // When the parameter is absent the value is left untouched, so the default is whatever the
    // caller's variable already holds.
    const std::optional<std::string> text = request.Query(name);
    if (!text) {
        return true;
    }
    // The order matters: the length and digit tests come first, so std::stoi sees one to four
    // digits and cannot throw. A sign is refused as well: "-1" fails the digit test, while "0010"
    // reads as 10.
    if (text->empty() || text->size() > 4 || text->find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(*text) < low || std::stoi(*text) > high) {
        error = std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    value = std::stoi(*text);
    return true;
}

// Level and version are required; the other parameters have defaults. The first problem found sets
// the error and ends the reading.
std::optional<BoardRequest> ReadRequest(const HttpRequest& request, std::string& error) {
    BoardRequest board;
    const std::optional<std::string> level = request.Query("level");
    const std::optional<std::string> version = request.Query("version");
    if (!level || !version) {
        error = "name the board with level=<level name>&version=<level version>";
        return std::nullopt;
    }
    for (const std::optional<std::string>& problem :
         {FieldRules::Text("the level name", *level, FieldRules::c_maxLevelName, false),
          FieldRules::Text("the level version", *version, 16, false)}) {
        if (problem) {
            error = *problem;
            return std::nullopt;
        }
    }
    board.board = {*level, *version};
    // Without the parameter the world board is read. Each name is checked below, so an unknown
    // kind is refused and not skipped.
    board.kinds = SplitNonEmpty(request.Query("kinds").value_or(BoardReader::c_world), ',');
    for (const std::string& kind : board.kinds) {
        if (!BoardReader::IsKind(kind)) {
            error = "kinds are world, country and friends";
            return std::nullopt;
        }
    }
    board.playerUids = SplitNonEmpty(request.Query("players").value_or(""), ',');
    // The count is checked before the single uids, which bounds the work done for a long list.
    if (board.playerUids.size() > BoardRequest::c_maxPlayers) {
        error = "at most 8 players";
        return std::nullopt;
    }
    for (const std::string& uid : board.playerUids) {
        if (std::optional<std::string> problem = FieldRules::Uid(uid)) {
            error = *problem;
            return std::nullopt;
        }
    }
    // Each call returns false only for a bad value, and || stops at the first one, so the error
    // names that parameter.
    if (!ReadCount(request, "top", 0, BoardRequest::c_maxTop, board.top, error) ||
        !ReadCount(request, "total", 0, BoardRequest::c_maxTotal, board.total, error) ||
        !ReadCount(request, "around", 0, BoardRequest::c_maxAround, board.around, error)) {
        return std::nullopt;
    }
    if (const std::optional<std::string> country = request.Query("country")) {
        if (std::optional<std::string> problem = FieldRules::Country(*country)) {
            error = *problem;
            return std::nullopt;
        }
        board.country = *country;
    }
    // Only the exact texts 0 and 1 are taken; "true" is refused. Stored payloads are left out
    // unless asked for.
    const std::string data = request.Query("data").value_or("0");
    if (data != "0" && data != "1") {
        error = "data is 0 or 1";
        return std::nullopt;
    }
    board.withData = data == "1";
    return board;
}

// {"level_name", "level_version", "entries": [...]}, written as text so the
// ghosts go out as they were stored.
std::string AnswerText(ApiContext& context, const BoardRequest& board, const ConsoleRecord& console) {
    // Invalid UTF-8 is replaced in the output; the default handler of dump would throw on it.
    std::string text =
        nlohmann::json{{"level_name", board.board.levelName}, {"level_version", board.board.levelVersion}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Takes off the closing brace so that the entries can be added as a further member:
    // {"level_name":"A","level_version":"1"} goes on as ,"entries":[ and the return below closes
    // both. With no rows the list is [].
    text.pop_back();
    text += ",\"entries\":[";
    bool first = true;
    for (const BoardRow& row : BoardReader(context.storage.Db()).Read(board, console.id)) {
        text += first ? "" : ",";
        text += EntryJson::Text(row, board.board, console.id, context.countryNames);
        first = false;
    }
    return text + "]}";
}

}  // namespace

void AddBoardRoutes(Router& router, ApiContext& context) {
    router.Add(
        "GET", "/v1/boards",
        ForConsole(context, &ApiContext::reads,
                   [&context](const HttpRequest& request, const RouteParams&, const ConsoleRecord& console) {
                       std::string error;
                       // The board is checked after the secret and the rate limit, so a malformed
                       // query also counts against the console's reads.
                       const std::optional<BoardRequest> board = ReadRequest(request, error);
                       if (!board) {
                           return JsonBody::BadRequest(error);
                       }
                       return HttpResponse::RawJson(200, AnswerText(context, *board, console));
                   }));
}

}  // namespace online
