#pragma once
// The clear predictor of the map and tower boxes: how the battle team would
// fare, from attempts simulated with fresh seeds on the game's own battle
// code. The attempts run on worker threads, each with its own battle state
// (the game's singletons are per thread), so the game's frame goes on and its
// record and random sequence are never touched. Cancelling never waits for a
// worker: it is told to stop and is collected once it has.
//
// In a build without threads (the browser build without pthreads) there is
// no predictor: Available() is false and the boxes show no prediction.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/attempt_runner.h"

class StoreData;

namespace NsBattle {

struct Prediction {
    int attempts = 0;
    double winRate = 0;
    // Mean game seconds of the won attempts; of all of them when none was won.
    double seconds = 0;
    // Tower: the highest layer cleared from the start layer (start - 1: none).
    int highestLayer = 0;
};

class ClearPredictor {
  public:
    static constexpr int kAttempts = 40;       // a map at a difficulty
    static constexpr int kLayerAttempts = 10;  // each tower layer on the climb
    static bool Available();                   // threads in this build, and Enabled
    static inline bool Enabled = true;         // --predictor off
    // Where fresh seeds come from; a test may fix them.
    static inline std::function<uint64_t()> SeedSource;
    // Predictions being worked out in the whole game (scripts wait for none).
    static int InFlight();

    ClearPredictor() = default;
    ~ClearPredictor();
    ClearPredictor(const ClearPredictor&) = delete;
    ClearPredictor& operator=(const ClearPredictor&) = delete;

    // Starts a prediction for the record's battle team (cancelling one that
    // runs): a map at a difficulty, or the tower from a start layer. The
    // engine's resources and the game's configuration text are used.
    void PredictMap(const StoreData& record, int map, int difficulty);
    void PredictTower(const StoreData& record, int startLayer);
    void Cancel();
    bool Running() const { return job_ != nullptr; }
    // Main thread, once a frame: the prediction once it is done (once; with no
    // attempts when the battle could not be simulated), and the cancelled
    // workers that have stopped are collected.
    std::optional<Prediction> Poll();

  private:
    struct Job;
    void Start(const StoreData& record, const Fight& fight);
    void Reap();

    std::shared_ptr<Job> job_;
    std::vector<std::shared_ptr<Job>> retiring_;
};

}  // namespace NsBattle
