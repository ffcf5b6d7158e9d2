/*
 * Keeps an id-to-record table in memory and, given a directory, in a file, and serves it over HTTP
 * from a thread of its own. Construction loads the file and registers the handlers; Start then
 * binds and listens, and Stop wakes waiting handlers before it joins the thread. The handlers
 * share the table, the write count and the hostility under one mutex, which is let go while a slow
 * answer waits. A write reaches the file before it reaches memory.
 */
#include "ranking/RankingServer.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace tools {

namespace {

constexpr const char* kRoot = "/.json";
constexpr const char* kJson = "application/json";
constexpr const char* kTableFile = "ranking-table.json";
// A write carries one short member; anything longer is refused before it is read.
constexpr std::size_t kMaxWriteBytes = 4096;
// What the server itself reads back from its own file: every id the table can hold.
const platform::RankingLimits kStoredLimits{64u << 20, 1u << 21, 64};

void Refuse(httplib::Response& response, int status, const char* message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), kJson);
}

// The table as the service writes it: members in the order they were first written.
std::string TableText(const std::vector<platform::RankingRow>& rows) {
    if (rows.empty()) return "null";
    std::string text = "{";
    for (const platform::RankingRow& row : rows) {
        // Longer than the opening brace means a member is already there: rows a=1 and b=2 give
        // {"a":1,"b":2}.
        if (text.size() > 1) text += ',';
        // Only the key goes through the JSON library, for its quoting; a whole json object would
        // sort the members by key. Bytes that are not UTF-8 are replaced instead of throwing.
        text += nlohmann::json(row.id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ':';
        text += std::to_string(row.record);
    }
    text += '}';
    return text;
}

// Compares without stopping at the first difference, so the time taken says nothing about the credential.
bool SameSecret(const std::string& given, const std::string& expected) {
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % std::max<std::size_t>(1, expected.size())]);
    // An empty expected value matches nothing, not even an empty given one.
    return difference == 0 && !expected.empty();
}

