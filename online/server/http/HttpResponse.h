#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace online {

// A JSON answer. Errors carry {"error": {"code": "...", "message": "..."}}: a code
// the client can branch on and a sentence for people.
struct HttpResponse {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the answer as JSON text already, sent instead of `body` (stored
    // payloads pass through without being parsed and written again).
    std::optional<std::string> rawJson;

    static HttpResponse Json(int status, nlohmann::json body) {
        HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
    static HttpResponse RawJson(int status, std::string text) {
        HttpResponse response;
        response.status = status;
        response.rawJson = std::move(text);
        return response;
    }
    static HttpResponse Error(int status, std::string code, std::string message) {
        return Json(status, {{"error", {{"code", std::move(code)}, {"message", std::move(message)}}}});
    }
    bool IsError() const { return status >= 400; }
    std::string ErrorCode() const {
        return IsError() && body.contains("error") ? body["error"].value("code", std::string())
                                                   : std::string();
    }
};

}  // namespace online
