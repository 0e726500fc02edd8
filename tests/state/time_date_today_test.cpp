/*
 * Runs the TimeDateToday component in a whole game against a loopback HTTP server and checks how
 * the Date header of an answer becomes NetTimeStamp and TodayDateTimeStr. A request goes out from
 * a frame, travels on the HTTP worker in real time, and changes the game only when a later frame
 * applies the answer. The tests therefore wait for the worker first and then run a frame. Frame
 * time passed to the engine and the device clock are moved by hand, so the waits of minutes
 * between requests take no real time.
 */
#include "state/net/time_date_today.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "state/save_read_store_data.h"
#include "state/store_data.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using test_support::GameFixture;
using test_support::LoopbackServer;

constexpr int64_t kHour = 3600;
constexpr int64_t kMay2Noon = 1714651200;  // 2024-05-02 12:00:00

std::string DateResponse(const std::string& date) { return LoopbackServer::Response("Date: " + date + "\r\n"); }

// Both the root object and its component are dereferenced unchecked, so the scene must have been
// started with them.
TimeDateToday& Component(GameFixture& game) {
    return *game.Manager().GetRootObject("TimeDateToday")->getComponent<TimeDateToday>();
}

// Waits in real time until the HTTP worker has nothing in flight; the answers
// are applied by the next frame.
void WaitForAnswers(GameFixture& game) {
    // The 10 seconds keep a request that never ends from hanging the test.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (game.Engine().http().inFlight() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(game.Engine().http().inFlight(), 0u);
}

void Settle(GameFixture& game) {
    WaitForAnswers(game);
    game.Frames(1);
}

TEST(TimeDateToday, TheServersDateBecomesTheNetworkTimeAndDayOfTheLocalClock) {
    LoopbackServer server(DateResponse("Thu, 02 May 2024 20:00:00 GMT"));
    GameFixture game({}, server.url());  // the scene's start sends the first request
    // The offset must be in place before Settle runs the frame that applies the answer, since the
    // local day is derived from it.
    game.Engine().clock().setUtcOffset(8 * kHour);
    StoreData& data = game.Data();
    EXPECT_EQ(data.NetTimeStamp, 0);
    EXPECT_FALSE(StoreData::DayCompare(""));  // no network day: no daily count refills

    Settle(game);
    EXPECT_EQ(server.requests(), 1);
    // 20:00 GMT plus 8 hours is 04:00 on the next day, which is 16 hours after noon on May 2. The
    // stamp thus counts the local clock, not UTC.
    EXPECT_EQ(data.NetTimeStamp, kMay2Noon + 16 * kHour);  // 2024-05-03 04:00:00 local
    EXPECT_EQ(data.TodayDateTimeStr.str(), "2024-05-03");
    EXPECT_EQ(Component(game).NetTime, (engine::DateTime{2024, 5, 3, 4, 0, 0}));
    EXPECT_TRUE(StoreData::DayCompare(""));
    EXPECT_TRUE(StoreData::DayCompare("2024-05-02"));
    EXPECT_FALSE(StoreData::DayCompare("2024-05-03"));
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");

    // The new time and day must also come back from the save, not just from the running game.
    std::shared_ptr<StoreData> saved = SaveReadStoreData::Read();
    EXPECT_EQ(saved->NetTimeStamp, data.NetTimeStamp);
    EXPECT_EQ(saved->TodayDateTimeStr.str(), "2024-05-03");
}

TEST(TimeDateToday, FaultsLeaveTheNetworkTimeAsItWas) {
    // The server is destroyed at the end of the block, and its port, now without a listener,
    // serves for the refused connection below.
    int closedPort = 0;
    {
        LoopbackServer gone("");
        closedPort = gone.port();
    }
    struct Case {
        const char* what;
        std::string response;
        bool silent = false;
        std::string address = {};  // the server's own when empty
    };
    // The header name is matched by case, so only "Date" counts. A date that reads well is still
    // refused when its stamp is 0 or less.
    const Case cases[] = {
        {"no Date header", LoopbackServer::Response("Server: test\r\n")},
        {"a lower-case name", LoopbackServer::Response("date: Thu, 02 May 2024 20:00:00 GMT\r\n")},
        {"an upper-case name", LoopbackServer::Response("DATE: Thu, 02 May 2024 20:00:00 GMT\r\n")},
        {"a date that does not read", DateResponse("Thursday noon")},
        {"a stamp of 0", DateResponse("Thu, 01 Jan 1970 00:00:00 GMT")},
        {"a stamp below 0", DateResponse("Wed, 31 Dec 1969 23:59:59 GMT")},
        {"no HTTP answer", "hello\r\n\r\n"},
        {"a server that never answers", "", true},
        {"a refused connection", "", false, "http://127.0.0.1:" + std::to_string(closedPort) + "/"},
        {"the time server off", "", false, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.response, c.silent);
        GameFixture game({}, c.address.empty() ? server.url() : c.address);
        StoreData& data = game.Data();
        // Values other than 0 and "" are needed here: a fault that cleared the time would
        // otherwise go unnoticed.
        data.NetTimeStamp = kMay2Noon;
        data.TodayDateTimeStr = "2024-05-02";

        game.Frames(10);  // the frames go on while the request waits
        // After ten frames the request is still open, so the frames did not wait for it.
        if (c.silent) {
            EXPECT_EQ(game.Engine().http().inFlight(), 1u);
        }
        Settle(game);  // the start request's 2 s timeout ends the silent one
        EXPECT_EQ(data.NetTimeStamp, kMay2Noon);
        EXPECT_EQ(data.TodayDateTimeStr.str(), "2024-05-02");
        EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    }
}

