/*
 * Drives HttpClient against servers on the loopback address and checks what a request reports
 * after success, failure or an answer that is too large. The exchange happens on another thread,
 * but a request becomes done and its callback runs only inside Pump, on the thread that calls it.
 * The tests therefore wait with WaitForResult or PumpUntilDone before they read a result. Error
 * texts are also checked for configured values they must not reveal.
 */
#include "platform/HttpClient.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/LoopbackHttp.hpp"
#include "ranking/RankingServer.hpp"

namespace platform_test {
namespace {

using platform::HttpClient;
using platform::HttpClientSettings;
using platform::HttpRequest;

// A ranking-table-like server on an ephemeral local port: GET reads the object, PATCH merges members.
class LocalServer {
public:
    // The handlers run on the server's threads while the test seeds and reads from its own, so
    // table_ and last_ are guarded by mutex_.
    LocalServer() {
        server_.Get("/api/.json", [this](const httplib::Request& request, httplib::Response& response) {
            // Record locks mutex_ itself, so it has to come before the lock below; std::mutex is
            // not recursive and the handler would deadlock.
            Record(request);
            std::lock_guard<std::mutex> lock(mutex_);
            response.set_content(table_.dump(), "application/json");
        });
        server_.Patch("/api/.json", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            // Text that is not JSON parses to a discarded value, so it is refused here too and the
            // table stays as it was.
            if (!body.is_object()) {
                response.status = 400;
                return;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            // Members that exist are overwritten and the others are added: {fffff: 90} patched
            // with {ab12c: 57} then holds both.
            table_.update(body);
            response.set_content(body.dump(), "application/json");
        });
        // Binding before the thread starts means port_ is settled before any caller can ask for
        // url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Returns only once the server is running, so neither a first request nor the destructor's
        // stop() races with its start.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Makes listen_after_bind return; without it the join would wait for ever.
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Seed(const nlohmann::json& table) {
        std::lock_guard<std::mutex> lock(mutex_);
        table_ = table;
    }
    std::string lastHeader(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_.get_header_value(name);
    }
    std::string lastQuery(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_.get_param_value(name);
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = request;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    nlohmann::json table_ = nlohmann::json::object();
    httplib::Request last_;
};

HttpClientSettings Settings(const std::string& baseUrl) {
    HttpClientSettings settings;
    settings.baseUrl = baseUrl;
    return settings;
}

TEST(HttpClient, PatchThenGetAndResultsAppearOnlyInPump) {
    LocalServer server;
    server.Seed({{"fffff", 90}});
    // The base URL ends in a slash and the paths begin with one, so the client must join them with
    // a single slash to reach /api/.json. Other tests leave the trailing slash off.
    HttpClient client(Settings(server.url() + "/api/"));

    int callbacks = 0;
    std::thread::id callbackThread;
    const auto patch = client.Patch("/.json", {{"ab12c", 57}}, [&](const HttpRequest& done) {
        ++callbacks;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(done.ok());
    });
    ASSERT_TRUE(client.WaitForResult(std::chrono::seconds(20)));
    EXPECT_FALSE(patch->done()) << "finished on the worker, but not handed over yet";
    EXPECT_EQ(callbacks, 0);
    client.Pump();
    ASSERT_TRUE(patch->done());
    EXPECT_TRUE(patch->ok());
    EXPECT_EQ(patch->status(), 200);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(server.lastHeader("Content-Type"), "application/json");

    const auto get = client.Get("/.json");
    PumpUntilDone(client, *get);
    EXPECT_TRUE(get->ok());
    EXPECT_TRUE(get->error().empty());
    EXPECT_EQ(nlohmann::json::parse(get->body()), (nlohmann::json{{"fffff", 90}, {"ab12c", 57}}));
    // One more Pump must not run the PATCH callback a second time.
    client.Pump();
    EXPECT_EQ(callbacks, 1);
}

TEST(HttpClient, SendsConfiguredHeadersAndQueryButNeverShowsThemInErrors) {
    LocalServer server;
    HttpClientSettings settings = Settings(server.url() + "/api");
    settings.headers = {{"Authorization", "Bearer header-secret"}};
    // The client has to encode the space and the ampersand; a raw ampersand would end the value
    // after "query secret".
    settings.queryParameters = {{"auth", "query secret&more"}};
    HttpClient client(settings);
    const auto get = client.Get("/.json");
    PumpUntilDone(client, *get);
    EXPECT_TRUE(get->ok());
    EXPECT_EQ(server.lastHeader("Authorization"), "Bearer header-secret");
    EXPECT_EQ(server.lastQuery("auth"), "query secret&more");

    const auto missing = client.Get("/nothing-here");
    PumpUntilDone(client, *missing);
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->error().empty());
    // Both configured values contain the word secret, so one search covers the header and the
    // query.
    EXPECT_EQ(missing->error().find("secret"), std::string::npos);
    EXPECT_EQ(missing->error().find("127.0.0.1"), std::string::npos);
}

TEST(HttpClient, AFailedConnectionIsAnErrorNotASuccess) {
    HttpClientSettings settings = Settings("http://127.0.0.1:" + std::to_string(ClosedPort()));
    settings.queryParameters = {{"auth", "query-secret"}};
    HttpClient client(settings);
    bool called = false;
    const auto get = client.Get("/.json", [&](const HttpRequest& done) {
        called = true;
        EXPECT_FALSE(done.ok());
    });
    PumpUntilDone(client, *get);
    EXPECT_TRUE(called);
    EXPECT_FALSE(get->ok());
    // No answer arrived, so there is no HTTP status to report and it stays 0.
    EXPECT_EQ(get->status(), 0);
    EXPECT_FALSE(get->error().empty());
    EXPECT_EQ(get->error().find("secret"), std::string::npos);
}

class HttpClientAddressTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HttpClientAddressTest, AnUnusableBaseUrlFailsEveryRequestThroughPump) {
    HttpClient client(Settings(GetParam()));
    const auto get = client.Get("/.json");
    // Even an address that could be rejected at once is reported through Pump, so callers have one
    // path for all failures.
    EXPECT_FALSE(get->done());
    PumpUntilDone(client, *get);
    EXPECT_FALSE(get->ok());
    EXPECT_FALSE(get->error().empty());
    // Two of the addresses carry pw, one as a password before the host and one as a query value;
    // neither may show up in the error.
    EXPECT_EQ(get->error().find("pw"), std::string::npos);
}

TEST(HttpClient, AnAnswerOverTheLimitIsAnErrorWhetherItsLengthIsAnnouncedOrNot) {
    tools::RankingServer server({.credential = "write-secret", .oversizedBytes = 64 * 1024});
    ASSERT_TRUE(server.Start());
    std::vector<platform::RankingRow> rows;
    // Each row takes at least 11 bytes as JSON, such as "a10000":0 and a comma, so 200 rows come
    // to about 2200 bytes or more, well over the limit of 1024.
    for (int i = 0; i < 200; ++i)
        rows.push_back({"a" + std::to_string(10000 + i), i});
    server.Seed(rows);
    HttpClientSettings settings = Settings(server.url());
    settings.maxBodyBytes = 1024;
    HttpClient client(settings);

    const auto announced = client.Get("/.json");
    PumpUntilDone(client, *announced);
    EXPECT_FALSE(announced->ok());
    EXPECT_EQ(announced->error(), "The server's answer is too large");
    EXPECT_TRUE(announced->body().empty());

    server.SetHostility(tools::Hostility::Oversized);
    const auto streamed = client.Get("/.json");
    PumpUntilDone(client, *streamed);
    EXPECT_FALSE(streamed->ok());
    EXPECT_EQ(streamed->error(), "The server's answer is too large");

    // Zero switches the limit off. The server is still in its oversized mode, and its answer of
    // more than 65536 bytes now comes through.
    settings.maxBodyBytes = 0;
    HttpClient unlimited(settings);
    const auto whole = unlimited.Get("/.json");
    PumpUntilDone(unlimited, *whole);
    EXPECT_TRUE(whole->ok());
    EXPECT_GT(whole->body().size(), 64u * 1024);
}

// The addresses are, in order: empty, without a scheme, with a scheme other than HTTP, with user
// information, with a query, and without a host.
INSTANTIATE_TEST_SUITE_P(Addresses, HttpClientAddressTest,
                         ::testing::Values("", "127.0.0.1:80", "ftp://127.0.0.1", "http://user:pw@127.0.0.1",
                                           "http://127.0.0.1/?auth=pw", "http://"));

TEST(HttpClient, DestroyingWithRequestsOutstandingJoinsWithoutDeliveringThem) {
    LocalServer server;
    // Declared before the client so that it outlives it, and atomic so that a callback run on
    // another thread would still be counted properly.
    std::atomic<int> called = 0;
    {
        HttpClient client(Settings(server.url() + "/api"));
        // Nothing calls Pump, so even requests that finish before the client is destroyed stay
        // undelivered.
        for (int i = 0; i < 20; ++i)
            client.Get("/.json", [&](const HttpRequest&) { ++called; });
    }
    EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace platform_test
