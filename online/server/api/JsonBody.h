#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "online/server/http/HttpRequest.h"
#include "online/server/http/HttpResponse.h"

namespace online {

// Reading a request's JSON body: every problem becomes a 400 naming the member.
class JsonBody {
  public:
    static constexpr int c_maxDepth = 16;

    // The body as a JSON value (an empty body reads as {}); none with the 400 in `refusal`.
    static std::optional<nlohmann::json> Parse(const HttpRequest& request, HttpResponse& refusal);
    static std::optional<nlohmann::json> Object(const HttpRequest& request, HttpResponse& refusal);

    // The member as text / number; none with the 400 when missing or of another type.
    static std::optional<std::string> Text(const nlohmann::json& object, const char* name,
                                           HttpResponse& refusal);
    static std::optional<double> Number(const nlohmann::json& object, const char* name,
                                        HttpResponse& refusal);

    static HttpResponse BadRequest(std::string message) {
        return HttpResponse::Error(400, "bad_request", std::move(message));
    }
};

}  // namespace online
