#pragma once
// The battle without a window and without a save file: a headless engine on
// the built resources, the game's tables, and the real battle panels driven
// frame by frame. The battle simulator (tools/sim) and the benchmarks use it,
// so they run exactly the code the game runs.
//
//   NsBattle::HeadlessBattle sim({resources});
//   sim.SetStart(record);                  // every attempt starts from a copy
//   NsBattle::AttemptResult r = sim.RunMap(1, 1, seed);
//
// The battle's field is built once: the next attempt of the same fight (the
// same map, or the tower at any layer) from the same start record parks its
// fighters and bullets and puts the field back as built, instead of making
// the views again; it plays exactly as on a new one.
//
// One at a time on a thread: it owns that thread's Manager, tables, random
// generator and engine while it lives (they are per thread). Built on a worker
// thread it leaves the game on the main thread untouched, so several may run
// side by side, one per thread. It opens no font and never draws.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class StoreData;
namespace engine {
class Engine;
}

namespace NsBattle {

class FieldBattle;

struct HeadlessConfig {
    std::filesystem::path resources;  // the built resources folder
    std::string configText;           // empty: the resources' "config"
    float dt = 1.0f / 60;             // the frame time, as the game's headless default
};

struct AttemptResult {
    bool finished = false;  // the attempt ended before the time limit
    bool won = false;
    double seconds = 0;  // battle time from opening the battle to its end
    int frames = 0;      // frames it took: fewer at a higher speed
    int layersCleared = 0;
    int kills = 0;
    int drops = 0;   // pieces of equipment kept in the bag
    float gold = 0;  // gained: kills, and drops sold at once
    float renown = 0;
    float badges = 0;
    std::string endMessage;
};

class HeadlessBattle {
  public:
    // Throws (engine::Error, NsBasic::ConfigError) when the resources or the tables are unusable.
    explicit HeadlessBattle(const HeadlessConfig& config);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // The record every attempt starts from: a fresh copy of it for each one.
    void SetStart(const StoreData& start);
    // The same from a record as nrbf::WriteStoreData writes it.
    void SetStartRecord(std::string record);
    // A new game with no team.
    static std::shared_ptr<StoreData> NewGame();

    // One attempt of a map at a difficulty, until it ends or maxSeconds of game time pass.
    AttemptResult RunMap(int mapId, int difficulty, uint64_t seed, double maxSeconds = 3600);
    // A tower layer from the frontier: until it is first cleared, or the team falls.
    AttemptResult RunTower(int layer, uint64_t seed, double maxSeconds = 3600);

    // Step by step, for the benchmarks: open a battle, run frames, close it.
    // Opening ends the battle before; the field stays open after an attempt
    // until the next opens or Close() takes it down.
    FieldBattle& OpenMap(int mapId, int difficulty, uint64_t seed);
    FieldBattle& OpenTower(int layer, uint64_t seed);
    // One frame: as many battle steps as the speed says.
    void Frame();
    void Close();
    // The battle speed (1, 2 or 4 steps a frame) and auto-continue, for this
    // and the next battles; both start at the game's defaults (1, off).
    void SetSpeed(int speed);
    int Speed() const;
    void SetAutoContinue(bool on);
    StoreData& Data();
    engine::Engine& Engine();
    float Dt() const { return dt_; }
    // An attempt stops early, unfinished, once *stop is true (checked every frame).
    void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }

  private:
    static constexpr int kTower = 0;  // the fight of a field: a map id, or the tower
    // The open battle is that fight's, built from the current start record, and still open.
    bool Reopens(int fight) const;
    // Ends the battle before opening that fight: parks the field when it
    // reopens (true), closes the battle otherwise.
    bool Leave(int fight);
    void Begin(uint64_t seed);
    FieldBattle& Push(int fight, std::shared_ptr<FieldBattle> panel);
    AttemptResult Run(FieldBattle& battle, double maxSeconds, bool untilFirstClear);

    std::unique_ptr<engine::Engine> engine_;
    std::string start_;  // the start record, serialised
    unsigned startGeneration_ = 0;
    float dt_;
    FieldBattle* battle_ = nullptr;
    std::weak_ptr<FieldBattle> kept_;  // battle_, while its panel lives
    int keptFight_ = -1;
    unsigned keptStart_ = 0;  // the start record it was built from
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace NsBattle
