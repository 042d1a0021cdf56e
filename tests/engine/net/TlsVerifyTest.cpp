#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

namespace {

// A certificate for 127.0.0.1 that no authority signed: what an impostor on the network offers.
struct SelfSigned {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(TlsVerifyTest, AnUnverifiedCertificateIsATransportFailure) {
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    HttpClient client;
    HttpRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(port) + "/ok";
    r.timeoutMs = 5000;
    std::optional<HttpResponse> got;
    client.send(r, [&](const HttpResponse& reply) { got = reply; });
    for (int frame = 0; !got && frame < 1000; ++frame) {
        client.wait(10);
        client.poll();
    }
    server.stop();
    serving.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 0);
    EXPECT_NE(got->body, "secret");
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
}

}  // namespace
