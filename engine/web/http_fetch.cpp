// The browser's HTTP: the page's fetch() in place of the libcurl worker, as
// browsers run no threads for us. The answer comes from the browser's event
// loop between frames and waits in the same queue for pump(), so callers see
// it in a later frame, exactly as on the desktop. Redirects are not followed.
#include <emscripten.h>

#include <map>

#include "engine/net/http.h"

namespace engine {

struct Http::Request {
    int id = 0;
    Callback callback;
};

// Requests in flight, by the id the page answers with.
struct HttpBrowserDelivery {
    static std::map<int, Http*>& owners() {
        static std::map<int, Http*> map;
        return map;
    }
    static void arrive(int id, HttpResponse response) {
        auto it = owners().find(id);
        if (it == owners().end()) return;  // its Http is gone
        Http& http = *it->second;
        owners().erase(it);
        for (auto r = http.queue_.begin(); r != http.queue_.end(); ++r) {
            if ((*r)->id != id) continue;
            http.done_.push_back({std::move(response), std::move((*r)->callback)});
            http.queue_.erase(r);
            --http.inFlight_;
            return;
        }
    }
};

namespace {

// The browser gives header names in lower case; they are handed on in the
// usual spelling ("date" as "Date", "content-type" as "Content-Type").
std::string usualSpelling(std::string name) {
    bool start = true;
    for (char& c : name) {
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        start = c == '-';
    }
    return name;
}

// clang-format off
EM_JS(void, tornqFetch, (int id, const char* url, double timeoutMs), {
    var address = UTF8ToString(url);
    var controller = typeof AbortController !== "undefined" ? new AbortController() : null;
    var timer = timeoutMs > 0 && controller ? setTimeout(function() { controller.abort(); }, timeoutMs) : 0;
    var answer = function(status, headers, error) {
        if (timer) clearTimeout(timer);
        var h = lengthBytesUTF8(headers) + 1, e = lengthBytesUTF8(error) + 1;
        var hp = _malloc(h), ep = _malloc(e);
        stringToUTF8(headers, hp, h);
        stringToUTF8(error, ep, e);
        _tornq_http_answer(id, status, hp, ep);
        _free(hp);
        _free(ep);
    };
    try {
        fetch(address, {method: "GET", cache: "no-store", redirect: "manual",
                        signal: controller ? controller.signal : undefined})
            .then(function(response) {
                var lines = "";
                response.headers.forEach(function(value, name) { lines += name + "\n" + value + "\n"; });
                // Drain the body, so that the connection is free for the next request.
                return response.arrayBuffer().then(function() { answer(response.status, lines, ""); },
                                                   function() { answer(response.status, lines, ""); });
            })
            .catch(function(err) { answer(-1, "", String(err && err.name === "AbortError" ? "timed out" : err)); });
    } catch (err) {
        answer(-1, "", String(err));
    }
});
// clang-format on

}  // namespace

const std::string* HttpResponse::header(std::string_view name) const {
    for (auto& [n, v] : headers)
        if (n == name) return &v;
    return nullptr;
}

// The desktop's transfer state has no use here.
Http::Http() { (void)multi_, (void)stop_; }

Http::~Http() {
    for (auto it = HttpBrowserDelivery::owners().begin(); it != HttpBrowserDelivery::owners().end();)
        it = it->second == this ? HttpBrowserDelivery::owners().erase(it) : std::next(it);
}

void Http::get(std::string url, double timeoutSeconds, Callback callback) {
    static int nextId = 1;
    auto request = std::make_unique<Request>();
    request->id = nextId++;
    request->callback = std::move(callback);
    HttpBrowserDelivery::owners()[request->id] = this;
    const int id = request->id;
    queue_.push_back(std::move(request));
    ++inFlight_;
    tornqFetch(id, url.c_str(), timeoutSeconds > 0 ? timeoutSeconds * 1000 : 0);
}

size_t Http::pump() {
    std::deque<Done> ready;
    ready.swap(done_);
    for (Done& d : ready)
        if (d.callback) d.callback(d.response);
    return ready.size();
}

size_t Http::waiting() const { return done_.size(); }

void Http::run() {}

}  // namespace engine

// The page's answer: status -1 when no response came (error says why);
// headers as name and value lines.
extern "C" EMSCRIPTEN_KEEPALIVE void tornq_http_answer(int id, int status, const char* headers, const char* error) {
    engine::HttpResponse response;
    response.ok = status >= 0;
    response.status = status < 0 ? 0 : status;
    if (!response.ok) response.error = error;
    std::string_view rest(headers);
    while (!rest.empty()) {
        size_t n = rest.find('\n');
        if (n == std::string_view::npos) break;
        std::string name(rest.substr(0, n));
        rest.remove_prefix(n + 1);
        size_t v = rest.find('\n');
        std::string value(rest.substr(0, v));
        rest.remove_prefix(v == std::string_view::npos ? rest.size() : v + 1);
        response.headers.emplace_back(engine::usualSpelling(std::move(name)), std::move(value));
    }
    engine::HttpBrowserDelivery::arrive(id, std::move(response));
}
