#pragma once
// The per-frame callback list that Main runs once a frame. The battle panels
// add their step here while an attempt runs.
#include <vector>

#include "frame/action.h"

namespace NS_UF {

class Updater {
public:
    // Appends; the same callback added twice runs twice a frame.
    void Add(const Action& action);
    // Removes the last equal callback; nothing happens when there is none.
    void Remove(const Action& action);
    // Empties the list (the argument is ignored, as callers pass their own step).
    void Clear(const Action& action = {});
    // Calls every callback once, in the order added. The list is fixed when the
    // call begins: a callback removed meanwhile still runs if it had not yet,
    // one added meanwhile first runs next frame.
    void Handler();

    size_t Count() const { return actions_.size(); }

private:
    std::vector<Action> actions_;
    std::vector<Action> snapshot_;
    bool running_ = false;
};

}  // namespace NS_UF
