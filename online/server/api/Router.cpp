/*
 * Splits paths into segments and hands a request to the first route, in order of registration,
 * whose segments and method both fit. Patterns and request paths go through the same splitter, so
 * leading, trailing and doubled slashes make no difference.
 */
#include "online/server/api/Router.h"

namespace online {
namespace {

std::vector<std::string> Segments(const std::string& path) {
    return SplitNonEmpty(path, '/');
}

}  // namespace

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, find gives npos and min cuts it to the text's size, so the
        // last part is still taken. "/a//b" gives the ends 0, 2, 3 and 5, of which 2 and 5 close a
        // non-empty part.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

void Router::Add(std::string method, const std::string& pattern, Handler handler) {
    _routes.push_back({std::move(method), Segments(pattern), std::move(handler)});
}

bool Router::Match(const Route& route, const std::vector<std::string>& segments, RouteParams& params) {
    if (route.segments.size() != segments.size()) {
        return false;
    }
    // Collected apart, so a route that fails halfway leaves the caller's params untouched.
    RouteParams found;
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string& part = route.segments[i];
        if (part.size() > 2 && part.front() == '{' && part.back() == '}') {
            found[part.substr(1, part.size() - 2)] = segments[i];
        } else if (part != segments[i]) {
            return false;
        }
    }
    params = std::move(found);
    return true;
}

HttpResponse Router::Dispatch(const HttpRequest& request) const {
    const std::vector<std::string> segments = Segments(request.path);
    std::string allowed;
    for (const Route& route : _routes) {
        RouteParams params;
        if (!Match(route, segments, params)) {
            continue;
        }
        if (route.method == request.method) {
            return route.handler(request, params);
        }
        // The search goes on, since a later route may serve the same path with the right method.
        allowed += (allowed.empty() ? "" : ", ") + route.method;
    }
    if (allowed.empty()) {
        return HttpResponse::Error(404, "not_found", "No such resource: " + request.path);
    }
    HttpResponse refused =
        HttpResponse::Error(405, "method_not_allowed", request.method + " is not served here");
    refused.headers.emplace_back("Allow", allowed);
    return refused;
}

}  // namespace online
