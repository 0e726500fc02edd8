#include "frame/updater.h"

namespace NS_UF {

void Updater::Add(const Action& action) { actions_.push_back(action); }

void Updater::Remove(const Action& action) {
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        if (*it == action) {
            actions_.erase(std::next(it).base());
            return;
        }
    }
}

void Updater::Clear(const Action&) { actions_.clear(); }

void Updater::Handler() {
    if (actions_.empty()) return;
    // A copy, so that changes made by the callbacks apply from the next frame.
    // It is kept between frames; a callback that runs the list itself gets its own.
    if (running_) {
        const std::vector<Action> nested = actions_;
        for (const Action& action : nested) action();
        return;
    }
    snapshot_.assign(actions_.begin(), actions_.end());
    running_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    for (const Action& action : snapshot_) action();
}

}  // namespace NS_UF
