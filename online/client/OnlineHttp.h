#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace online {

// A reply of the online service: the status (0 when no answer came, with the
// reason in `error`), the body and the headers (names in lower case).
struct HttpReply {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
    std::string error;

    // The body as JSON (discarded when it is not JSON).
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
    std::string ErrorCode() const;
};

// A blocking client of the service over libcurl, one connection kept alive
// between requests (one thread at a time). It sends the console's secret as a
// bearer token and JSON bodies; timeouts bound every request.
class OnlineHttp {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    explicit OnlineHttp(std::string baseUrl, long timeoutMs = 10000);
    ~OnlineHttp();
    OnlineHttp(const OnlineHttp&) = delete;
    OnlineHttp& operator=(const OnlineHttp&) = delete;

    void SetSecret(std::string secret) { _secret = std::move(secret); }

    HttpReply Get(const std::string& path, const Headers& headers = {}) {
        return Send("GET", path, "", headers);
    }
    HttpReply Post(const std::string& path, const nlohmann::json& body, const Headers& headers = {}) {
        return Send("POST", path, body.dump(), headers);
    }
    HttpReply Put(const std::string& path, const nlohmann::json& body, const Headers& headers = {}) {
        return Send("PUT", path, body.dump(), headers);
    }
    HttpReply Delete(const std::string& path) { return Send("DELETE", path, "", {}); }
    // Any method with a raw body (JSON content type unless the headers say otherwise).
    HttpReply Send(const std::string& method, const std::string& path, const std::string& body,
                   const Headers& headers);

    // Percent-encodes a query value ("Pinewood Run" → "Pinewood%20Run").
    static std::string Escape(const std::string& text);

  private:
    std::string _baseUrl;
    long _timeoutMs;
    std::string _secret;
    void* _curl;
};

}  // namespace online
