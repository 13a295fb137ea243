/*
 * Turns the bearer secret of a request into its console record, or into a 401. The header's form
 * and the secret's form are checked first, so malformed requests cost neither a hash nor a
 * database read. The hash is then looked for in memory and, failing that, in the store.
 */
#include "online/server/api/Authenticator.h"

#include "online/server/security/Secrets.h"

namespace online {
namespace {

HttpResponse Unauthorized(std::string code, std::string message) {
    HttpResponse refusal = HttpResponse::Error(401, std::move(code), std::move(message));
    refusal.headers.emplace_back("WWW-Authenticate", "Bearer realm=\"splitslope-online\"");
    return refusal;
}

}  // namespace

std::optional<ConsoleRecord> Authenticator::Authenticate(const HttpRequest& request, HttpResponse& refusal) {
    const std::optional<std::string> header = request.Header("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // A header of just "Bearer " (7 characters) counts as missing, and the scheme is matched with
    // its case.
    if (!header || header->size() <= scheme.size() || header->compare(0, scheme.size(), scheme) != 0) {
        refusal =
            Unauthorized("missing_token", "Send the console's secret as \"Authorization: Bearer <secret>\".");
        return std::nullopt;
    }
    const std::string_view secret = std::string_view(*header).substr(scheme.size());
    if (!Secrets::IsWellFormedSecret(secret)) {
        refusal = Unauthorized("invalid_token", "The console secret is not valid.");
        return std::nullopt;
    }
    const std::string hash = Secrets::Sha256Hex(secret);
    {
        // The lock ends with this block, so a slow database read does not hold up other requests.
        // The record is copied out while the lock is held.
        std::lock_guard lock(_mutex);
        if (auto it = _known.find(hash); it != _known.end()) {
            return it->second;
        }
    }
    std::optional<ConsoleRecord> console = _consoles.FindBySecretHash(hash);
    if (!console) {
        refusal =
            Unauthorized("invalid_token", "The console secret is not valid; register the console again.");
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    // A full memory is emptied whole, after which a console costs one database read again at its
    // next request.
    if (_known.size() >= c_maxRemembered) {
        _known.clear();
    }
    // Two requests may both have missed the same hash; emplace then keeps the entry that came
    // first.
    _known.emplace(hash, *console);
    return console;
}

}  // namespace online
