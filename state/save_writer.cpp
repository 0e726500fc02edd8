/*
 * Runs each save on the caller's thread, inside Submit itself, so Finish has nothing to wait for.
 * The failure text and the used buffer are kept for later Take calls.
 */
#include "state/save_writer.h"

#include <utility>

namespace state {
namespace {

class SynchronousSaveWriter final : public SaveWriter {
  public:
    explicit SynchronousSaveWriter(Write write) : write_(std::move(write)) {}

    void Submit(std::string path, std::string bytes) override {
        std::string error;
        // A later successful write leaves an earlier failure in place until TakeFailure collects
        // it.
        if (!write_(path, bytes, error)) failure_ = error.empty() ? "the save could not be written" : error;
        spare_ = std::move(bytes);
    }
    void Finish() override {}
    std::string TakeFailure() override { return std::exchange(failure_, {}); }
    std::string TakeBuffer() override {
        std::string buffer = std::move(spare_);
        buffer.clear();
        return buffer;
    }

  private:
    Write write_;
    std::string failure_;
    std::string spare_;
};

}  // namespace

std::unique_ptr<SaveWriter> MakeSynchronousSaveWriter(SaveWriter::Write write) {
    return std::make_unique<SynchronousSaveWriter>(std::move(write));
}

}  // namespace state
