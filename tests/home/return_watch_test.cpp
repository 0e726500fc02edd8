// When the home screen counts the player as back: a jump of the device clock
// of ten minutes or more between two frames, handed out once; a clock set
// back, small steps that add up, or the first frame are no return.
#include "home/return_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<int64_t> frames;  // the device clock at each frame
    int64_t away;                 // the return handed out after them, 0 for none
};

TEST(ReturnWatch, CountsAJumpOfTenMinutesOnce) {
    const Case cases[] = {
        {"the first frame only starts the watch", {1000000}, 0},
        {"a minute away", {1000, 1060}, 0},
        {"just under ten minutes", {1000, 1599}, 0},
        {"ten minutes", {1000, 1600}, 600},
        {"an hour", {1000, 1001, 4601, 4602}, 3600},
        {"an hour of play, second by second",
         [] {
             std::vector<int64_t> f;
             for (int64_t t = 0; t <= 3600; ++t) f.push_back(t);
             return f;
         }(),
         0},
        {"the clock set back", {5000, 1000, 1001}, 0},
        {"set back, then on again from there", {5000, 1000, 1700}, 700},
        {"two returns before the home screen shows one", {0, 700, 701, 1500}, 1499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NS_Main::ReturnWatch watch;
        for (int64_t t : c.frames) watch.Seen(t);
        int64_t away = 0;
        EXPECT_EQ(watch.TakeReturn(away), c.away > 0);
        if (c.away > 0) {
            EXPECT_EQ(away, c.away);
        }
        EXPECT_FALSE(watch.TakeReturn(away)) << "a return is handed out once";
    }
}

TEST(ReturnWatch, ThePreviousRunsLastMomentMakesTheFirstFrameAReturn) {
    const struct {
        int64_t lastSeen, firstFrame, away;
    } cases[] = {{1000, 1000 + 7200, 7200}, {1000, 1300, 0}, {5000, 1000, 0}};
    for (const auto& c : cases) {
        NS_Main::ReturnWatch watch;
        watch.StartFrom(c.lastSeen);
        watch.Seen(c.firstFrame);
        int64_t away = 0;
        EXPECT_EQ(watch.TakeReturn(away), c.away > 0) << c.firstFrame - c.lastSeen;
        EXPECT_EQ(away, c.away);
    }
    // Once watching, an earlier moment changes nothing.
    NS_Main::ReturnWatch watch;
    watch.Seen(100);
    watch.StartFrom(-100000);
    watch.Seen(101);
    int64_t away = 0;
    EXPECT_FALSE(watch.TakeReturn(away));
}

TEST(ReturnWatch, AReturnSeenOnThePoolsScreenIsDropped) {
    NS_Main::ReturnWatch watch;
    watch.Seen(0);
    watch.Seen(3600);
    watch.Forget();
    int64_t away = 0;
    EXPECT_FALSE(watch.TakeReturn(away));
    watch.Seen(7200);
    EXPECT_TRUE(watch.TakeReturn(away));
    EXPECT_EQ(away, 3600);
}

}  // namespace
