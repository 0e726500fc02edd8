#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for tests and the scenario
// time server: it takes one connection at a time, reads the request head and
// answers with a canned response (after an optional delay), or holds the
// connection silent until the server stops. It stops when destroyed.
// Header-only, so that a test tool can use it without the test libraries.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace test_support {

class LoopbackServer {
  public:
    explicit LoopbackServer(std::string response, bool silent = false,
                            std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : response_(std::move(response)), silent_(silent), delay_(delay) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            if (fd_ >= 0) close(fd_);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }
    // The head of the last request, and how many requests have come.
    std::string request() const {
        std::lock_guard lock(mutex_);
        return request_;
    }
    int requests() const { return requests_.load(); }

    // A complete response of status 200 with these header lines ("Name: value\r\n" each).
    static std::string Response(const std::string& headerLines) {
        return "HTTP/1.1 200 OK\r\n" + headerLines + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    }

  private:
    bool wait(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void serve() {
        while (wait(fd_)) {
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string got;
            char buf[1024];
            while (got.find("\r\n\r\n") == std::string::npos && wait(client)) {
                ssize_t n = read(client, buf, sizeof buf);
                if (n <= 0) break;
                got.append(buf, size_t(n));
            }
            {
                std::lock_guard lock(mutex_);
                request_ = got;
            }
            ++requests_;
            if (silent_) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                std::this_thread::sleep_for(delay_);
                (void)!write(client, response_.data(), response_.size());
            }
            close(client);
        }
    }

    std::string response_;
    bool silent_;
    std::chrono::milliseconds delay_;
    int fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string request_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace test_support
