#pragma once
// Notices the player coming back: the device clock, read every frame, has
// jumped ahead by ten minutes or more since the frame before (the game was
// suspended, or the clock moved on while nothing ran). A clock set back is no
// return. Each return is handed out once.
#include <cstdint>

namespace NS_Main {

class ReturnWatch {
  public:
    static constexpr int64_t kAwaySeconds = 600;

    // The device clock of this frame; the first call only starts the watch.
    void Seen(int64_t now);
    // Starts the watch from an earlier moment the player was last seen (the
    // previous run), so that the first frame can already be a return.
    void StartFrom(int64_t lastSeen);
    // True once for each return since the last call; `away` gets how long it was.
    bool TakeReturn(int64_t& away);
    // The player has seen what the pools hold: the return not yet shown is dropped.
    void Forget() { away_ = 0; }

  private:
    bool started_ = false;
    int64_t lastSeen_ = 0;
    int64_t away_ = 0;  // the return not yet handed out; 0 when none
};

}  // namespace NS_Main
