/*
 * Sends real requests to small servers on the loopback address and checks how the answers come
 * back. A worker does the transfer while inFlight counts it; a finished answer then waits until
 * pump calls its callback on the calling thread. The tests therefore settle first and pump
 * afterwards. Destroying an Http abandons what is still running, without calling back.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/loopback_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using test_support::LoopbackServer;

// Waits in real time for the worker, as the script command wait-net does.
bool settle(Http& http, std::chrono::seconds limit = 10s) {
    // The limit turns a worker that never finishes into a failed assertion instead of a hung test.
    auto end = std::chrono::steady_clock::now() + limit;
    while (http.inFlight() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return http.inFlight() == 0;
}

// "Date" and "date" differ only in case, and X-Odd has spaces around its value, to show what is
// kept and what is trimmed.
const char* kDateResponse =
    "HTTP/1.1 200 OK\r\n"
    "Date: Tue, 24 Dec 2024 08:00:00 GMT\r\n"
    "date: lower case\r\n"
    "X-Odd:   spaced  \r\n"
    "Content-Length: 5\r\n"
    "Connection: close\r\n"
    "\r\n"
    "hello";

TEST(HttpTest, HeadersArriveAsReceivedOnALaterPump) {
    LoopbackServer server(kDateResponse);
    Http http;
    std::vector<HttpResponse> got;
    http.get(server.url(), 5, [&](const HttpResponse& r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());  // never during get()
    ASSERT_TRUE(settle(http));
    EXPECT_TRUE(got.empty());  // not before the main thread pumps
    EXPECT_EQ(http.waiting(), 1u);
    EXPECT_EQ(http.pump(), 1u);
    ASSERT_EQ(got.size(), 1u);
    const HttpResponse& r = got[0];
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(r.headers, (Headers{{"Date", "Tue, 24 Dec 2024 08:00:00 GMT"},
                                  {"date", "lower case"},
                                  {"X-Odd", "spaced"},
                                  {"Content-Length", "5"},
                                  {"Connection", "close"}}));
    ASSERT_TRUE(r.header("Date"));
    // Lookup is case-sensitive: "date" finds the second header, and "DATE" finds none.
    EXPECT_EQ(*r.header("date"), "lower case");
    EXPECT_EQ(r.header("DATE"), nullptr);
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(server.request().rfind("GET /time HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(http.pump(), 0u);
}

TEST(HttpTest, ResponsesAreDeliveredInArrivalOrder) {
    // Asked first but answered 400 ms late; the differing statuses tell the two answers apart.
    LoopbackServer slow("HTTP/1.1 204 No Content\r\n\r\n", false, 400ms);
    LoopbackServer fast("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    Http http;
    std::vector<long> order;
    http.get(slow.url(), 5, [&](const HttpResponse& r) { order.push_back(r.status); });
    http.get(fast.url(), 5, [&](const HttpResponse& r) { order.push_back(r.status); });
    ASSERT_TRUE(settle(http));
    http.pump();
    EXPECT_EQ(order, (std::vector<long>{200, 204}));
}

TEST(HttpTest, SilentServerTimesOutAndRefusedConnectionFails) {
    LoopbackServer silent("", /*silent=*/true);
    int closedPort;
    {
        LoopbackServer gone("");
        closedPort = std::stoi(gone.url().substr(17));
    }
    Http http;
    HttpResponse timedOut, refused;
    auto start = std::chrono::steady_clock::now();
    http.get(silent.url(), 0.5, [&](const HttpResponse& r) { timedOut = r; });
    http.get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 5, [&](const HttpResponse& r) { refused = r; });
    ASSERT_TRUE(settle(http));
    http.pump();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(timedOut.ok);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(timedOut.error.find("imed out"), std::string::npos) << timedOut.error;
    EXPECT_TRUE(timedOut.headers.empty());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST(HttpTest, ShutdownDropsARequestInFlight) {
    LoopbackServer silent("", /*silent=*/true);
    bool called = false;
    {
        Http http;
        http.get(silent.url(), 60, [&](const HttpResponse&) { called = true; });
        // Gives the worker time to start the transfer, so that the destructor meets a running
        // request.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(http.inFlight(), 1u);
    }  // joins without waiting for the minute to pass
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
