#pragma once

#include <string>

namespace platform {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

// One request sent by HttpClient. Its result is written on the main thread, inside HttpClient::Pump,
// so a per-frame routine can poll done() without locks.
class HttpRequest {
public:
    explicit HttpRequest(HttpMethod method) : method_(method) {}

    HttpMethod method() const { return method_; }
    bool done() const { return done_; }
    // Finished with a 2xx answer.
    bool ok() const { return done_ && error_.empty(); }
    // The HTTP status, 0 when no answer arrived.
    int status() const { return status_; }
    const std::string& body() const { return body_; }
    // Empty on success; otherwise a short text fit to show (it never holds the address or a credential).
    const std::string& error() const { return error_; }

private:
    friend class HttpClient;

    HttpMethod method_;
    bool done_ = false;
    int status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace platform
