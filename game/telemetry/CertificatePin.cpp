/*
 * Pins a TLS connection to one certificate by comparing SHA-256 digests. FromCertificate computes
 * the expected digest, InstallOnSslContext registers the check, and OpenSSL then calls
 * VerifyPinned during the handshake with the pin as its argument.
 */
#include "game/telemetry/CertificatePin.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <curl/curl.h>

#include <memory>

namespace game {

namespace {

struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

bool DigestOf(X509* certificate, CertificatePin::Digest& digest) {
    unsigned int length = 0;
    // The length must fill the whole array, so a digest of another size counts as a failure.
    return X509_digest(certificate, EVP_sha256(), digest.data(), &length) == 1 && length == digest.size();
}

// Replaces the chain check of the connection: the server's own certificate must be the pinned one.
int VerifyPinned(X509_STORE_CTX* store, void* argument) {
    const auto* pin = static_cast<const CertificatePin*>(argument);
    X509* shown = X509_STORE_CTX_get0_cert(store);
    CertificatePin::Digest digest{};
    if (shown != nullptr && DigestOf(shown, digest) && digest == pin->Sha256()) {
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // Returning 0 ends the handshake when peer verification is on, and the error code set here is
    // the reason OpenSSL reports.
    X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
    return 0;
}

}  // namespace

std::optional<CertificatePin> CertificatePin::FromCertificate(std::string_view bytes, std::string& problem) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    std::unique_ptr<X509, X509Free> certificate;
    if (bio) {
        certificate.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    }
    if (!certificate) {
        // d2i_X509 advances the pointer it is given, so it gets a local one. This attempt runs
        // only when the bytes did not parse as PEM.
        const auto* der = reinterpret_cast<const unsigned char*>(bytes.data());
        certificate.reset(d2i_X509(nullptr, &der, static_cast<long>(bytes.size())));
    }
    CertificatePin pin;
    if (!certificate || !DigestOf(certificate.get(), pin._digest)) {
        problem = "not a certificate (PEM or DER)";
        return std::nullopt;
    }
    return pin;
}

int CertificatePin::InstallOnSslContext(void* /*curl*/, void* sslContext, void* pin) {
    // OpenSSL keeps only the bare pointer, so the CertificatePin must stay alive and in place as
    // long as the context may run handshakes.
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), &VerifyPinned, pin);
    return CURLE_OK;
}

}  // namespace game
