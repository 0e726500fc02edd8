/*
 * Estimates how a fight would go by running simulated attempts off the game's thread and reducing
 * them to a win rate, a mean time or a highest layer. Start copies what the worker needs, the
 * worker fills its Job and then sets done, and Poll joins the thread and hands the result over
 * once. Cancel moves a running Job to retiring_, where Reap joins it after it has ended. While a
 * worker runs, the two sides talk through atomics alone.
 */
#include "battle/clear_predictor.h"

#include <algorithm>
#include <random>
#include <thread>

#include "config/read_config.h"
#include "engine/engine.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"

namespace NsBattle {
namespace {

// Raised by the starting thread and lowered by the worker, so cancelled predictions count until
// their worker ends.
std::atomic<int> inFlight{0};

// The tower's top layer, as the tower battle ends there.
int TopLayer() { return NsBasic::ReadConfig::Instance().SpecialDataGather().TowerMapData.layer; }

uint64_t FreshSeed() {
    if (ClearPredictor::SeedSource) return ClearPredictor::SeedSource();
    // Never the game's generator: its sequence belongs to the real battle.
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Workers beside the game's own thread, which must keep its frame.
int Jobs() { return std::clamp(HardwareJobs() - 1, 1, 4); }

Prediction OfMap(const std::vector<AttemptResult>& results) {
    Prediction p;
    p.attempts = static_cast<int>(results.size());
    int won = 0;
    double wonSeconds = 0, allSeconds = 0;
    for (const AttemptResult& r : results) {
        won += r.won;
        wonSeconds += r.won ? r.seconds : 0;
        allSeconds += r.seconds;
    }
    if (p.attempts > 0) {
        p.winRate = static_cast<double>(won) / p.attempts;
        // Wins of 40 s and 60 s with a loss of 90 s give 50 s; with no win at all, the mean of
        // every attempt is used.
        p.seconds = won > 0 ? wonSeconds / won : allSeconds / p.attempts;
    }
    return p;
}

}  // namespace

// Held by both the predictor and the worker's lambda. The plain fields may be read only after done
// is set, and thread must be joined before the last holder lets go, as destroying a joinable
// std::thread ends the program.
struct ClearPredictor::Job {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    Prediction result;
    bool failed = false;
};

bool ClearPredictor::Available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return Enabled;
#endif
}

int ClearPredictor::InFlight() { return inFlight.load(); }

ClearPredictor::~ClearPredictor() {
    // Puts a running job on retiring_ too, so the one loop below joins every worker.
    Cancel();
    for (auto& job : retiring_) job->thread.join();  // told to stop: within a frame of a battle
}

void ClearPredictor::PredictMap(const StoreData& record, int map, int difficulty) {
    Fight fight;
    fight.map = map;
    fight.difficulty = difficulty;
    Start(record, fight);
}

void ClearPredictor::PredictTower(const StoreData& record, int startLayer) {
    Fight fight;
    fight.tower = startLayer;
    Start(record, fight);
}

// Cancels first, so an earlier prediction is dropped even when no new one can start.
void ClearPredictor::Start(const StoreData& record, const Fight& fight) {
    Cancel();
    if (!Available()) return;
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    HeadlessConfig config;
    config.resources = e->config().resources;
    if (NsBasic::ReadConfig::TextProvider) config.configText = NsBasic::ReadConfig::TextProvider();
    // The record is written out here, on the caller's thread, so the worker reads a private copy
    // while the game goes on changing its own.
    const std::string start = nrbf::WriteStoreData(record);
    const uint64_t seed = FreshSeed();
    const int top = fight.tower > 0 ? TopLayer() : 0;
    auto job = std::make_shared<Job>();
    ++inFlight;
    job->thread = std::thread([job, config, start, fight, seed, top] {
        try {
            if (fight.map > 0) {
                job->result = OfMap(RunAttempts(config, start, fight, seed, kAttempts, Jobs(), &job->stop));
                // Fewer results than asked for means the run was cut short, and a rate from them
                // is not shown.
                job->failed = job->result.attempts < kAttempts;
            } else {
                // The climb: a layer counts as cleared when most of its
                // attempts clear it; the next layer is then tried (moving on
                // heals the team, as a fresh attempt starts).
                Fight layer = fight;
                job->result.highestLayer = fight.tower - 1;
                for (; layer.tower <= top && !job->stop; ++layer.tower) {
                    // First seeds lie kLayerAttempts apart: layer 3 starts at seed + 30, layer 4
                    // at seed + 40.
                    const uint64_t first = seed + static_cast<uint64_t>(layer.tower) * kLayerAttempts;
                    const Prediction p =
                        OfMap(RunAttempts(config, start, layer, first, kLayerAttempts, Jobs(), &job->stop));
                    job->result.attempts += p.attempts;
                    // Exactly half is enough. Starting at layer 5, with 8, 5 and 4 wins out of 10,
                    // the climb stops at layer 7 and reports 6.
                    if (p.attempts < kLayerAttempts || p.winRate < 0.5) break;
                    job->result.highestLayer = layer.tower;
                }
                job->failed = job->stop;
            }
        } catch (const std::exception&) {
            // An exception leaving a thread's function would end the whole program, so it becomes
            // a failed job.
            job->failed = true;
        }
        // Set after result and failed are final, and before the count drops, so whoever reads
        // InFlight() as 0 finds done already set.
        job->done = true;
        --inFlight;
    });
    job_ = std::move(job);
}

void ClearPredictor::Cancel() {
    if (!job_) return;
    job_->stop = true;
    retiring_.push_back(std::move(job_));
    job_ = nullptr;
}

// Joins only workers that have set done, so the wait is no longer than the thread's last few
// steps.
void ClearPredictor::Reap() {
    for (auto it = retiring_.begin(); it != retiring_.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            it = retiring_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<Prediction> ClearPredictor::Poll() {
    Reap();
    if (!job_ || !job_->done) return std::nullopt;
    job_->thread.join();
    // Emptying job_ makes Running() false and keeps the next Poll from giving the same result
    // again.
    std::shared_ptr<Job> job = std::move(job_);
    job_ = nullptr;
    return job->failed ? Prediction{} : job->result;  // no attempts: nothing to tell
}

}  // namespace NsBattle