// One member: a player id and a non-negative 32-bit record.
bool ReadWrite(const std::string& body, platform::RankingRow& row) {
    // Parsing without exceptions turns bad text into a discarded value, which the object test
    // below refuses.
    const nlohmann::json write = nlohmann::json::parse(body, nullptr, false);
    if (!write.is_object() || write.size() != 1) return false;
    const auto member = write.begin();
    if (!platform::IsPlayerId(member.key())) return false;
    if (!member->is_number_integer()) return false;
    // Unsigned values are compared as such: 18446744073709551615 read as a signed 64-bit number
    // would become -1. The largest record let through is 2147483647, and 2147483648 is refused.
    if (member->is_number_unsigned()) {
        if (member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
    } else if (member->get<std::int64_t>() < 0 ||
               member->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    row = {member.key(), static_cast<std::int32_t>(member->get<std::int64_t>())};
    return true;
}

}  // namespace

// Leaves `into` as it was when the name is unknown.
bool ParseHostility(const std::string& name, Hostility& into) {
    static const std::pair<const char*, Hostility> kNames[] = {
        {"none", Hostility::None},           {"slow", Hostility::Slow},
        {"error", Hostility::Error},         {"malformed", Hostility::Malformed},
        {"wrong-types", Hostility::WrongTypes}, {"oversized", Hostility::Oversized},
    };
    for (const auto& [text, hostility] : kNames) {
        if (name == text) {
            into = hostility;
            return true;
        }
    }
    return false;
}

RankingServer::RankingServer(RankingServerSettings settings)
    : settings_(std::move(settings)),
      server_(std::make_unique<httplib::Server>()),
      hostility_(settings_.hostility),
      delayMs_(settings_.delayMs) {
    if (!settings_.dataDir.empty()) tablePath_ = settings_.dataDir / kTableFile;
    // No lock is needed in here, since no thread serves before Start.
    LoadTable();
    Route();
}

RankingServer::~RankingServer() {
    Stop();
}

bool RankingServer::Start() {
    // A joinable thread means the server was already started, so a second Start is refused without
    // touching it.
    if (settings_.credential.empty() || thread_.joinable()) return false;
    server_->set_payload_max_length(kMaxWriteBytes);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    // Loopback only: the stand-in is never reachable from another machine.
    if (settings_.port == 0) {
        // Binding happens on the caller's thread, so a port that cannot be had is reported by the
        // return value and no thread is started.
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits until the loop runs, so a caller can connect, or call Stop, as soon as Start returns.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// May be called again: the destructor calls it too, and without a joinable thread it returns
// early.
void RankingServer::Stop() {
    {
        // Set under the mutex, so a handler in Pause cannot miss the wake-up between testing the
        // flag and going to sleep. The lock ends before the join, because handlers need the same
        // mutex to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (!thread_.joinable()) return;
    server_->stop();
    // Slow handlers were woken above; otherwise this could last as long as their delay.
    thread_.join();
}

std::string RankingServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void RankingServer::SetHostility(Hostility hostility, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    hostility_ = hostility;
    delayMs_ = delayMs;
}

// Replaces the whole table and does not count as a write. When an id comes twice, the first row
// wins.
void RankingServer::Seed(const std::vector<platform::RankingRow>& rows) {
    std::lock_guard<std::mutex> lock(mutex_);
    table_ = {};
    for (const platform::RankingRow& row : rows) {
        // The size before the push is the position the new row gets, which keeps index and rows in
        // step.
        if (table_.index.emplace(row.id, table_.rows.size()).second) table_.rows.push_back(row);
    }
    StoreTable(table_);
}

std::vector<platform::RankingRow> RankingServer::Rows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return table_.rows;
}

int RankingServer::WriteCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
}

void RankingServer::Route() {
    server_->Get(kRoot, [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex_);
        const Hostility hostility = hostility_;
        const int delayMs = delayMs_;
        // Let go before the switch, because Pause takes the same mutex and it is not recursive.
        lock.unlock();
        switch (hostility) {
            case Hostility::Slow:
                Pause(delayMs);
                // After the wait a slow read goes on to the real table, like an ordinary one.
                break;
            case Hostility::Error:
                return Refuse(response, 500, "Internal server error");
            case Hostility::Malformed:
                return response.set_content(R"({"aaaaa":90,"bbbbb":5)", kJson);
            case Hostility::WrongTypes:
                return response.set_content(R"({"aaaaa":"ninety","bbbbb":57.5,"ccccc":[1]})", kJson);
            case Hostility::Oversized: {
                const std::size_t total = settings_.oversizedBytes;
                // The provider runs after this handler has returned, so the count of bytes sent
                // lives on the heap, and copies of the lambda share it.
                auto sent = std::make_shared<std::size_t>(0);
                return response.set_chunked_content_provider(
                    kJson, [total, sent](std::size_t, httplib::DataSink& sink) {
                        if (*sent >= total) {
                            // Each chunk ends in a comma, so one last member closes the object.
                            // The modulo below stops at ffffe, so this id is not used twice.
                            sink.write("\"fffff\":0}", 10);
                            sink.done();
                            return true;
                        }
                        std::string chunk = *sent == 0 ? "{" : "";
                        char member[24];
                        for (int i = 0; i < 4096; ++i) {
                            // The bytes sent, divided by 12, give the next chunk's first id. The
                            // first chunk is 52139 bytes, so the second starts at 4344, past the
                            // 4096 ids already used.
                            const int length = std::snprintf(member, sizeof member, "\"%05zx\":%d,",
                                                             (*sent / 12 + static_cast<std::size_t>(i)) % 0xfffff, i);
                            chunk.append(member, static_cast<std::size_t>(length));
                        }
                        *sent += chunk.size();
                        return sink.write(chunk.data(), chunk.size());
                    });
            }
            case Hostility::None:
                break;
        }
        // Locked again to read the table as it is now, so writes made during a slow wait are
        // included.
        lock.lock();
        response.set_content(TableText(table_.rows), kJson);
    });

    server_->Patch(kRoot, [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex_);
        const Hostility hostility = hostility_;
        const int delayMs = delayMs_;
        lock.unlock();
        if (hostility == Hostility::Slow) Pause(delayMs);
        if (hostility == Hostility::Error) return Refuse(response, 500, "Internal server error");
        // Checked before the body is parsed, so a caller without the credential gets 401 whatever
        // was sent.
        if (!Authorised(request.get_header_value("Authorization"))) return Refuse(response, 401, "Permission denied");
        platform::RankingRow row;
        if (!ReadWrite(request.body, row)) return Refuse(response, 400, "Invalid data; a write is one player's record");
        lock.lock();
        // The change is made on a copy and stored first. If storing fails, the table in memory
        // stays as it was and the client gets 500. The lock is held throughout, so two writes
        // cannot use the same temporary file or lose each other's change.
        Table changed = table_;
        if (const auto found = changed.index.find(row.id); found != changed.index.end()) {
            // A known id keeps its place in the order; only its record changes, even to a lower
            // one.
            changed.rows[found->second].record = row.record;
        } else {
            changed.index.emplace(row.id, changed.rows.size());
            changed.rows.push_back(row);
        }
        if (!StoreTable(changed)) return Refuse(response, 500, "The table could not be stored");
        table_ = std::move(changed);
        ++writes_;
        response.set_content(request.body, kJson);
    });

    // The root is never replaced, posted to or deleted as a whole; nothing else exists.
    const auto notAllowed = [](const httplib::Request& request, httplib::Response& response) {
        // GET and PATCH on other paths match no route, and the library answers those with 404
        // itself.
        if (request.path == kRoot) return Refuse(response, 405, "Method not allowed");
        Refuse(response, 404, "Not found");
    };
    server_->Put(".*", notAllowed);
    server_->Post(".*", notAllowed);
    server_->Delete(".*", notAllowed);
}

