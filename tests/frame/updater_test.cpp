/*
 * Checks the per-frame callback list: entries are told apart by target and method, they run in the
 * order added, and a run works on the list as it stood when the run began. The tests register
 * methods of small Probe objects that append marks to a shared string, so after Handler the string
 * shows which callbacks ran and in what order. A Probe also points to its updater, which lets a
 * callback add or remove entries in mid-run.
 */
#include "frame/updater.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NS_UF::Action;
using NS_UF::Updater;

struct Probe {
    Updater* updater = nullptr;
    std::string* log = nullptr;
    char mark = '?';
    void Step() { *log += mark; }
    void Other() { *log += '!'; }
    void RemoveSelf() {
        *log += mark;
        updater->Remove(Action::Of(this, &Probe::RemoveSelf));
    }
    void AddStep() {
        *log += '+';
        updater->Add(Action::Of(this, &Probe::Step));
    }
};

TEST(Action, IdentityIsTheTargetAndTheMethod) {
    Probe a, b;
    EXPECT_EQ(Action::Of(&a, &Probe::Step), Action::Of(&a, &Probe::Step));
    EXPECT_FALSE(Action::Of(&a, &Probe::Step) == Action::Of(&b, &Probe::Step));
    EXPECT_FALSE(Action::Of(&a, &Probe::Step) == Action::Of(&a, &Probe::Other));
    // An empty action equals nothing, not even another empty one.
    EXPECT_FALSE(Action() == Action());
}

TEST(Updater, DuplicatesRunTwiceAndRemoveTakesTheLastEqualOne) {
    std::string log;
    Updater u;
    Probe a{&u, &log, 'a'}, b{&u, &log, 'b'};
    u.Add(Action::Of(&a, &Probe::Step));
    u.Add(Action::Of(&b, &Probe::Step));
    u.Add(Action::Of(&a, &Probe::Step));
    u.Handler();
    EXPECT_EQ(log, "aba");
    u.Remove(Action::Of(&a, &Probe::Step));  // the last 'a' goes, order stays
    u.Remove(Action::Of(&a, &Probe::Other)); // not there: nothing changes
    log.clear();
    u.Handler();
    EXPECT_EQ(log, "ab");
    u.Clear();
    log.clear();
    u.Handler();
    EXPECT_EQ(log, "");
}

TEST(Updater, TheListIsFixedWhileItRuns) {
    std::string log;
    Updater u;
    Probe self{&u, &log, 's'}, adder{&u, &log, 'x'}, tail{&u, &log, 't'};
    u.Add(Action::Of(&self, &Probe::RemoveSelf));
    u.Add(Action::Of(&adder, &Probe::AddStep));
    u.Add(Action::Of(&tail, &Probe::Step));
    u.Handler();  // self removes itself and still ran; adder adds 'x' which waits a frame
    EXPECT_EQ(log, "s+t");
    log.clear();
    u.Handler();
    // The first run left adder, tail and one 'x' step in the list, which gives "+tx". The adder
    // has queued a second 'x' by now, again held back for the next run.
    EXPECT_EQ(log, "+tx");
}

TEST(Updater, AFailingCallbackEndsTheFrame) {
    std::string log;
    Updater u;
    Probe a{&u, &log, 'a'};
    struct Thrower {
        void Boom() { throw std::runtime_error("boom"); }
    } thrower;
    u.Add(Action::Of(&thrower, &Thrower::Boom));
    u.Add(Action::Of(&a, &Probe::Step));
    // The exception passes out through Handler, so the entry after the thrower is not reached and
    // the log stays empty.
    EXPECT_THROW(u.Handler(), std::runtime_error);
    EXPECT_EQ(log, "");
}

}  // namespace
