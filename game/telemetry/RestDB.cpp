/*
 * Posts JSON records to a database endpoint from background threads and logs how each upload went.
 * Post builds a complete request and moves it into the thread's work, where Upload sends it. The
 * RestDB object can therefore be destroyed while its upload still runs.
 */
#include "game/telemetry/RestDB.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/telemetry/TelemetryHttp.h"

namespace game {

namespace {

constexpr std::size_t c_loggedBodyBytes = 512;

// An answer's body for the log: its start, printable characters only.
std::string Printable(const std::string& body) {
    std::string text;
    for (const char c : body.substr(0, c_loggedBodyBytes)) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative, count as
        // below 0x20 and turn into spaces, losing UTF-8 text.
        text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    }
    // A 600-byte body is logged as its first 512 bytes and "...".
    return body.size() > c_loggedBodyBytes ? text + "..." : text;
}

void Upload(const TelemetryRequest& request) {
    const TelemetryAnswer answer = SendTelemetryRequest(request);
    // Without an answer there is no status or body to log, only the transport's error.
    if (!answer.Answered()) {
        engine::Log::Warning("[StatsDB] " + request.url + ": no answer (" + answer.error + ")");
        return;
    }
    engine::Log::Info("[StatsDB] " + answer.statusText);
    if (answer.status >= 400) {
        engine::Log::Error("[StatsDB] " + Printable(answer.body));
    }
}

}  // namespace

RestDB::RestDB(std::string url, std::string dbaseKey, RestDBOptions options)
    : _dbaseUrl(std::move(url)), _key(std::move(dbaseKey)), _options(std::move(options)) {
    _threads = _options.threads ? _options.threads : std::make_shared<PostThreads>(c_threadName);
}

RestDB::RestDB(std::string url, std::string dbaseKey, const std::string& dbCertData, RestDBOptions options)
    : RestDB(std::move(url), std::move(dbaseKey), std::move(options)) {
    std::string problem;
    _certificate = CertificatePin::FromCertificate(dbCertData, problem);
    if (!_certificate) {
        // Remembered apart from the empty _certificate, which by itself means that no pin was
        // asked for. Post would otherwise send the key and the record over an unpinned connection.
        _certificateRefused = true;
        engine::Log::Error("[StatsDB] the pinned certificate is " + problem + "; nothing is posted");
    }
}

bool RestDB::Post(std::string json) {
    if (_certificateRefused) {
        return false;
    }
    TelemetryRequest request;
    request.url = _dbaseUrl;
    request.headers = {{"Accept", "application/json"},
                       {"Content-Type", "application/json"},
                       {"cache-control", "no-cache"},
                       {"x-apikey", _key}};
    request.body = std::move(json);
    request.connectTimeoutMs = _options.connectTimeoutMs;
    request.timeoutMs = _options.timeoutMs;
    request.pin = _certificate;
    // Start does not wait, so true means the upload began, not that the database took the record.
    if (!_threads->Start([request = std::move(request)] { Upload(request); })) {
        engine::Log::Warning("[StatsDB] record dropped: " + std::to_string(_threads->MaxInFlight()) +
                             " uploads are still on their way");
        return false;
    }
    return true;
}

bool RestDB::Post(const IJSONable& record) {
    return Post(record.ToJson());
}

}  // namespace game
