#pragma once
// The game's lazily created singletons (Manager, ReadConfig, ExchangeInfo).
// In play an instance lives for the whole run; tests and the headless runner
// install or drop their own so that one case never leaks into the next.
// Each thread has its own: the game's are the main thread's, and a battle
// simulated on a worker thread (the clear predictor, tornq_sim --jobs) builds
// its own beside them without touching them.
#include <memory>

namespace NS_UF {

template <class T>
class SingleBase {
  public:
    static T& Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return *instance_;
    }
    static bool HasInstance() { return instance_ != nullptr; }
    static void Install(std::unique_ptr<T> instance) { instance_ = std::move(instance); }
    static void Reset() { instance_.reset(); }

  protected:
    SingleBase() = default;

  private:
    static inline thread_local std::unique_ptr<T> instance_;
};

}  // namespace NS_UF
