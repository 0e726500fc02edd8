// The battle simulator's report for fixed seeds: the win rates, times and
// incomes it printed when these lines were written down, on one thread and on
// several. Only the wall time it took is left out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct SimRun {
    int status = -1;
    std::string out;
};

SimRun Sim(const std::string& args) {
    const std::string command =
        std::string("'") + TORNQ_SIM_BINARY + "' --resources '" + TORNQ_RESOURCES_DIR + "' " + args + " 2>&1";
    SimRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return r;
}

// The report without what depends on the machine: the "simulated in" line, and
// the wall time and thread count at the end of a --line.
std::string Figures(std::string out) {
    const size_t simulated = out.find("  simulated in:");
    if (simulated != std::string::npos) out.erase(simulated, out.find('\n', simulated) + 1 - simulated);
    for (size_t wall; (wall = out.find(" wall_ms=")) != std::string::npos;)
        out.erase(wall, out.find('\n', wall) - wall);
    return out;
}

struct Case {
    const char* args;
    const char* report;
};

const Case kCases[] = {
    {"--team 7:6:1,7:6:1,1:6:3,8:6:2,2:6:2,2:6:4 --gear 1/2 --mercenary 2 --map 2 --difficulty 2 --runs 8",
     "map 2 difficulty 2, 8 attempts (seeds 1 to 8)\n"
     "  won:            87.5 %\n"
     "  time to clear:  79.1 s (fastest 73.7, slowest 84.2)\n"
     "  per attempt:    gold 959, renown 48.8, badges 4.88, kills 38.9, drops kept 4.50\n"
     "  per hour:       gold 43186, renown 2195, badges 220 (attempts back to back, 79.9 s each)\n"},
    {"--team 22:60:1,18:60:1,18:60:3,23:60:2,19:60:2,19:60:4 --gear 6/2 --mercenary 55 --tower 5 --runs 6 --seed 40",
     "tower layer 5, 6 attempts (seeds 40 to 45)\n"
     "  won:            66.7 %\n"
     "  time to clear:  35.0 s (fastest 29.4, slowest 46.8)\n"
     "  per attempt:    gold 1807, renown 19.3, badges 0.67, kills 10.2, drops kept 3.33\n"
     "  per hour:       gold 182370, renown 1952, badges 67 (attempts back to back, 35.7 s each)\n"},
    {"--team 1:3,2:3,3:3,4:3,5:3,6:3:4 --map 1 --runs 6 --seed 11 --line",
     "fight=\"map 1 difficulty 1\" runs=6 win=1.000 clear_s=61.8 gold=504.2 renown=25.0 badges=5.00 gold_h=29366 "
     "renown_h=1456 badges_h=291 kills=37.8 drops=2.50 unfinished=0\n"},
};

TEST(SimReport, FixedSeedsPrintTheRecordedFiguresOnAnyNumberOfThreads) {
    for (const Case& c : kCases) {
        for (const char* jobs : {"1", "3"}) {
            const SimRun r = Sim(std::string(c.args) + " --jobs " + jobs);
            ASSERT_EQ(r.status, 0) << c.args << "\n" << r.out;
            EXPECT_EQ(Figures(r.out), c.report) << c.args << " --jobs " << jobs;
        }
    }
}

}  // namespace
