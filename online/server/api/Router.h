#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/server/http/HttpRequest.h"
#include "online/server/http/HttpResponse.h"

namespace online {

using RouteParams = std::map<std::string, std::string>;

// The non-empty parts of the text between the separators ("/a//b" → a, b).
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator);

// Paths to handlers: "/v1/accounts/{uid}/friends" matches each segment, and a
// "{name}" segment takes any one segment as a parameter. An unknown path is a
// 404, a known path with another method a 405 naming the allowed ones.
class Router {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&, const RouteParams&)>;

    void Add(std::string method, const std::string& pattern, Handler handler);
    HttpResponse Dispatch(const HttpRequest& request) const;

  private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Handler handler;
    };
    static bool Match(const Route& route, const std::vector<std::string>& segments, RouteParams& params);

    std::vector<Route> _routes;
};

}  // namespace online
