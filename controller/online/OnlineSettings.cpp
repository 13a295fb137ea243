/*
 * Checks a typed service address with libcurl's URL parser and returns it without trailing
 * slashes, or none with the reason in problem.
 */
#include "controller/online/OnlineSettings.h"

#include <curl/curl.h>

#include <memory>

namespace controller {
namespace {

struct UrlHandle {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed URL; none when it is not there.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return std::nullopt;
    }
    // Copied before curl_free, as the text belongs to libcurl.
    std::string value = text;
    curl_free(text);
    return value;
}

}  // namespace

std::optional<std::string> OnlineSettings::CheckUrl(const std::string& url, std::string& problem) {
    const std::string wanted = "the online service's address must be an http:// or https:// URL";
    std::unique_ptr<CURLU, UrlHandle> parsed(curl_url());
    // Without flags libcurl guesses no scheme, so "scores.example.org" alone is turned down here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = wanted + " (\"" + url + "\" is not one)";
        return std::nullopt;
    }
    const std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
    // Schemes that parse but are not for the web, such as ftp, end here.
    if (!scheme || (*scheme != "http" && *scheme != "https")) {
        problem = wanted;
        return std::nullopt;
    }
    if (!Part(parsed.get(), CURLUPART_HOST)) {
        problem = wanted + " with a host";
        return std::nullopt;
    }
    if (Part(parsed.get(), CURLUPART_USER) || Part(parsed.get(), CURLUPART_QUERY) ||
        Part(parsed.get(), CURLUPART_FRAGMENT)) {
        problem = "the online service's address takes no user name, query or fragment";
        return std::nullopt;
    }
    std::string normal = url;
    while (!normal.empty() && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace controller
