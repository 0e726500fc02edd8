#pragma once
// Paces a window's frame loop to at most `fps` frames a second by sleeping, so
// that a machine without vsync does not draw as fast as it can. Frames keep a
// steady schedule; a frame that runs late moves the schedule on instead of
// racing through short frames to catch up.
namespace engine {

class FrameLimiter {
  public:
    // fps <= 0: no limit.
    explicit FrameLimiter(int fps) : period_(fps > 0 ? 1.0 / fps : 0) {}

    // Called when a frame is done, with the time now in seconds; returns how
    // long to sleep before the next frame starts.
    double wait(double now);

  private:
    double period_;
    double next_ = -1;  // when the next frame is due; < 0 before the first
};

}  // namespace engine
