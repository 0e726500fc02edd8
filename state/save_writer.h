#pragma once
// Puts serialised saves on disk away from the frame. The record is serialised
// on the main thread (no other thread ever touches it) and handed over as
// bytes; the file work (temporary file, fsync, backup, rename) runs on a
// worker. A record handed over while a write is in flight waits, and a newer
// one replaces it, so a burst of saves costs one more write, of the newest.
//
// Where there are no threads (the browser build) the same interface writes at
// once on the caller's thread; a back end that must do something after each
// completed save wraps the write function it passes in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace state {

class SaveWriter {
  public:
    // Writes bytes as the file at path; false with the reason in error. Called
    // on the worker, one write at a time, so it must touch no shared state.
    using Write = std::function<bool(const std::string& path, std::string_view bytes, std::string& error)>;

    virtual ~SaveWriter() = default;

    // Hands a complete record over; it replaces one still waiting.
    virtual void Submit(std::string path, std::string bytes) = 0;
    // Returns once every record handed over so far is written or has failed.
    virtual void Finish() = 0;
    // The reason of the latest failed write since the last call; "" when none failed.
    virtual std::string TakeFailure() = 0;
    // An empty string to serialise the next record into, with the capacity of
    // one already written, so that a save does not fault in fresh pages.
    virtual std::string TakeBuffer() = 0;
};

// The worker-thread writer, or the synchronous one in a build without threads.
std::unique_ptr<SaveWriter> MakeSaveWriter(SaveWriter::Write write);
// Writes at once, on the caller's thread.
std::unique_ptr<SaveWriter> MakeSynchronousSaveWriter(SaveWriter::Write write);

}  // namespace state
