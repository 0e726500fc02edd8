/*
 * Requests pass from the calling thread to a worker and come back as answers, through two queues
 * guarded by mutex_. get() fills queue_ and wakes the worker; run() takes the requests over,
 * drives them together on one libcurl multi handle and moves each result to done_; pump() empties
 * done_ and runs the callbacks on its own caller's thread. A request belongs to one holder at a
 * time: queue_, then the worker, which frees it once its response and callback have moved on.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/error.h"

namespace engine {
namespace {

// For " text/html\r\n", b is 1 and e is 9, so nine characters are kept.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

}  // namespace

// libcurl holds raw pointers to this object and its error buffer during the transfer, so it must
// stay at one address. Moving the unique_ptr that owns it does not move the object.
struct Http::Request {
    std::string url;
    double timeout = 0;
    Callback callback;
    CURL* easy = nullptr;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }

    // libcurl calls this on the worker thread with one header line, which is not null-terminated.
    // "Content-Length: 12" is stored as "Content-Length" and "12"; the blank line that ends the
    // headers has no colon and is skipped. Returning less than the full size would abort the
    // transfer.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Request*>(user);
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            r->response.headers.clear();  // a new response (after an interim "100 Continue")
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            r->response.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        return size * count;
    }
    // The body is thrown away, but its bytes must be reported as taken or libcurl fails the
    // transfer.
    static size_t onBody(char*, size_t size, size_t count, void*) { return size * count; }
};

// The pointer leads into headers, so it lasts only as long as the response. A callback must copy
// what it wants to keep after pump().
const std::string* HttpResponse::header(std::string_view name) const {
    for (auto& [n, v] : headers)
        if (n == name) return &v;
    return nullptr;
}

Http::Http() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Made before the thread starts, because run() uses it at once. A throw here leaves no thread
    // to join.
    multi_ = curl_multi_init();
    if (!multi_) throw Error("cannot start the HTTP client");
    worker_ = std::thread([this] { run(); });
}

Http::~Http() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Cuts the worker's poll short, so that it sees stop_ without sitting out its wait. The multi
    // handle may be freed only after the join.
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
}

void Http::get(std::string url, double timeoutSeconds, Callback callback) {
    auto r = std::make_unique<Request>();
    r->url = std::move(url);
    r->timeout = timeoutSeconds;
    r->callback = std::move(callback);
    // Counted before it is queued: otherwise the worker could finish first and take the unsigned
    // count below zero.
    ++inFlight_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(r));
    }
    curl_multi_wakeup(multi_);
}

size_t Http::waiting() const {
    std::lock_guard lock(mutex_);
    return done_.size();
}

size_t Http::pump() {
    // Most frames have nothing to hand over: then nothing is locked or made.
    if (!anyDone_.load(std::memory_order_acquire)) return 0;
    std::deque<Done> ready;
    {
        std::lock_guard lock(mutex_);
        // The batch is taken out under the lock and the callbacks run without it, so a callback
        // may call get().
        ready.swap(done_);
        anyDone_.store(false, std::memory_order_relaxed);
    }
    // Responses that arrive while callbacks run wait for the next pump.
    for (auto& d : ready)
        if (d.callback) d.callback(d.response);
    return ready.size();
}

void Http::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Request>> running;
    // Kept across the wake-ups (at least one a second), which then make nothing new.
    std::deque<std::unique_ptr<Request>> incoming;
    for (;;) {
        // The last round left moved-from null pointers here. They must go before the swap, or they
        // would land in queue_ and be taken for requests.
        incoming.clear();
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            incoming.swap(queue_);
        }
        for (auto& r : incoming) {
            CURL* e = curl_easy_init();
            r->easy = e;
            if (!e) {
                r->response.error = "cannot start the request";
                std::lock_guard lock(mutex_);
                done_.push_back({std::move(r->response), std::move(r->callback)});
                anyDone_.store(true, std::memory_order_release);
                --inFlight_;
                continue;
            }
            // 2.5 seconds becomes 2500. A tiny limit such as 0.0004 would round down to 0, which
            // libcurl reads as no limit, so it is raised to 1.
            long ms = r->timeout > 0 ? std::max(1L, long(r->timeout * 1000)) : 0;
            curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            // A redirect is therefore an answer like others: a 301 arrives with ok true, status
            // 301 and its Location header.
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
            // Keeps libcurl from using signals for timeouts, which do not suit a program with
            // several threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
            curl_easy_setopt(e, CURLOPT_USERAGENT, "tornq");
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->error);
            curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Request::onHeader);
            curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::onBody);
            curl_multi_add_handle(multi, e);
            running[e] = std::move(r);
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            std::unique_ptr<Request> r = std::move(it->second);
            running.erase(it);
            curl_multi_remove_handle(multi, r->easy);
            CURLcode result = msg->data.result;
            // ok speaks of the transfer, not the status: a 404 is ok too.
            r->response.ok = result == CURLE_OK;
            if (r->response.ok) {
                curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &r->response.status);
            } else {
                r->response.error = r->error[0] ? r->error : curl_easy_strerror(result);
                // A transfer can fail after its headers came, for instance by timing out in the
                // body; a failed response carries none.
                r->response.headers.clear();
            }
            std::lock_guard lock(mutex_);
            done_.push_back({std::move(r->response), std::move(r->callback)});
            anyDone_.store(true, std::memory_order_release);
            --inFlight_;
        }
        // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
        // this call still ends it at once, so a request queued since the swap is not held up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Detached before the map is destroyed, as that cleans up the easy handles.
    for (auto& [easy, r] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace engine
