#pragma once

#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/HttpRequest.hpp"

namespace httplib {
class Client;
}

namespace platform {

// Where and how to reach a server; all of it comes from the game's settings.
struct HttpClientSettings {
    std::string baseUrl;  // scheme://host[:port][/prefix]
    // Sent with every request. Values may be credentials: they are never logged nor put in an error.
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> queryParameters;
    double connectTimeoutSeconds = 5.0;
    double readTimeoutSeconds = 10.0;
    // Answers longer than this fail with an error instead of filling memory; 0 takes any length.
    std::size_t maxBodyBytes = 0;
    int workers = 1;
};

using HttpCallback = std::function<void(const HttpRequest&)>;

// HTTP with JSON bodies, off the main thread. Requests run on the client's worker threads in the order
// sent (with one worker); results are handed over in Pump, which the main thread calls once per frame
// and which also runs the completion callbacks. Destruction drops what has not started and joins.
class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `path` starts with '/'; it is appended to the base URL's prefix.
    std::shared_ptr<HttpRequest> Send(HttpMethod method, const std::string& path, std::string body = {},
                                      HttpCallback onDone = {});
    std::shared_ptr<HttpRequest> Get(const std::string& path, HttpCallback onDone = {});
    std::shared_ptr<HttpRequest> Post(const std::string& path, const nlohmann::json& body, HttpCallback onDone = {});
    std::shared_ptr<HttpRequest> Put(const std::string& path, const nlohmann::json& body, HttpCallback onDone = {});
    std::shared_ptr<HttpRequest> Patch(const std::string& path, const nlohmann::json& body, HttpCallback onDone = {});

    // Hands finished requests to the main thread: fills them in, then runs their callbacks.
    void Pump();
    // Blocks until a finished request waits for Pump, or the timeout passes (for tools and tests).
    bool WaitForResult(std::chrono::milliseconds timeout);

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;  // only the main thread reads or writes what it points to
        HttpMethod method = HttpMethod::Get;
        std::string target;
        std::string body;
        HttpCallback onDone;
    };
    struct Result {
        Job job;
        int status = 0;
        std::string body;
        std::string error;
    };

    void Work(httplib::Client& client);
    Result Perform(httplib::Client& client, Job job) const;
    std::string Target(const std::string& path) const;

    HttpClientSettings settings_;
    std::string origin_;  // scheme://host:port, empty when the base URL cannot be used
    std::string prefix_;
    std::vector<std::unique_ptr<httplib::Client>> clients_;
    std::vector<std::thread> workers_;

    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable resultReady_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool stopping_ = false;
};

}  // namespace platform
