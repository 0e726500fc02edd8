#include "engine/platform/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Runs frames that each take `work` seconds of a simulated clock and returns the waits.
std::vector<double> Waits(FrameLimiter& limiter, double& now, const std::vector<double>& work) {
    std::vector<double> waits;
    for (double w : work) {
        now += w;
        double wait = limiter.wait(now);
        waits.push_back(wait);
        now += wait;
    }
    return waits;
}

TEST(FrameLimiter, CapsTheRateAndCountsTheFrameItself) {
    FrameLimiter limiter(50);  // 20 ms a frame
    double now = 0;
    std::vector<double> waits = Waits(limiter, now, {0.001, 0.005, 0.005, 0.019});
    // The first frame starts the schedule; after that each frame's work comes off its wait.
    EXPECT_NEAR(waits[0], 0.020, 1e-9);
    EXPECT_NEAR(waits[1], 0.015, 1e-9);
    EXPECT_NEAR(waits[2], 0.015, 1e-9);
    EXPECT_NEAR(waits[3], 0.001, 1e-9);
    EXPECT_NEAR(now, 0.001 + 4 * 0.020, 1e-9);  // no drift over the frames
}

TEST(FrameLimiter, ASlightlyLateFrameIsMadeUpOnce) {
    FrameLimiter limiter(50);
    double now = 0;
    std::vector<double> waits = Waits(limiter, now, {0, 0.025, 0.005});
    EXPECT_EQ(waits[1], 0);              // 5 ms late
    EXPECT_NEAR(waits[2], 0.010, 1e-9);  // the next frame keeps the schedule
}

TEST(FrameLimiter, AStallDoesNotBringABurstOfFrames) {
    FrameLimiter limiter(50);
    double now = 0;
    std::vector<double> waits = Waits(limiter, now, {0, 1.0, 0.005, 0.005});
    EXPECT_EQ(waits[1], 0);
    // A second behind: the schedule restarts instead of running 50 frames unpaced.
    EXPECT_NEAR(waits[2], 0.015, 1e-9);
    EXPECT_NEAR(waits[3], 0.015, 1e-9);
}

TEST(FrameLimiter, NoLimitNeverWaits) {
    for (int fps : {0, -5}) {
        FrameLimiter limiter(fps);
        double now = 0;
        for (double w : Waits(limiter, now, {0, 0.001, 0.001})) EXPECT_EQ(w, 0) << fps;
    }
}

}  // namespace
}  // namespace engine
