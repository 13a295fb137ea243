/*
 * Sends one blocking HTTP request at a time through a libcurl handle that lives as long as the
 * client. Send builds the headers, sets every option afresh and performs the request, while the
 * two collecting callbacks fill the reply's body and headers. Transport failures come back as
 * status 0 with an error text; an HTTP error status is an ordinary reply, whose code ErrorCode
 * reads from the JSON body.
 */
#include "online/client/OnlineHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace online {
namespace {

// May be called several times for one reply, so it appends. Returning fewer bytes than were given
// would make libcurl abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Gets one header line per call: "Content-Type: text/html" is stored as "content-type" with the
// value "text/html". Lines without a colon, such as the status line and the closing blank one, are
// passed over, and a repeated name keeps its last value.
size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) {
            value.pop_back();
        }
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

}  // namespace

std::string HttpReply::ErrorCode() const {
    const nlohmann::json json = Json();
    if (json.is_object() && json.contains("error") && json["error"].is_object()) {
        return json["error"].value("code", std::string());
    }
    return {};
}

OnlineHttp::OnlineHttp(std::string baseUrl, long timeoutMs)
    : _baseUrl(std::move(baseUrl)), _timeoutMs(timeoutMs) {
    static std::once_flag initialised;
    // The global set-up must run once per process, before the first handle is made, however many
    // clients there are.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _curl = curl_easy_init();
}

OnlineHttp::~OnlineHttp() {
    curl_easy_cleanup(static_cast<CURL*>(_curl));
}

std::string OnlineHttp::Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped != nullptr ? escaped : "";
    // The string belongs to libcurl, so it is copied first and then released with libcurl's own
    // function.
    curl_free(escaped);
    return result;
}

HttpReply OnlineHttp::Send(const std::string& method, const std::string& path, const std::string& body,
                           const Headers& headers) {
    CURL* curl = static_cast<CURL*>(_curl);
    HttpReply reply;
    const std::string url = _baseUrl + path;
    curl_slist* list = nullptr;
    bool typed = false;
    for (const auto& [name, value] : headers) {
        list = curl_slist_append(list, (name + ": " + value).c_str());
        typed = typed || name == "Content-Type";
    }
    if (!typed) {
        list = curl_slist_append(list, "Content-Type: application/json");
    }
    if (!_secret.empty()) {
        list = curl_slist_append(list, ("Authorization: Bearer " + _secret).c_str());
    }
    // An empty value removes the header, so larger bodies aren't held back waiting for a "100
    // Continue".
    list = curl_slist_append(list, "Expect:");
    // Clears the options of the previous request but keeps the open connection for reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, _timeoutMs);
    // Connecting gets at most 3 seconds of the total: a 10000 ms timeout gives 3000, a 2000 ms one
    // gives 2000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(_timeoutMs, 3000L));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only the service's own schemes, certificates always checked, no redirects
    // (the address comes from a person's settings; a bearer token goes with it).
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (!body.empty() || method != "DELETE") {
        // libcurl keeps only the pointer, so body must live until the request is done. The verb
        // stays the one set by CURLOPT_CUSTOMREQUEST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    // The list is only referenced by the handle, so it can't be freed before the request ends.
    curl_slist_free_all(list);
    if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
        reply.status = 0;
        return reply;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace online
