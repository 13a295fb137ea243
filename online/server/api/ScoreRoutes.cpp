/*
 * Takes runs from consoles and hands out the stored payload of an entry. A submission passes the
 * body's shape, the field rules, the account lookup and the run check, in that order, before it
 * reaches the storage. The board is then read back through BoardReader, so the answer shows the
 * stored state and not an echo of the request. Both routes are wrapped in ForConsole, which
 * supplies the console record; storing is registered with the writes member of the context,
 * reading with reads.
 */
#include "online/server/api/EntryJson.h"
#include "online/server/api/JsonBody.h"
#include "online/server/api/Routes.h"
#include "online/server/boards/BoardReader.h"
#include "online/server/validation/FieldRules.h"

namespace online {
namespace {

// Level name and version of a request, checked as texts; the board itself is
// checked against the configured levels where runs are stored.
std::optional<std::string> LevelProblem(const std::string& name, const std::string& version) {
    if (auto problem = FieldRules::Text("the level name", name, FieldRules::c_maxLevelName, false)) {
        return problem;
    }
    return FieldRules::Text("the level version", version, 16, false);
}

HttpResponse StoreRun(ApiContext& context, const HttpRequest& request, const ConsoleRecord& console) {
    HttpResponse refusal;
    const std::optional<nlohmann::json> body = JsonBody::Object(request, refusal);
    if (!body) {
        return refusal;
    }
    // Each field is read only when the one before it was found, so refusal keeps the answer for
    // the first bad field. A scoreText that is set therefore proves that the other four hold
    // values too.
    const std::optional<std::string> level = JsonBody::Text(*body, "level_name", refusal);
    const std::optional<std::string> version =
        level ? JsonBody::Text(*body, "level_version", refusal) : std::nullopt;
    const std::optional<std::string> uid = version ? JsonBody::Text(*body, "uid", refusal) : std::nullopt;
    const std::optional<double> score = uid ? JsonBody::Number(*body, "score", refusal) : std::nullopt;
    const std::optional<std::string> scoreText =
        score ? JsonBody::Text(*body, "score_string", refusal) : std::nullopt;
    if (!scoreText) {
        return refusal;
    }
    if (!body->contains("data")) {
        return JsonBody::BadRequest("\"data\" must hold the run's payload {\"ghostData\": ...}");
    }
    // The checks have run by the time the loop starts; the loop picks the first problem in the
    // order level, uid, score text.
    for (const std::optional<std::string>& problem :
         {LevelProblem(*level, *version), FieldRules::Uid(*uid),
          FieldRules::Text("the score text", *scoreText, FieldRules::c_maxScoreText, true)}) {
        if (problem) {
            return JsonBody::BadRequest(*problem);
        }
    }
    // The lookup is bound to the calling console, so a uid known only to another console gets the
    // same 404 as an unknown one.
    const std::optional<AccountRecord> account = context.storage.accounts.Find(console.id, *uid);
    if (!account) {
        return HttpResponse::Error(404, "unknown_account", "This console has no account " + *uid + ".");
    }
    if (std::optional<RunProblem> problem = context.runs.Check(*level, *version, *score, (*body)["data"])) {
        return HttpResponse::Error(422, problem->code, problem->message);
    }
    const BoardKey board{*level, *version};
    const StoreOutcome outcome = context.storage.scores.Store(
        ScoreSubmission{account->id, board, *score, *scoreText, (*body)["data"].dump()}, *account);

    // The confirmation carries the account's entry as the board holds it now.
    BoardRequest own;
    // top and around stay at their default 0, and total is lowered from its default 10 to 0. The
    // selection then takes no best entries and no neighbours, which leaves the account's own
    // entry.
    own.board = board;
    own.kinds = {BoardReader::c_world};
    own.playerUids = {*uid};
    own.total = 0;
    std::vector<BoardRow> rows = BoardReader(context.storage.Db()).Read(own, console.id);
    nlohmann::json entry = rows.empty()
                               ? nlohmann::json::object()
                               : EntryJson::Of(rows.front(), board, console.id, context.countryNames);
    // A run that did not improve the entry is still a success: it gets 200 with "stored" false,
    // where an improvement gets 201.
    return HttpResponse::Json(outcome.improved ? 201 : 200, {{"stored", outcome.improved}, {"entry", entry}});
}

}  // namespace

void AddScoreRoutes(Router& router, ApiContext& context) {
    // The handlers capture context by reference, so it must live as long as the router.
    router.Add(
        "POST", "/v1/scores",
        ForConsole(context, &ApiContext::writes,
                   [&context](const HttpRequest& request, const RouteParams&, const ConsoleRecord& console) {
                       return StoreRun(context, request, console);
                   }));
    router.Add("GET", "/v1/entries/{entry}/ghost",
               ForConsole(context, &ApiContext::reads,
                          [&context](const HttpRequest&, const RouteParams& params, const ConsoleRecord&) {
                              const std::string& text = params.at("entry");
                              int64_t id = 0;
                              // Eighteen digits stay below the int64_t limit of about 9.2e18, so
                              // stoll can't throw out of range. Signs, spaces and longer numbers
                              // end in the same 404 as an id that has no entry.
                              const bool number = !text.empty() && text.size() <= 18 &&
                                                  text.find_first_not_of("0123456789") == std::string::npos;
                              if (number) {
                                  id = std::stoll(text);
                              }
                              const std::optional<std::string> data =
                                  number ? context.storage.scores.DataOf(id) : std::nullopt;
                              if (!data) {
                                  return HttpResponse::Error(404, "unknown_entry", "No such entry.");
                              }
                              return HttpResponse::RawJson(200, *data);
                          }));
}

}  // namespace online
