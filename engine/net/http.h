#pragma once
// HTTP GET with a timeout, off the main thread. One worker thread runs every
// transfer (several may be in flight at once) with libcurl: HTTP/1.1, TLS
// certificates verified, no redirects followed. Results wait in a queue until
// pump() hands them to their callbacks on the main thread, in the order they
// arrived - never during get() itself, so a caller always sees its answer in
// a later frame. Nothing here blocks the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    bool ok = false;  // a response arrived (of any status)
    long status = 0;  // its HTTP status
    // The response's headers as received: names in their own case, in order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;  // why there is no response

    // The first header with exactly this name (case matters), or null.
    const std::string* header(std::string_view name) const;
};

class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http();
    // Joins the worker; transfers still running are dropped unanswered.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // timeoutSeconds <= 0 means no limit.
    void get(std::string url, double timeoutSeconds, Callback callback);
    // Delivers the responses that have arrived; returns how many.
    size_t pump();
    // Requests sent whose response has not arrived yet.
    size_t inFlight() const { return inFlight_.load(); }
    // Responses that arrived and wait for pump().
    size_t waiting() const;

  private:
    friend struct HttpBrowserDelivery;  // the browser back end's answers arrive through it
    struct Request;
    struct Done {
        HttpResponse response;
        Callback callback;
    };
    void run();

    void* multi_ = nullptr;  // CURLM
    std::thread worker_;
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<Request>> queue_;
    std::deque<Done> done_;
    // Whether done_ may hold something: set with each answer, cleared as pump
    // takes them (both under mutex_), so that a frame with nothing to hand
    // over does not take the lock.
    std::atomic<bool> anyDone_{false};
    std::atomic<size_t> inFlight_{0};
    bool stop_ = false;
};

}  // namespace engine
