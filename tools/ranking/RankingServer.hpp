#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/RankingTable.hpp"

namespace httplib {
class Server;
}

namespace tools {

// Ways to answer badly, for trying a client against a table that misbehaves.
enum class Hostility {
    None,
    Slow,        // every answer waits `delayMs` first
    Error,       // every answer is 500 with the service's error object
    Malformed,   // reads answer a cut-off object
    WrongTypes,  // reads answer members that are not integers
    Oversized,   // reads stream a valid table larger than any client limit, with no length announced
};

bool ParseHostility(const std::string& name, Hostility& into);

struct RankingServerSettings {
    std::filesystem::path dataDir{};  // the table lives in ranking-table.json here; empty keeps it in memory
    std::string credential{};       // required (as "Authorization: Bearer ...") for every write
    int port = 0;                   // 0: any free port
    Hostility hostility = Hostility::None;
    int delayMs = 3000;
    std::size_t oversizedBytes = 8u << 20;
};

// A local stand-in of the hosted ranking table on 127.0.0.1. GET /.json answers the table (null when it
// has no members), PATCH /.json merges one member, id -> record, and stores the table. It enforces the
// rules the hosted table should: the credential for writes, one member per write with a player id for a
// key and a non-negative 32-bit record, and no other method or path.
class RankingServer {
public:
    explicit RankingServer(RankingServerSettings settings);
    ~RankingServer();
    RankingServer(const RankingServer&) = delete;
    RankingServer& operator=(const RankingServer&) = delete;

    // Binds and serves on a thread of its own; false when the port cannot be had or the credential is empty.
    bool Start();
    void Stop();
    // Blocks until Stop (from another thread or a signal handler's thread).
    void Wait();

    int port() const { return port_; }
    std::string url() const;

    void SetHostility(Hostility hostility, int delayMs = 3000);
    void Seed(const std::vector<platform::RankingRow>& rows);
    std::vector<platform::RankingRow> Rows() const;
    int WriteCount() const;

    const std::filesystem::path& tablePath() const { return tablePath_; }

private:
    struct Table {
        std::vector<platform::RankingRow> rows;  // in the order members were first written
        std::unordered_map<std::string, std::size_t> index;
    };

    void Route();
    bool Authorised(const std::string& header) const;
    void LoadTable();
    bool StoreTable(const Table& table) const;
    void Pause(int delayMs);

    RankingServerSettings settings_;
    std::filesystem::path tablePath_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    Table table_;
    Hostility hostility_ = Hostility::None;
    int delayMs_ = 0;
    int writes_ = 0;
};

}  // namespace tools
