/*
 * Checks the client's https behaviour against a TLS server run in the test itself, with a
 * certificate made on the spot and signed by its own key. One test leaves the client without trust
 * in that certificate and expects a failure with no body; the other writes it to a PEM file, has
 * the client trust it and then looks at redirects. The server listens on a second thread while the
 * test polls the client on its own, so each test collects its replies, stops the server, joins the
 * thread and only then asserts.
 */
#include <gtest/gtest.h>
#include "fakes/Httplib.h"
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "fakes/LoopbackServer.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

namespace {

// A certificate for 127.0.0.1 that no authority signed: what an impostor on the network offers.
struct SelfSigned {
    // Both objects belong to this struct and exist before the constructor body fills in the
    // certificate.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from the moment it is made, for 3600 seconds.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-issued. The name
        // is copied, so the subject has to be complete by now.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients look for an address in the alternative names. Without this entry, the test that
        // trusts the certificate could fail on the name.
        if (X509_EXTENSION* alt = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, alt, -1);
            // The certificate took a copy of the extension, so this one is still ours to free.
            X509_EXTENSION_free(alt);
        }
        // Signing comes last because the signature covers the fields set above; a later change
        // would invalidate it.
        X509_sign(cert, key, EVP_sha256());
    }
    // Writes the certificate as a PEM file, for a client that is told to trust it.
    bool writePem(const std::filesystem::path& file) const {
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out) return false;
        bool ok = PEM_write_X509(out, cert) == 1;
        // The file is closed even when writing failed, and a failed close counts too, since
        // buffered data may reach the disk only then.
        return std::fclose(out) == 0 && ok;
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
    // Binding on this thread makes the port known before the URL is built.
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
    // Stop and join come before the first ASSERT after the thread starts: an early return with the
    // thread still joinable would end the whole process.
    server.stop();
    serving.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 0);
    EXPECT_NE(got->body, "secret");
    // Status 0 alone would also fit a refused connection, so the text has to name the certificate.
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
}

// Polls until the reply is in.
HttpResponse await(HttpClient& client, const HttpRequest& r) {
    std::optional<HttpResponse> got;
    client.send(r, [&](const HttpResponse& reply) { got = reply; });
    for (int frame = 0; !got && frame < 1000; ++frame) {
        client.wait(10);
        client.poll();
    }
    // A missing reply becomes status 0 with this text, so the caller's checks fail readably.
    return got.value_or(HttpResponse{0, {}, "no reply"});
}

// A GET follows a redirect only on its own scheme, host and port: https never falls back to
// http. A POST follows none: re-sent, its body would go elsewhere (or, as a GET, be lost).
TEST(TlsVerifyTest, RedirectsStayOnTheSchemeAndHostAndNeverCarryABody) {
    zumora::fakes::LoopbackServer plain;
    plain.addStandardRoutes();
    plain.start();

    SelfSigned identity;
    // The process id keeps test processes running side by side off each other's file.
    const auto pem = std::filesystem::temp_directory_path() / ("zumora-trust-" + std::to_string(::getpid()) + ".pem");
    ASSERT_TRUE(identity.writePem(pem));
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    std::string secureBody;
    server.Get("/ok", [&](const httplib::Request&, httplib::Response& res) { res.set_content("kept", "text/plain"); });
    server.Post("/ok", [&](const httplib::Request& req, httplib::Response& res) {
        secureBody = req.body;
        res.set_content("kept", "text/plain");
    });
    auto toPlain = [&](const httplib::Request&, httplib::Response& res) {
        // 307 and 308 tell a client to repeat the same method and body at the new place, so a
        // client that followed one for a POST would really re-send the fields.
        res.status = 307;
        res.set_header("Location", plain.url("/ok"));
    };
    auto toSecure = [](const httplib::Request&, httplib::Response& res) {
        res.status = 308;
        // A relative target keeps scheme, host and port, unlike the absolute http address above.
        res.set_header("Location", "/ok");
    };
    server.Get("/to-plain", toPlain);
    server.Post("/to-plain", toPlain);
    server.Get("/to-secure", toSecure);
    server.Post("/to-secure", toSecure);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    HttpClient client;
    // Set before the first request, which would otherwise fail on the certificate and say nothing
    // about redirects.
    client.setTrustedCertificates(pem.string());
    HttpRequest r;
    r.timeoutMs = 5000;
    const std::string base = "https://127.0.0.1:" + std::to_string(port);

    // One request object serves all four calls: the two GETs run first, because the method and
    // fields set afterwards stay on it.
    r.url = base + "/to-secure";
    HttpResponse followed = await(client, r);
    r.url = base + "/to-plain";
    HttpResponse refused = await(client, r);
    r.method = "POST";
    r.fields = {{"data_arr", "[{\"data\":1}]"}};
    r.url = base + "/to-secure";
    HttpResponse posted = await(client, r);
    r.url = base + "/to-plain";
    HttpResponse postedToPlain = await(client, r);
    server.stop();
    serving.join();
    std::filesystem::remove(pem);

    EXPECT_EQ(followed.status, 200) << followed.error;
    EXPECT_EQ(followed.body, "kept");
    EXPECT_EQ(refused.status, 0);
    // The wording separates a refused redirect from other failures with status 0.
    EXPECT_NE(refused.error.find("another host or scheme"), std::string::npos) << refused.error;
    EXPECT_EQ(posted.status, 308);
    EXPECT_FALSE(posted.ok());
    EXPECT_EQ(postedToPlain.status, 307);
    // Only the POST handler on /ok fills this string. The server thread has been joined, so
    // reading it here does not race.
    EXPECT_TRUE(secureBody.empty()) << "the POST was re-sent";
    EXPECT_TRUE(plain.seen().empty()) << "a request went out in clear";
}

}  // namespace
