// The worker-thread back end of SaveWriter; a build without threads uses the
// synchronous one instead.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "state/save_writer.h"

namespace state {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

std::unique_ptr<SaveWriter> MakeSaveWriter(SaveWriter::Write write) {
    return MakeSynchronousSaveWriter(std::move(write));
}

#else

namespace {

class ThreadSaveWriter final : public SaveWriter {
  public:
    explicit ThreadSaveWriter(Write write) : write_(std::move(write)), worker_([this] { Run(); }) {}

    // Whatever was handed over is written before the writer goes.
    ~ThreadSaveWriter() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void Submit(std::string path, std::string bytes) override {
        {
            std::lock_guard lock(mutex_);
            if (waiting_) spare_ = std::move(waiting_->bytes);  // never written: a newer record replaces it
            waiting_ = Job{std::move(path), std::move(bytes)};
        }
        wake_.notify_all();
    }

    void Finish() override {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    }

    std::string TakeFailure() override {
        std::lock_guard lock(mutex_);
        return std::exchange(failure_, {});
    }

    std::string TakeBuffer() override {
        std::lock_guard lock(mutex_);
        std::string buffer = std::move(spare_);
        buffer.clear();
        return buffer;
    }

  private:
    struct Job {
        std::string path;
        std::string bytes;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return waiting_ || stopping_; });
            if (!waiting_) return;  // stopping, and nothing left to write
            Job job = std::move(*waiting_);
            waiting_.reset();
            writing_ = true;
            lock.unlock();
            std::string error;
            const bool ok = write_(job.path, job.bytes, error);
            lock.lock();
            writing_ = false;
            if (!ok) failure_ = error.empty() ? "the save could not be written" : error;
            if (spare_.capacity() < job.bytes.capacity()) spare_ = std::move(job.bytes);
            idle_.notify_all();
        }
    }

    Write write_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job is waiting, or the writer stops
    std::condition_variable idle_;  // a write has ended
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string failure_;
    std::string spare_;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<SaveWriter> MakeSaveWriter(SaveWriter::Write write) {
    return std::make_unique<ThreadSaveWriter>(std::move(write));
}

#endif

}  // namespace state
