/*
 * Runs RankingServer on a loopback socket and checks its table after reads, accepted writes,
 * refused writes and deliberately bad answers. Requests go through Send, which pumps until the
 * request is done, so one exchange is over before the next begins. What the client was told is
 * then compared with the server's own view: Rows, WriteCount and the table file.
 */
#include "ranking/RankingServer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/HttpClient.hpp"
#include "platform/LoopbackHttp.hpp"
#include "platform/TempDir.hpp"
#include "platform/TestName.hpp"

namespace platform_test {
namespace {

using platform::HttpClient;
using platform::HttpClientSettings;
using platform::HttpMethod;
using platform::RankingRow;
using tools::Hostility;
using tools::RankingServer;

constexpr const char* kCredential = "table-write-secret";

// An empty credential leaves the Authorization header out altogether, which is a different case
// from sending a wrong one.
HttpClientSettings Client(const RankingServer& server, const std::string& credential = kCredential) {
    HttpClientSettings settings;
    settings.baseUrl = server.url();
    if (!credential.empty()) settings.headers = {{"Authorization", "Bearer " + credential}};
    // Must stay below the 2500 ms delay of the slow mode in the last test, or that request would
    // get its answer in time.
    settings.readTimeoutSeconds = 2.0;
    return settings;
}

// The returned pointer keeps the request alive to the end of the caller's expression, so status()
// or body() can be read straight from the call. A timeout is recorded as a failure but does not
// end the test, because a fatal assertion leaves only the function it stands in.
std::shared_ptr<platform::HttpRequest> Send(HttpClient& client, HttpMethod method, const std::string& body,
                                            const std::string& path = "/.json") {
    auto request = client.Send(method, path, body);
    PumpUntilDone(client, *request);
    return request;
}

// A file that cannot be opened gives an empty string, so the caller's comparison fails instead of
// an exception being thrown.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RankingServer, MergesWritesInOrderAndKeepsTheTableInTheDataDir) {
    TempDir dir;
    {
        RankingServer server({.dataDir = dir.path(), .credential = kCredential});
        ASSERT_TRUE(server.Start());
        HttpClient client(Client(server));
        // A table without rows reads as JSON null, not as an empty object.
        EXPECT_EQ(Send(client, HttpMethod::Get, "")->body(), "null");
        EXPECT_EQ(Send(client, HttpMethod::Patch, R"({"bbbbb":57})")->status(), 200);
        EXPECT_EQ(Send(client, HttpMethod::Patch, R"({"aaaaa":90})")->status(), 200);
        EXPECT_EQ(Send(client, HttpMethod::Patch, R"({"bbbbb":60})")->status(), 200);
        // The overwritten bbbbb keeps its first place, so rows stand in the order of their first
        // write. The comparison is made on the text because a parsed nlohmann::json object sorts
        // its keys and would hide that order.
        EXPECT_EQ(Send(client, HttpMethod::Get, "")->body(), R"({"bbbbb":60,"aaaaa":90})");
        EXPECT_EQ(FileText(server.tablePath()), R"({"bbbbb":60,"aaaaa":90})");
    }
    // The first server is gone by now, so these rows can only come from the file in the directory.
    RankingServer restarted({.dataDir = dir.path(), .credential = kCredential});
    ASSERT_TRUE(restarted.Start());
    ASSERT_EQ(restarted.Rows().size(), 2u);
    EXPECT_EQ(restarted.Rows()[0].id, "bbbbb");
    EXPECT_EQ(restarted.Rows()[1].record, 90);
}

struct RefusedCase {
    const char* what;
    HttpMethod method;
    std::string path;
    std::string body;
    std::string credential;
    int status;
};

class RankingServerRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RankingServerRefusalTest, ChangesNothing) {
    const RefusedCase& c = GetParam();
    RankingServer server({.credential = kCredential});
    ASSERT_TRUE(server.Start());
    // Seeding is not counted as a write, so WriteCount must still be 0 after the refusal.
    server.Seed({{"aaaaa", 90}});
    HttpClient client(Client(server, c.credential));
    EXPECT_EQ(Send(client, c.method, c.body, c.path)->status(), c.status) << c.what;
    ASSERT_EQ(server.Rows().size(), 1u);
    EXPECT_EQ(server.Rows()[0].record, 90);
    EXPECT_EQ(server.WriteCount(), 0);
}

