/*
 * Carries out HTTP requests on worker threads and hands the answers back on the thread that calls
 * Pump. Send builds a job around a shared request object and queues it; a worker in Work takes it,
 * runs it through Perform and queues a result; Pump copies results into the request objects and
 * runs the callbacks. The mutex guards both queues and the stop flag, but is not held during
 * network traffic or callbacks. Failures travel the same path as answers, as an error text in the
 * result.
 */
#include "platform/HttpClient.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kUnusableAddress = "The server address is not usable";
constexpr const char* kTooLarge = "The server's answer is too large";

const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
        // GET leaves the switch and shares the final return, which also covers a value outside the
        // enum.
        case HttpMethod::Get:
            break;
    }
    return "GET";
}

// Split "scheme://host[:port][/prefix]"; anything with user info, a query or a fragment is refused,
// since those are where credentials hide in an address.
bool SplitBaseUrl(const std::string& url, std::string& origin, std::string& prefix) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t hostStart = schemeEnd + 3;
    // With no slash after the host, find gives npos; min turns that into the end of the text, so
    // the prefix comes out empty.
    const std::size_t pathStart = std::min(url.find('/', hostStart), url.size());
    const std::string authority = url.substr(hostStart, pathStart - hostStart);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    if (url.find_first_of("?#") != std::string::npos) return false;
    origin = scheme + "://" + authority;
    prefix = url.substr(pathStart);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    return true;
}

// Letters, digits and - . _ ~ pass through, and other bytes become % and two hex digits: a space
// is 0x20, so "%20". The unsigned byte is needed because isalnum is undefined for negative values.
std::string PercentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0f]);
        }
    }
    return out;
}

// Shown to the player as it is, so it says what went wrong and nothing about where.
std::string ErrorText(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Could not connect to the server";
        case httplib::Error::ConnectionTimeout:
            return "The connection timed out";
        case httplib::Error::Read:
            return "The server's answer could not be read";
        case httplib::Error::Write:
            return "The request could not be sent";
        case httplib::Error::SSLConnection:
            return "The secure connection failed";
        case httplib::Error::SSLLoadingCerts:
            return "The certificates could not be loaded";
        case httplib::Error::SSLServerVerification:
            return "The server's certificate could not be verified";
        case httplib::Error::Canceled:
            return "The request was cancelled";
        default:
            return "Network error";
    }
}

// A length the server announces; one that is not a plain number is left to the byte count.
bool DeclaredLengthAbove(const std::string& declared, std::size_t limit) {
    std::uint64_t value = 0;
    for (const char c : declared) {
        if (c < '0' || c > '9') return false;
        // Stops once the value has passed the limit, rather than letting a long run of digits keep
        // growing it. With a limit of 100, "1000" is read to the end and 1000 > 100 gives true;
        // empty text counts as 0.
        if (value > limit) return true;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value > limit;
}

// Splits 2.5 into 2 seconds and 500000 microseconds. Negative, infinite and NaN values become
// zero, since converting them to an integer type would be wrong or undefined.
void SplitSeconds(double seconds, time_t& whole, time_t& micro) {
    const double clamped = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    whole = static_cast<time_t>(clamped);
    micro = static_cast<time_t>((clamped - static_cast<double>(whole)) * 1e6);
}

}  // namespace

// An unusable base URL does not throw: origin_ stays empty, which Send takes as the sign to fail
// each request. The worker count is held between 1 and 8.
HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
    if (!SplitBaseUrl(settings_.baseUrl, origin_, prefix_)) origin_.clear();
    const int count = std::clamp(settings_.workers, 1, 8);
    time_t connectSeconds = 0;
    time_t connectMicros = 0;
    time_t readSeconds = 0;
    time_t readMicros = 0;
    SplitSeconds(settings_.connectTimeoutSeconds, connectSeconds, connectMicros);
    SplitSeconds(settings_.readTimeoutSeconds, readSeconds, readMicros);
    // Each worker has its own connection object: they are not shared across threads.
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<httplib::Client>(origin_.empty() ? std::string("http://invalid") : origin_);
        client->set_connection_timeout(connectSeconds, connectMicros);
        client->set_read_timeout(readSeconds, readMicros);
        client->set_write_timeout(readSeconds, readMicros);
        // A fresh connection per request: they are rare, and an idle socket has nothing to go stale.
        client->set_keep_alive(false);
        // A redirect could carry the credential headers to another host.
        client->set_follow_location(false);
        clients_.push_back(std::move(client));
    }
    // Threads start only when all clients exist. Each keeps a reference to its client, which stays
    // valid because the unique_ptr owns it at a fixed place until the threads are joined.
    for (auto& client : clients_) {
        workers_.emplace_back([this, &client = *client] { Work(client); });
    }
}

// The flag is set under the mutex so that a worker about to wait cannot miss it. Callbacks of
// dropped jobs, and of results not yet pumped, never run.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    jobReady_.notify_all();
    // Cuts a request in flight short instead of waiting for its timeout.
    for (auto& client : clients_)
        client->stop();
    // Joined before any member is destroyed, because the workers use the mutex, the queues and the
    // clients to the end.
    for (std::thread& worker : workers_)
        worker.join();
}

