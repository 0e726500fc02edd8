// The save writer: what reaches the write function, in which order, and what
// is told back, for the worker and for the synchronous back end.
#include "state/save_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A write function that records what it wrote and can hold the first write
// until the test lets it go, to hand records over while one is in flight.
struct Disk {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> written;
    bool holdFirst = false, firstStarted = false, released = false;
    std::string failOn;  // a record with these bytes fails

    state::SaveWriter::Write write() {
        return [this](const std::string& path, std::string_view bytes, std::string& error) {
            std::unique_lock lock(mutex);
            if (holdFirst && !firstStarted) {
                firstStarted = true;
                changed.notify_all();
                changed.wait(lock, [this] { return released; });
            }
            written.push_back(path + ":" + std::string(bytes));
            if (bytes == failOn) return (error = "disk full", false);
            return true;
        };
    }
    void waitForFirst() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return firstStarted; });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

using Factory = std::unique_ptr<state::SaveWriter> (*)(state::SaveWriter::Write);
struct Backend {
    const char* name;
    Factory make;
};
const Backend kBackends[] = {{"worker", &state::MakeSaveWriter}, {"synchronous", &state::MakeSynchronousSaveWriter}};

TEST(SaveWriter, WritesInOrderAndTellsEachFailureOnce) {
    for (const Backend& b : kBackends) {
        Disk disk;
        disk.failOn = "2";
        auto writer = b.make(disk.write());
        writer->Submit("a", "1");
        writer->Finish();
        EXPECT_EQ(writer->TakeFailure(), "") << b.name;
        writer->Submit("a", "2");
        writer->Finish();
        EXPECT_EQ(writer->TakeFailure(), "disk full") << b.name;
        EXPECT_EQ(writer->TakeFailure(), "") << b.name;  // told once
        writer->Submit("b", "3");
        writer->Finish();
        EXPECT_EQ(writer->TakeFailure(), "") << b.name;  // a later good write is no failure
        EXPECT_EQ(disk.written, (std::vector<std::string>{"a:1", "a:2", "b:3"})) << b.name;
    }
}

TEST(SaveWriter, HandsBackTheMemoryOfAWrittenRecord) {
    for (const Backend& b : kBackends) {
        Disk disk;
        auto writer = b.make(disk.write());
        writer->Submit("a", std::string(100000, 'x'));
        writer->Finish();
        const std::string buffer = writer->TakeBuffer();
        EXPECT_TRUE(buffer.empty()) << b.name;
        EXPECT_GE(buffer.capacity(), 100000u) << b.name;
    }
}

// Records handed over while one is being written: only the newest is written
// after it, and Finish waits for both.
TEST(SaveWriter, RecordsWaitingBehindAWriteAreCoalescedIntoTheNewest) {
    Disk disk;
    disk.holdFirst = true;
    auto writer = state::MakeSaveWriter(disk.write());
    writer->Submit("a", "1");
    disk.waitForFirst();
    for (const char* r : {"2", "3", "4"}) writer->Submit("a", r);
    disk.release();
    writer->Finish();
    EXPECT_EQ(disk.written, (std::vector<std::string>{"a:1", "a:4"}));
}

TEST(SaveWriter, GoingAwayWritesWhatIsStillWaiting) {
    Disk disk;
    disk.holdFirst = true;
    {
        auto writer = state::MakeSaveWriter(disk.write());
        writer->Submit("a", "1");
        disk.waitForFirst();
        writer->Submit("a", "2");
        disk.release();
    }
    EXPECT_EQ(disk.written, (std::vector<std::string>{"a:1", "a:2"}));
}

}  // namespace
