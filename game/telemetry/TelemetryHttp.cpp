/*
 * Sends one HTTP request through libcurl and judges whether an address may be used for that.
 * SendTelemetryRequest fills a fresh curl handle from the request, runs it to its end, and lets
 * two callbacks write the body and the status line straight into the answer. Failures come back as
 * text in the answer or in problem. CheckTelemetryEndpoint only parses the address and opens no
 * connection, so a caller can run it long before the first request.
 */
#include "game/telemetry/TelemetryHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace game {

namespace {

// What CollectBody needs between calls: where the bytes go, how many may be kept, and whether the
// limit ended the transfer.
struct Collected {
    std::string* body;
    std::size_t limit;
    bool overflowed = false;
};

// libcurl calls this once per received block. The size is checked before appending, so the body
// never grows past the limit; an answer of exactly the limit still passes.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    auto* collected = static_cast<Collected*>(target);
    const size_t bytes = size * count;
    if (collected->body->size() + bytes > collected->limit) {
        collected->overflowed = true;
        return 0;  // ends the transfer
    }
    collected->body->append(data, bytes);
    return bytes;
}

// The status line of the final answer ("HTTP/1.1 201 Created" → "201 Created").
size_t CollectStatusLine(char* data, size_t size, size_t count, void* target) {
    // Header data from libcurl has no terminating zero, so it is copied with its length. The
    // callback runs for each header line, and a later status line replaces an earlier one, such as
    // that of an interim 100 answer.
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        std::string status =
            line.substr(line.find(' ') == std::string::npos ? line.size() : line.find(' ') + 1);
        // Strips the line end and the blank left when there is no reason phrase: "HTTP/2 201 \r\n"
        // becomes "201".
        while (!status.empty() && (status.back() == '\r' || status.back() == '\n' || status.back() == ' ')) {
            status.pop_back();
        }
        *static_cast<std::string*>(target) = status;
    }
    return size * count;
}

// Global set-up must run once before handles are made; threads that arrive during the first call
// wait here until it has finished.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part of a parsed address; empty when it has none.
std::string Part(CURLU* url, CURLUPart part) {
    // libcurl allocates the text, so it is copied and then released with curl_free. A part the
    // address lacks comes back as an error code, not as an empty text.
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) {
        return {};
    }
    std::string text = value;
    curl_free(value);
    return text;
}

bool Loopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

// Blocks the calling thread until the exchange ends or a timeout strikes. Any answer from the
// server counts as answered, a 404 or 500 too; status stays 0 only when the transfer itself
// failed.
TelemetryAnswer SendTelemetryRequest(const TelemetryRequest& request) {
    InitialiseCurl();
    TelemetryAnswer answer;
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        answer.error = "libcurl could not start a request";
        return answer;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    // A header name without a value removes that header: libcurl would otherwise announce larger
    // bodies with Expect: 100-continue and wait for the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    // libcurl keeps only the pointer to the list, so the list has to live until the transfer is
    // over.
    const std::unique_ptr<curl_slist, ListFree> headers(list);
    CURL* c = curl.get();
    Collected collected{&answer.body, request.maxAnswerBytes};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx answer is returned as it is: answered, but not succeeded.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which does not work with requests on
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    // Covers the whole exchange, connecting included: with the defaults, a connection that takes 2
    // s leaves 8 s for the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &collected);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CollectStatusLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer.statusText);
    if (request.pin) {
        // The pinned certificate is the whole check: its hash, not a chain or a name.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &CertificatePin::InstallOnSslContext);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &*request.pin);
    } else {
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // The body is not copied, so the request must stay unchanged until the transfer returns.
        // The explicit size below lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        // Stopping in CollectBody reaches us as a general write error, so the flag picks the
        // clearer message. The shift turns bytes into MiB: the default 64 << 20 gives "64 MiB".
        answer.error = collected.overflowed ? "the answer is larger than " +
                                                  std::to_string(request.maxAnswerBytes >> 20) + " MiB"
                                            : curl_easy_strerror(code);
        // The body and status text may already hold part of an answer; status 0 tells callers not
        // to use them.
        answer.status = 0;
        return answer;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    if (answer.statusText.empty()) {
        answer.statusText = std::to_string(answer.status);
    }
    return answer;
}

std::optional<std::string> CheckTelemetryEndpoint(const std::string& url, std::string& problem) {
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    // Without flags the parser demands a scheme, so "host/path" alone is refused here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "'" + url + "' is not an address (https://host/path)";
        return std::nullopt;
    }
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    const std::string host = Part(parsed.get(), CURLUPART_HOST);
    if ((scheme != "http" && scheme != "https") || host.empty()) {
        problem = "'" + url + "' is not an http or https address with a host";
        return std::nullopt;
    }
    // This message leaves the address out, since quoting it would repeat the password.
    if (!Part(parsed.get(), CURLUPART_USER).empty() || !Part(parsed.get(), CURLUPART_PASSWORD).empty()) {
        problem = "the address must not carry a user or password (the API key comes from its key file)";
        return std::nullopt;
    }
    if (!Part(parsed.get(), CURLUPART_FRAGMENT).empty()) {
        problem = "'" + url + "' has a fragment (#...)";
        return std::nullopt;
    }
    if (scheme == "http" && !Loopback(host)) {
        problem =
            "'" + url + "' is plain http to another machine: use https (the API key goes with every request)";
        return std::nullopt;
    }
    return url;
}

}  // namespace game
