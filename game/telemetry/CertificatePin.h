#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A server certificate the upload trusts alone: a connection is accepted exactly
// when the certificate the server shows has the same SHA-256 hash (of its DER
// form) as this one, whoever signed it and whatever names it carries.
class CertificatePin {
  public:
    using Digest = std::array<unsigned char, 32>;

    // From the certificate's bytes, PEM or DER; none, with the reason, when they
    // hold no certificate.
    static std::optional<CertificatePin> FromCertificate(std::string_view bytes, std::string& problem);

    const Digest& Sha256() const { return _digest; }
    // For libcurl's CURLOPT_SSL_CTX_FUNCTION (OpenSSL): puts the check on the
    // connection's SSL_CTX; `pin` is the CertificatePin.
    static int InstallOnSslContext(void* curl, void* sslContext, void* pin);

  private:
    Digest _digest{};
};

}  // namespace game
