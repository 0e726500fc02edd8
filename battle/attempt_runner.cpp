/*
 * Runs a series of simulated fights on several threads, attempt i with seed firstSeed + i. Each
 * worker has its own HeadlessBattle and draws the next index from a shared counter, so the seeds
 * do not depend on which thread takes them. Results are stored by index and cut at the first
 * attempt that did not finish.
 */
#include "battle/attempt_runner.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace NsBattle {

// hardware_concurrency may return 0 when the number is unknown.
int HardwareJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::vector<AttemptResult> RunAttempts(const HeadlessConfig& config, const std::string& start, const Fight& fight,
                                       uint64_t firstSeed, int count, int jobs, const std::atomic<bool>* stop) {
    std::vector<AttemptResult> results(static_cast<size_t>(std::max(count, 0)));
    // char and not bool: vector<bool> packs its flags into shared words, which threads could not
    // write at the same time.
    std::vector<char> ran(results.size(), 0);
    std::atomic<int> next{0};
    std::mutex failing;
    std::string failure;
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    auto work = [&] {
        try {
            HeadlessBattle sim(config);
            sim.SetStartRecord(start);
            sim.SetStop(stop);
            for (int i = next++; i < count && !stopped(); i = next++) {
                const uint64_t seed = firstSeed + static_cast<uint64_t>(i);
                results[static_cast<size_t>(i)] = fight.map > 0
                                                      ? sim.RunMap(fight.map, fight.difficulty, seed, fight.maxSeconds)
                                                      : sim.RunTower(fight.tower, seed, fight.maxSeconds);
                ran[static_cast<size_t>(i)] = !stopped();  // an attempt cut short does not count
            }
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(failing);
            if (failure.empty()) failure = e.what();
            // Uses up the counter, so the other workers stop after their current attempt.
            next = count;
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < std::clamp(jobs, 1, std::max(count, 1)); ++t) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
    // Thrown again only after all threads are joined, since an exception leaving a thread would
    // end the program.
    if (!failure.empty()) throw std::runtime_error(failure);
    // Cut short: only the attempts that ran to the end, still in seed order,
    // up to the first one missing (so that a prefix of seeds is reported).
    size_t done = 0;
    while (done < results.size() && ran[done]) ++done;
    results.resize(done);
    return results;
}

}  // namespace NsBattle
