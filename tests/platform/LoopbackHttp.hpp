#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "platform/HttpClient.hpp"

namespace platform_test {

// Polls as a per-frame routine would; bounded so a broken client fails instead of hanging.
inline void PumpUntilDone(platform::HttpClient& client, const platform::HttpRequest& request) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
        client.WaitForResult(std::chrono::milliseconds(50));
        client.Pump();
    }
    ASSERT_TRUE(request.done());
}

// A loopback port with nothing listening on it: bound once to learn a free number, then closed.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace platform_test