TEST(TimeDateToday, AnswersApplyInTheOrderTheyArriveTheLastOneWinning) {
    LoopbackServer slow(DateResponse("Thu, 02 May 2024 12:00:00 GMT"), false, 500ms);
    LoopbackServer fast(DateResponse("Fri, 03 May 2024 12:00:00 GMT"));
    GameFixture game({}, slow.url());  // the start request waits for the slow server
    // The start request has already gone to the slow server; the new address applies to the
    // request made next.
    TimeDateToday::ServerAddress = fast.url();
    Component(game).GetToday(3);
    StoreData& data = game.Data();

    const auto end = std::chrono::steady_clock::now() + 5s;
    // Frames have to run inside the loop, because an answer that has arrived changes nothing until
    // a frame applies it.
    while (data.NetTimeStamp == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
        game.Frames(1);
    }
    EXPECT_EQ(data.TodayDateTimeStr.str(), "2024-05-03");
    Settle(game);
    // The slow server's answer carries the earlier day and still replaces the later one: dates are
    // not compared, the last to arrive counts.
    EXPECT_EQ(data.NetTimeStamp, kMay2Noon);
    EXPECT_EQ(data.TodayDateTimeStr.str(), "2024-05-02");
}

TEST(TimeDateToday, RoutineRequestsFollowEvery180SecondsOfFrameTime) {
    LoopbackServer server(DateResponse("Thu, 02 May 2024 12:00:00 GMT"));
    GameFixture game({}, server.url());
    engine::Engine& eng = game.Engine();
    WaitForAnswers(game);
    ASSERT_EQ(server.requests(), 1);  // the start request, after one frame of 1/60 s

    // With the first frame of 1/60 s this makes about 179.92 s, just short of 180; the next 0.1 s
    // passes it.
    eng.frame(179.9f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 1);
    eng.frame(0.1f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 2);

    // Counting starts again after a request: 179.95 s sends nothing, and 0.1 s more sends the
    // third.
    eng.frame(179.95f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 2);
    eng.frame(0.1f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 3);
}

TEST(TimeDateToday, AskedForRefreshesWaitHalfASecondAndTenSecondsOfDeviceTime) {
    LoopbackServer server(DateResponse("Thu, 02 May 2024 12:00:00 GMT"));
    GameFixture game({}, server.url());
    engine::Engine& eng = game.Engine();
    StoreData& data = game.Data();
    TimeDateToday& net = Component(game);
    WaitForAnswers(game);
    ASSERT_EQ(server.requests(), 1);

    // The first one of a run is held back only by the half second.
    data.IsUpdateNetTime = true;
    eng.frame(0.4f);
    // The two frames add up to 0.6 s, but the frame that passes the half second does not send yet;
    // the next one does, however short it is.
    eng.frame(0.2f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 1);
    const int64_t sentAt = eng.clock().now();
    eng.frame(0.01f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_FALSE(data.IsUpdateNetTime);
    // The device time of the sending is kept, and the next asked-for refresh measures its ten
    // seconds from it.
    EXPECT_EQ(net.PreSystemTimeStamp, sentAt);

    // Asked for again: not within 10 s of device time.
    data.IsUpdateNetTime = true;
    // One second of frame time gets the half second out of the way, so that only the device clock
    // holds the request back.
    eng.frame(1.0f);
    eng.clock().set(sentAt + 10);
    eng.frame(0.01f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 2);
    // The flag stays set while the request is held, so a later frame can still send it. The gap
    // has to be more than 10: at 10 nothing goes out, at 11 it does.
    EXPECT_TRUE(data.IsUpdateNetTime);
    eng.clock().set(sentAt + 11);
    eng.frame(0.01f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 3);
    EXPECT_FALSE(data.IsUpdateNetTime);

    // A device clock turned back holds the asked-for refresh, and the routine one waits with it.
    data.IsUpdateNetTime = true;
    eng.clock().set(sentAt - 1000);
    // 300 s of frame time would be enough for a routine request, but the device clock now lies
    // 1000 s before the last sending, and that gap is never above 10.
    for (int i = 0; i < 3; ++i) eng.frame(100.0f);
    WaitForAnswers(game);
    EXPECT_EQ(server.requests(), 3);
    EXPECT_TRUE(data.IsUpdateNetTime);
}

TEST(TimeDateToday, DeviceClockReadings) {
    StoreData::DeviceSeconds = [] { return std::optional<int64_t>(kMay2Noon); };
    EXPECT_EQ(TimeDateToday::GetTimeStampSecond(), kMay2Noon);
    EXPECT_EQ(TimeDateToday::GetTimeStr(), "2024-05-02 12:00:00");
    StoreData::DeviceSeconds = [] { return std::optional<int64_t>(); };  // the clock cannot be read
    // An unreadable clock and a missing clock function both give 0, so callers must take 0 as no
    // reading.
    EXPECT_EQ(TimeDateToday::GetTimeStampSecond(), 0);
    EXPECT_EQ(TimeDateToday::GetTimeStr(), "");
    StoreData::DeviceSeconds = nullptr;
    EXPECT_EQ(TimeDateToday::GetTimeStampSecond(), 0);

    EXPECT_EQ(TimeDateToday::GetTimeStampSecond(engine::DateTime{2024, 5, 2, 12, 0, 0}), kMay2Noon);
    // February 2024 has 29 days, so the 30th is no date and gives 0 instead of rolling over into
    // March.
    EXPECT_EQ(TimeDateToday::GetTimeStampSecond(engine::DateTime{2024, 2, 30, 12, 0, 0}), 0);
}

}  // namespace
