/*
 * Answers the requests about a console's accounts and their friendships. Handlers registered
 * through ForAccount pass the console check and the rate limit of ForConsole, then look up the
 * account named in the path, so their code starts with a record the asking console owns. Saving
 * goes through ForConsole alone, because its account may not exist yet. A step that fails fills a
 * refusal or returns an error answer at once, before the store is changed.
 */
#include "online/server/api/JsonBody.h"
#include "online/server/api/Routes.h"
#include "online/server/security/Secrets.h"
#include "online/server/validation/FieldRules.h"

namespace online {
namespace {

// The uid goes out only when the account belongs to the viewing console. A friend on another
// console is thus shown by player id, nickname and country, and its uid stays private.
nlohmann::json AccountJson(const AccountRecord& account, const ConsoleRecord& viewer) {
    nlohmann::json json{
        {"player_id", account.playerId}, {"nickname", account.nickname}, {"country", account.country}};
    if (account.consoleId == viewer.id) {
        json["uid"] = account.uid;
    }
    return json;
}

HttpResponse UnknownAccount(const std::string& uid) {
    return HttpResponse::Error(404, "unknown_account", "This console has no account " + uid + ".");
}

// The console's account named in the path, or the answer to give instead.
std::optional<AccountRecord> PathAccount(ApiContext& context, const RouteParams& params,
                                         const ConsoleRecord& console, HttpResponse& refusal) {
    const std::string& uid = params.at("uid");
    if (std::optional<std::string> problem = FieldRules::Uid(uid)) {
        refusal = JsonBody::BadRequest(*problem);
        return std::nullopt;
    }
    // Looked up by console and uid together, so a uid that exists only on another console gets the
    // same 404 as one that exists nowhere.
    std::optional<AccountRecord> account = context.storage.accounts.Find(console.id, uid);
    if (!account) {
        refusal = UnknownAccount(uid);
    }
    return account;
}

// Creates the account or updates it: the body is read, the fields are checked and only then is the
// store called, so a refused request changes nothing.
HttpResponse SaveAccount(ApiContext& context, const HttpRequest& request, const RouteParams& params,
                         const ConsoleRecord& console) {
    const std::string& uid = params.at("uid");
    HttpResponse refusal;
    const std::optional<nlohmann::json> body = JsonBody::Object(request, refusal);
    if (!body) {
        return refusal;
    }
    const std::optional<std::string> nickname = JsonBody::Text(*body, "nickname", refusal);
    // Country is read only when the nickname was good. That keeps the nickname's refusal from
    // being overwritten, and the one test of country below covers both members.
    const std::optional<std::string> country =
        nickname ? JsonBody::Text(*body, "country", refusal) : std::nullopt;
    if (!country) {
        return refusal;
    }
    // All three checks run while the list is built; the loop then reports the first problem in the
    // order uid, nickname, country.
    for (const std::optional<std::string>& problem :
         {FieldRules::Uid(uid), FieldRules::Nickname(*nickname), FieldRules::Country(*country)}) {
        if (problem) {
            return JsonBody::BadRequest(*problem);
        }
    }
    AccountRecord account;
    // The last two arguments are a freshly drawn player id and the record that the answer is built
    // from. When the console is full that record is not used.
    const AccountStore::Saved saved = context.storage.accounts.Save(console.id, uid, *nickname, *country,
                                                                    "P" + Secrets::RandomHex(8), account);
    if (saved == AccountStore::Saved::ConsoleFull) {
        return HttpResponse::Error(403, "too_many_accounts",
                                   "A console keeps at most " +
                                       std::to_string(AccountStore::c_maxAccountsPerConsole) + " accounts.");
    }
    // 201 tells the client that the account is new, 200 that it was there before.
    return HttpResponse::Json(saved == AccountStore::Saved::Created ? 201 : 200,
                              AccountJson(account, console));
}

// A handler for requests about the console's account named in the path.
template <class Work>
auto ForAccount(ApiContext& context, RateLimits ApiContext::*limits, Work work) {
    // The work runs last, after the secret, the rate limit and the account lookup have passed, so
    // a request for an unknown account still uses up a share of the limit. The work is copied into
    // the handler, which outlives this call; the context is held by reference and must outlive the
    // router.
    return ForConsole(context, limits,
                      [&context, work](const HttpRequest& request, const RouteParams& params,
                                       const ConsoleRecord& console) -> HttpResponse {
                          HttpResponse refusal;
                          const std::optional<AccountRecord> account =
                              PathAccount(context, params, console, refusal);
                          return account ? work(request, params, console, *account) : refusal;
                      });
}

// Finds the friend by one of two names and then links the two accounts. When the body holds both
// members, uid wins and player_id is not looked at.
HttpResponse AddFriend(ApiContext& context, const HttpRequest& request, const ConsoleRecord& console,
                       const AccountRecord& account) {
    HttpResponse refusal;
    const std::optional<nlohmann::json> body = JsonBody::Object(request, refusal);
    if (!body) {
        return refusal;
    }
    std::optional<AccountRecord> other;
    if (body->contains("uid")) {
        const std::optional<std::string> uid = JsonBody::Text(*body, "uid", refusal);
        if (!uid) {
            return refusal;
        }
        if (std::optional<std::string> problem = FieldRules::Uid(*uid)) {
            return JsonBody::BadRequest(*problem);
        }
        // A uid is searched among this console's accounts only, whereas a player id below is
        // looked up without a console and so can reach players elsewhere.
        other = context.storage.accounts.Find(console.id, *uid);
    } else if (body->contains("player_id")) {
        const std::optional<std::string> playerId = JsonBody::Text(*body, "player_id", refusal);
        if (!playerId) {
            return refusal;
        }
        if (!FieldRules::IsPlayerId(*playerId)) {
            return JsonBody::BadRequest("a player id is \"P\" and 16 hex digits");
        }
        other = context.storage.accounts.FindByPlayerId(*playerId);
    } else {
        return JsonBody::BadRequest("name the friend by \"uid\" (this console's) or \"player_id\"");
    }
    // Serves both lookups above: a well-formed name that matches nobody ends here.
    if (!other) {
        return HttpResponse::Error(404, "unknown_player", "No such player.");
    }
    // The store decides the outcome. A repeated request gets 200 with the same body as the first
    // one's 201, so a client may send it again after a lost answer.
    switch (context.storage.accounts.AddFriendship(account.id, other->id)) {
        case AccountStore::Befriended::Self:
            return JsonBody::BadRequest("a player cannot befriend themselves");
        case AccountStore::Befriended::TooManyFriends:
            return HttpResponse::Error(403, "too_many_friends",
                                       "A player keeps at most " +
                                           std::to_string(AccountStore::c_maxFriendsPerAccount) +
                                           " friends.");
        case AccountStore::Befriended::AlreadyFriends:
            return HttpResponse::Json(200, {{"friend", AccountJson(*other, console)}});
        case AccountStore::Befriended::Added:
            break;
    }
    return HttpResponse::Json(201, {{"friend", AccountJson(*other, console)}});
}

}  // namespace

void AddAccountRoutes(Router& router, ApiContext& context) {
    // Uses ForConsole, since ForAccount would answer 404 for an account that is about to be
    // created.
    router.Add("PUT", "/v1/accounts/{uid}",
               ForConsole(context, &ApiContext::writes,
                          [&context](const HttpRequest& request, const RouteParams& params,
                                     const ConsoleRecord& console) {
                              return SaveAccount(context, request, params, console);
                          }));
    router.Add("GET", "/v1/accounts/{uid}",
               ForAccount(context, &ApiContext::reads,
                          [](const HttpRequest&, const RouteParams&, const ConsoleRecord& console,
                             const AccountRecord& account) {
                              return HttpResponse::Json(200, AccountJson(account, console));
                          }));
    router.Add(
        "GET", "/v1/accounts/{uid}/friends",
        ForAccount(context, &ApiContext::reads,
                   [&context](const HttpRequest&, const RouteParams&, const ConsoleRecord& console,
                              const AccountRecord& account) {
                       // Starts as an explicit array so that a player without friends gets [] and
                       // not null.
                       nlohmann::json friends = nlohmann::json::array();
                       for (const AccountRecord& other : context.storage.accounts.Friends(account.id)) {
                           friends.push_back(AccountJson(other, console));
                       }
                       return HttpResponse::Json(200, {{"friends", std::move(friends)}});
                   }));
    router.Add("POST", "/v1/accounts/{uid}/friends",
               ForAccount(context, &ApiContext::writes,
                          [&context](const HttpRequest& request, const RouteParams&,
                                     const ConsoleRecord& console, const AccountRecord& account) {
                              return AddFriend(context, request, console, account);
                          }));
    router.Add(
        "DELETE", "/v1/accounts/{uid}/friends/{player_id}",
        ForAccount(context, &ApiContext::writes,
                   [&context](const HttpRequest&, const RouteParams& params, const ConsoleRecord&,
                              const AccountRecord& account) {
                       const std::string& playerId = params.at("player_id");
                       // A malformed player id is not looked up; it ends in the same 404 as an
                       // unknown player or one who is not a friend.
                       const std::optional<AccountRecord> other =
                           FieldRules::IsPlayerId(playerId)
                               ? context.storage.accounts.FindByPlayerId(playerId)
                               : std::nullopt;
                       if (!other || !context.storage.accounts.RemoveFriendship(account.id, other->id)) {
                           return HttpResponse::Error(404, "not_friends", "These players are not friends.");
                       }
                       return HttpResponse::Json(200, {{"removed", true}});
                   }));
}

}  // namespace online
