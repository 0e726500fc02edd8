#include "engine/platform/frame_limiter.h"

namespace engine {

double FrameLimiter::wait(double now) {
    if (period_ <= 0) return 0;
    if (next_ < 0) next_ = now;
    next_ += period_;
    // More than a frame behind (a stall, a dragged window): start the schedule afresh.
    if (next_ < now - period_) next_ = now;
    return next_ > now ? next_ - now : 0;
}

}  // namespace engine
