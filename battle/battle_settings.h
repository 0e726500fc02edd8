#pragma once
// The player's choices that hold for every battle: the speed (fixed battle
// steps a frame) and whether a finished attempt starts again by itself. They
// live in settings.json, not in the save record; the app reads them at start
// and gives the battles a way to write them back.
#include <functional>

namespace NsBattle {

// One set per thread, as the game's other singletons: a simulated battle on a
// worker (the clear predictor) plays at 1 without touching the player's choices.
struct BattleSettings {
    static inline thread_local int Speed = 1;
    static inline thread_local bool AutoContinue = false;
    // Writes both to settings.json; empty where there is no file (tests, the simulator).
    static inline thread_local std::function<void()> Persist;

    // 1, 2 and 4 are the speeds; anything else plays at 1.
    static int ValidSpeed(int speed) { return speed == 2 || speed == 4 ? speed : 1; }
    // The speed button's order: 1, 2, 4, then 1 again.
    static int NextSpeed(int speed) { return ValidSpeed(speed) == 4 ? 1 : ValidSpeed(speed) * 2; }
    static void Save() {
        if (Persist) Persist();
    }
};

}  // namespace NsBattle