// The returned request is the one the job holds, and is not done until a later Pump fills it in.
// The callback never runs inside Send, even when the address is unusable.
std::shared_ptr<HttpRequest> HttpClient::Send(HttpMethod method, const std::string& path, std::string body,
                                              HttpCallback onDone) {
    auto request = std::make_shared<HttpRequest>(method);
    Job job{request, method, Target(path), std::move(body), std::move(onDone)};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (origin_.empty()) {
            // Still answered through Pump, like any other failure.
            results_.push_back({std::move(job), 0, {}, kUnusableAddress});
            resultReady_.notify_all();
            return request;
        }
        jobs_.push_back(std::move(job));
    }
    // One job needs one worker; notifying after the lock is released lets that worker take the
    // mutex at once.
    jobReady_.notify_one();
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& path, HttpCallback onDone) {
    return Send(HttpMethod::Get, path, {}, std::move(onDone));
}

// dump throws on strings that are not valid UTF-8; it runs before Send, so in that case nothing is
// queued.
std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& path, const nlohmann::json& body,
                                              HttpCallback onDone) {
    return Send(HttpMethod::Post, path, body.dump(), std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::Put(const std::string& path, const nlohmann::json& body, HttpCallback onDone) {
    return Send(HttpMethod::Put, path, body.dump(), std::move(onDone));
}

std::shared_ptr<HttpRequest> HttpClient::Patch(const std::string& path, const nlohmann::json& body,
                                               HttpCallback onDone) {
    return Send(HttpMethod::Patch, path, body.dump(), std::move(onDone));
}

void HttpClient::Pump() {
    std::vector<Result> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (results_.empty()) return;
        // Swapping empties the queue in one step and lets the callbacks run unlocked. A callback
        // may therefore call Send, which takes the same mutex; results that arrive meanwhile wait
        // for the next Pump.
        finished.swap(results_);
    }
    // All results are in place before any callback runs, so a callback sees its siblings finished too.
    for (Result& result : finished) {
        HttpRequest& request = *result.job.request;
        request.status_ = result.status;
        request.body_ = std::move(result.body);
        request.error_ = std::move(result.error);
        request.done_ = true;
    }
    for (Result& result : finished) {
        // Runs for failures as well as answers, so a callback has to look at the request's error.
        if (result.job.onDone) result.job.onDone(*result.job.request);
    }
}

// Returns true at once if a result is already waiting, and false on timeout. It takes nothing out
// of the queue, so Pump must still be called.
bool HttpClient::WaitForResult(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return resultReady_.wait_for(lock, timeout, [this] { return !results_.empty(); });
}

void HttpClient::Work(httplib::Client& client) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is checked before the queue, so shutdown does not work through remaining
            // jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so that a slow server does not block Send, Pump or the other
        // workers.
        Result result = Perform(client, std::move(job));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // After a stop nobody will pump, so the result is dropped.
            if (stopping_) return;
            results_.push_back(std::move(result));
        }
        resultReady_.notify_all();
    }
}

// Runs on a worker thread. It only reads the settings and leaves the shared request object alone;
// whatever went wrong comes back in the result's error.
HttpClient::Result HttpClient::Perform(httplib::Client& client, Job job) const {
    httplib::Request request;
    request.method = MethodName(job.method);
    request.path = job.target;
    for (const auto& [name, value] : settings_.headers)
        request.headers.emplace(name, value);
    // A body passed to Send with GET is not sent.
    if (job.method != HttpMethod::Get) {
        request.headers.emplace("Content-Type", kJson);
        request.body = job.body;
    }
    // The answer is collected here, so its length is checked as it arrives, before it is all in memory.
    const std::size_t limit = settings_.maxBodyBytes;
    std::string body;
    bool tooLarge = false;
    // Called once the headers are in and before the body; returning false ends the transfer.
    // Without a declared length, the receiver below does the checking.
    request.response_handler = [&](const httplib::Response& response) {
        if (limit == 0 || !response.has_header("Content-Length")) return true;
        tooLarge = DeclaredLengthAbove(response.get_header_value("Content-Length"), limit);
        return !tooLarge;
    };
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        // Compares with the room left instead of adding sizes, which could overflow. With a limit
        // of 100 and 90 bytes held, a piece of 10 is taken and one of 11 refused; min keeps the
        // subtraction from going below zero.
        if (limit != 0 && length > limit - std::min(limit, body.size())) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool answered = client.send(request, response, error);
    Result result{std::move(job), 0, {}, {}};
    // Checked before the general failure, because refusing the data makes send fail too and the
    // player would read that the request was cancelled.
    if (tooLarge) {
        result.error = kTooLarge;
        return result;
    }
    // No usable answer came, so the status stays 0.
    if (!answered) {
        result.error = ErrorText(error);
        return result;
    }
    result.status = response.status;
    result.body = std::move(body);
    // The body is kept beside the error, so callers can read the server's explanation. Redirects
    // are not followed, so a 302 ends up here as well.
    if (result.status < 200 || result.status > 299) {
        result.error = "The server answered " + std::to_string(result.status);
    }
    return result;
}

// Joins prefix, path and the configured query parameters. The path is used as given, without
// encoding, and may carry its own query: prefix "/api", path "scores?top=5" and a parameter a with
// value "b c" give "/api/scores?top=5&a=b%20c".
std::string HttpClient::Target(const std::string& path) const {
    std::string target = prefix_ + (path.empty() || path.front() != '/' ? "/" : "") + path;
    char separator = target.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : settings_.queryParameters) {
        target += separator;
        target += PercentEncode(name) + "=" + PercentEncode(value);
        separator = '&';
    }
    return target;
}

}  // namespace platform
