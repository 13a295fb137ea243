/*
 * Builds a key and a certificate in memory with OpenSSL, signs the certificate with that same key
 * and hands both back as PEM strings, so no files are needed. The steps depend on their order: the
 * fields and the extension are filled in first, then the signature is made over them, then both
 * objects are written out. A missing key or certificate object, a failed signature or a failed PEM
 * write throws.
 */
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

// A self-signed server certificate made at test time (EC P-256, valid for a day,
// for localhost and 127.0.0.1), as PEM texts.
struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    static TestCertificate Make(const std::string& commonName = "localhost") {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
        if (!key || !cert) {
            throw std::runtime_error("OpenSSL could not make a key");
        }
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert.get(), 2);
        // Certificates made in one process get different serial numbers: 1, 2, 3 and so on.
        static long serial = 1;
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
        // Starting a minute in the past makes the certificate valid at the moment it is first
        // used.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
        // Issuer and subject being equal is what makes it self-signed.
        X509_set_issuer_name(cert.get(), name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
        if (X509_EXTENSION* names =
                X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1")) {
            X509_add_ext(cert.get(), names, -1);
            // X509_add_ext stores a copy, so this one still has to be freed.
            X509_EXTENSION_free(names);
        }
        // Signing comes after the last change, because the signature covers all the fields above.
        if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
            throw std::runtime_error("OpenSSL could not sign the certificate");
        }
        TestCertificate made;
        made.certificatePem = Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
        // The null cipher writes the key unencrypted, so it loads without a password.
        made.privateKeyPem = Pem([&](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        return made;
    }

  private:
    template <class Write>
    static std::string Pem(Write write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        if (!bio || write(bio.get()) != 1) {
            throw std::runtime_error("OpenSSL could not write PEM");
        }
        char* data = nullptr;
        // `data` points into the BIO's own memory, so the text is copied out before the BIO is
        // freed.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    }
};

}  // namespace testsupport
