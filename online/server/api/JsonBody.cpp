/*
 * Reads request bodies and their members for the handlers. A body passes the media type, the
 * nesting depth and the parser in that order, and the first failure fills the refusal and returns
 * none. Callers test the result and send the refusal as it stands.
 */
#include "online/server/api/JsonBody.h"

namespace online {
namespace {

// Deeply nested values are refused before they are built, so a body of brackets
// cannot exhaust the stack.
bool TooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With the limit of 16, sixteen open brackets pass and the seventeenth is refused.
            if (++depth > JsonBody::c_maxDepth) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            // Surplus closing brackets can take the depth below zero, which does no harm: the
            // parser stops at the first stray one.
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> JsonBody::Parse(const HttpRequest& request, HttpResponse& refusal) {
    if (request.body.empty()) {
        return nlohmann::json::object();
    }
    // A missing header is accepted. Searching within the value lets "application/json;
    // charset=utf-8" through.
    if (const std::optional<std::string> type = request.Header("Content-Type");
        type && type->find("application/json") == std::string::npos) {
        refusal =
            HttpResponse::Error(415, "unsupported_media_type", "Send JSON (Content-Type: application/json).");
        return std::nullopt;
    }
    if (TooDeep(request.body)) {
        refusal = BadRequest("The body nests deeper than " + std::to_string(c_maxDepth) + " levels.");
        return std::nullopt;
    }
    // The false turns exceptions off; a syntax error gives a discarded value, tested next.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
        refusal = BadRequest("The body is not valid JSON.");
        return std::nullopt;
    }
    return body;
}

std::optional<nlohmann::json> JsonBody::Object(const HttpRequest& request, HttpResponse& refusal) {
    std::optional<nlohmann::json> body = Parse(request, refusal);
    // When Parse has failed its refusal is already filled and is kept.
    if (body && !body->is_object()) {
        refusal = BadRequest("The body must be a JSON object.");
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> JsonBody::Text(const nlohmann::json& object, const char* name,
                                          HttpResponse& refusal) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) {
        refusal = BadRequest(std::string("\"") + name + "\" must be a text.");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<double> JsonBody::Number(const nlohmann::json& object, const char* name,
                                       HttpResponse& refusal) {
    // Whole numbers and fractions both pass; as a double, a whole number beyond 2^53 may be
    // rounded.
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) {
        refusal = BadRequest(std::string("\"") + name + "\" must be a number.");
        return std::nullopt;
    }
    return it->get<double>();
}

}  // namespace online
