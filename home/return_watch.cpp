/*
 * Adds up clock jumps between Seen calls until TakeReturn hands over the total and clears it.
 */
#include "home/return_watch.h"

namespace NS_Main {

void ReturnWatch::Seen(int64_t now) {
    // A step of 599 adds nothing, one of 600 adds 600.
    if (started_ && now - lastSeen_ >= kAwaySeconds) away_ += now - lastSeen_;  // two returns unseen count as one
    started_ = true;
    lastSeen_ = now;
}

void ReturnWatch::StartFrom(int64_t lastSeen) {
    if (started_) return;
    started_ = true;
    lastSeen_ = lastSeen;
}

bool ReturnWatch::TakeReturn(int64_t& away) {
    if (away_ <= 0) return false;
    away = away_;
    away_ = 0;
    return true;
}

}  // namespace NS_Main
