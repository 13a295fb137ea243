#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/telemetry/CertificatePin.h"
#include "game/telemetry/IJSONable.h"
#include "game/telemetry/PostThreads.h"

namespace game {

// How long an upload may take, and the threads it runs on (shared by every client
// of one game, so the bound on uploads in flight holds for all of them; none: the
// client makes its own).
struct RestDBOptions {
    long connectTimeoutMs = 3000;
    long timeoutMs = 10000;
    std::shared_ptr<PostThreads> threads;
};

// The telemetry database's collection endpoint: Post sends a JSON text to it with
// the database's API key, on a "DBasePoster" thread of its own at the lowest
// priority, and returns at once. The answer's status is logged ("[StatsDB] 201
// Created"), an error answer's body too; nothing is retried. The key is never
// logged.
class RestDB {
  public:
    static constexpr const char* c_threadName = "DBasePoster";

    RestDB(std::string url, std::string dbaseKey, RestDBOptions options = {});
    // With the server certificate to pin (PEM or DER bytes): only that certificate is
    // accepted. Bytes that hold no certificate are logged, and nothing is posted.
    RestDB(std::string url, std::string dbaseKey, const std::string& dbCertData, RestDBOptions options = {});

    // False when the upload did not start: too many in flight (logged) or a bad
    // pinned certificate.
    bool Post(std::string json);
    bool Post(const IJSONable& record);

    const std::string& DbaseUrl() const { return _dbaseUrl; }
    PostThreads& Threads() const { return *_threads; }

  private:
    std::string _dbaseUrl;
    std::string _key;
    std::optional<CertificatePin> _certificate;
    bool _certificateRefused = false;
    RestDBOptions _options;
    std::shared_ptr<PostThreads> _threads;
};

}  // namespace game