// The wrong credentials differ from the right one by the case of the last letter or by one extra
// character, so a comparison that ignores case or stops early would let them in. 2147483648 is one
// above the largest signed 32-bit number. The overlong body is valid JSON behind 8192 spaces, so
// its length alone is the reason for the 413.
INSTANTIATE_TEST_SUITE_P(
    Requests, RankingServerRefusalTest,
    ::testing::Values(
        RefusedCase{"no credential", HttpMethod::Patch, "/.json", R"({"aaaaa":1})", "", 401},
        RefusedCase{"wrong credential", HttpMethod::Patch, "/.json", R"({"aaaaa":1})", "table-write-secreT", 401},
        RefusedCase{"longer credential", HttpMethod::Patch, "/.json", R"({"aaaaa":1})", "table-write-secret!", 401},
        RefusedCase{"two members", HttpMethod::Patch, "/.json", R"({"aaaaa":1,"bbbbb":2})", kCredential, 400},
        RefusedCase{"no member", HttpMethod::Patch, "/.json", "{}", kCredential, 400},
        RefusedCase{"not an id", HttpMethod::Patch, "/.json", R"({"AAAAA":1})", kCredential, 400},
        RefusedCase{"negative", HttpMethod::Patch, "/.json", R"({"aaaaa":-1})", kCredential, 400},
        RefusedCase{"beyond 32 bits", HttpMethod::Patch, "/.json", R"({"aaaaa":2147483648})", kCredential, 400},
        RefusedCase{"float", HttpMethod::Patch, "/.json", R"({"aaaaa":1.5})", kCredential, 400},
        RefusedCase{"not json", HttpMethod::Patch, "/.json", "aaaaa=1", kCredential, 400},
        RefusedCase{"too long", HttpMethod::Patch, "/.json", std::string(8192, ' ') + R"({"aaaaa":1})", kCredential, 413},
        RefusedCase{"replace the root", HttpMethod::Put, "/.json", R"({"aaaaa":1})", kCredential, 405},
        RefusedCase{"post to the root", HttpMethod::Post, "/.json", R"({"aaaaa":1})", kCredential, 405},
        RefusedCase{"delete the root", HttpMethod::Delete, "/.json", "", kCredential, 405},
        RefusedCase{"another path", HttpMethod::Patch, "/aaaaa.json", "1", kCredential, 404}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(RankingServer, NeedsACredentialAndSetsABrokenTableAside) {
    // Without a credential the server does not start at all.
    EXPECT_FALSE(RankingServer({}).Start());

    TempDir dir;
    {
        // The text lacks its closing brace and has a string where a number belongs. The stream
        // closes with the statement, so the whole text is on disk before the server reads it.
        std::ofstream(dir.path() / "ranking-table.json") << R"({"aaaaa":"ninety")";
    }
    RankingServer server({.dataDir = dir.path(), .credential = kCredential});
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(server.Rows().empty());
    // The unreadable table is kept byte for byte under another name while the server carries on
    // with an empty one.
    EXPECT_EQ(FileText(dir.path() / "ranking-table.json.broken"), R"({"aaaaa":"ninety")");
}

TEST(RankingServer, HostileModesAnswerBadlyOverTheSocket) {
    RankingServer server({.credential = kCredential});
    ASSERT_TRUE(server.Start());
    server.Seed({{"aaaaa", 90}});
    HttpClient client(Client(server));

    server.SetHostility(Hostility::Error);
    const auto error = Send(client, HttpMethod::Get, "");
    EXPECT_EQ(error->status(), 500);
    EXPECT_EQ(Send(client, HttpMethod::Patch, R"({"bbbbb":1})")->status(), 500);
    // The write that got a 500 was not merged behind the client's back: the seeded row is still
    // the only one.
    EXPECT_EQ(server.Rows().size(), 1u);

    server.SetHostility(Hostility::Malformed);
    // With exceptions off, broken JSON gives a discarded value, which is wanted here. The
    // wrong-types answer below does parse, and only the type of its value is off.
    EXPECT_TRUE(nlohmann::json::parse(Send(client, HttpMethod::Get, "")->body(), nullptr, false).is_discarded());
    server.SetHostility(Hostility::WrongTypes);
    EXPECT_TRUE(nlohmann::json::parse(Send(client, HttpMethod::Get, "")->body())["aaaaa"].is_string());

    server.SetHostility(Hostility::Slow, 2500);
    const auto slow = Send(client, HttpMethod::Get, "");
    EXPECT_FALSE(slow->ok());
    // The client gave up after 2 seconds, half a second before the answer was due, so it has no
    // status.
    EXPECT_EQ(slow->status(), 0);

    // The same server and client work normally again, and the bad answers have left the stored row
    // untouched.
    server.SetHostility(Hostility::None);
    EXPECT_EQ(Send(client, HttpMethod::Get, "")->body(), R"({"aaaaa":90})");
}

}  // namespace
}  // namespace platform_test