bool RankingServer::Authorised(const std::string& header) const {
    static const std::string kScheme = "Bearer ";
    // A missing or shorter header compares unequal, so the substr below stays in range.
    if (header.compare(0, kScheme.size(), kScheme) != 0) return false;
    return SameSecret(header.substr(kScheme.size()), settings_.credential);
}

void RankingServer::LoadTable() {
    if (tablePath_.empty()) return;
    std::error_code error;
    // No file yet is the normal first start: the table stays empty.
    if (!std::filesystem::exists(tablePath_, error)) return;
    std::ifstream in(tablePath_, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<platform::RankingRow> rows;
    if (platform::ParseRankingTable(text, rows, kStoredLimits) == platform::RankingBody::Invalid) {
        // Kept for a person to look at; the table starts empty rather than overwrite it.
        std::filesystem::path aside = tablePath_;
        aside += ".broken";
        std::filesystem::rename(tablePath_, aside, error);
        std::cerr << "ranking-server: " << kTableFile << " could not be read; moved aside, starting empty\n";
        return;
    }
    for (platform::RankingRow& row : rows) {
        if (table_.index.emplace(row.id, table_.rows.size()).second) table_.rows.push_back(std::move(row));
    }
}

// Written beside the table and renamed over it, so a crash leaves the old table or the new one.
bool RankingServer::StoreTable(const Table& table) const {
    if (tablePath_.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(tablePath_.parent_path(), error);
    std::filesystem::path next = tablePath_;
    next += ".new";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << TableText(table.rows);
        out.flush();
        // Tested after the flush, so a failed write returns here and the old table stays in place.
        if (!out) return false;
    }
    std::filesystem::rename(next, tablePath_, error);
    return !error;
}

void RankingServer::Pause(int delayMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait releases the mutex, so other requests go on meanwhile. It ends early on Stop, and
    // at once if stopping has already begun.
    stopped_.wait_for(lock, std::chrono::milliseconds(std::max(0, delayMs)), [this] { return stopping_; });
}

}  // namespace tools
