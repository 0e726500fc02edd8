// tornq_sim: the battle simulator. Runs the game's own battle code headless
// (no window, no save file) many times with different seeds and tells how a
// team fares on a map or a tower layer.
//
//   tornq_sim --team "1:3,2:3,3:3,4:3,5:3,6:3:4" --map 1 --runs 200
//   tornq_sim --save path/to/tornq_game.data --tower 5 --runs 100
//
// See --help for every option.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/attempt_runner.h"
#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"

namespace {

namespace fs = std::filesystem;

const char* const kHelp = R"(tornq_sim: how a team fares, by the game's own battle code run headless.

The team (one of):
  --save FILE          the battle team of a save file (tornq_game.data), with its mercenary group
  --team SPEC          heroes separated by commas, each CARD[:LEVEL[:JOB]][:gear=LEVEL/GRADE][:skill=ID/GRADE];
                       e.g. "25:60:1:gear=6/2:skill=0/3"; levels are bought with the growth a level-up draws
  --gear LEVEL/GRADE   a full set of equipment for every hero of --team that names none
  --skill ID/GRADE     an active skill for every hero of --team that names none
  --mercenary LEVEL    the mercenary group's level (default 0; with --save, the save's)

The fight (one of):
  --map ID             a world map, 1 to 12 ...
  --difficulty D       ... at difficulty 1 (普通), 2 (困难) or 3 (噩梦); default 1
  --tower LAYER        a trial-tower layer, from the frontier: won when it is first cleared

The runs:
  --runs N             attempts, each with its own seed (default 100)
  --jobs N             threads to run them on (default: every core); the results are
                       the same for any number of threads
  --seed S             the first seed (default 1); attempt i uses S + i
  --dt SECONDS         the frame time (default 1/60, as the game's headless default)
  --max-seconds S      game time after which an attempt counts as lost (default 1800)
  --resources DIR      the built resources (default: the folder "resources" beside this program)
  --config FILE        another configuration text instead of the resources' config
  --line               one line of key=value pairs instead of the report

It prints the win rate, the time to clear (won attempts), and what the attempts
paid: per attempt and per hour of play, attempts played back to back, lost
ones included.
)";

struct Options {
    std::string save, team, gear, skill, resources, config;
    int mercenary = -1;
    int map = 0, difficulty = 1, tower = 0, runs = 100, jobs = 0;
    uint64_t seed = 1;
    double dt = 1.0 / 60, maxSeconds = 1800;
    bool line = false;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tornq_sim: " << message << "\n";
    std::exit(2);
}

template <class T>
T Number(const std::string& option, const std::string& text) {
    std::istringstream in(text);
    T value{};
    if (!(in >> value) || !in.eof()) Fail(option + ": \"" + text + "\" is no number");
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            std::exit(0);
        }
        if (a == "--line") {
            o.line = true;
            continue;
        }
        if (i + 1 >= argc) Fail(a + " needs a value (see --help)");
        const std::string v = argv[++i];
        if (a == "--save")
            o.save = v;
        else if (a == "--team")
            o.team = v;
        else if (a == "--gear")
            o.gear = v;
        else if (a == "--skill")
            o.skill = v;
        else if (a == "--mercenary")
            o.mercenary = Number<int>(a, v);
        else if (a == "--map")
            o.map = Number<int>(a, v);
        else if (a == "--difficulty")
            o.difficulty = Number<int>(a, v);
        else if (a == "--tower")
            o.tower = Number<int>(a, v);
        else if (a == "--runs")
            o.runs = Number<int>(a, v);
        else if (a == "--jobs")
            o.jobs = Number<int>(a, v);
        else if (a == "--seed")
            o.seed = Number<uint64_t>(a, v);
        else if (a == "--dt")
            o.dt = Number<double>(a, v);
        else if (a == "--max-seconds")
            o.maxSeconds = Number<double>(a, v);
        else if (a == "--resources")
            o.resources = v;
        else if (a == "--config")
            o.config = v;
        else
            Fail("unknown option " + a + " (see --help)");
    }
    if (o.save.empty() == o.team.empty()) Fail("give a team: --save FILE or --team SPEC");
    if ((o.map > 0) == (o.tower > 0)) Fail("give a fight: --map ID or --tower LAYER");
    if (o.map > 12 || o.map < 0 || o.tower > 50 || o.tower < 0) Fail("maps are 1 to 12, tower layers 1 to 50");
    if (o.difficulty < 1 || o.difficulty > 3) Fail("--difficulty is 1, 2 or 3");
    if (o.jobs < 0) Fail("--jobs must be positive");
    if (o.runs < 1 || o.dt <= 0 || o.dt > 0.5 || o.maxSeconds <= 0)
        Fail("--runs, --dt and --max-seconds must be positive (dt at most 0.5)");
    return o;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path + ": cannot be read");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path BesideProgram() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path() : exe.parent_path()) / "resources";
}

// The start record: the save's, or a new game with the described team.
std::shared_ptr<StoreData> StartRecord(const Options& o) {
    if (!o.save.empty()) {
        nrbf::ReadResult r = nrbf::ReadStoreData(ReadFile(o.save));
        if (!r.data) Fail(o.save + ": " + r.error);
        if (r.data->GetUseCount() == 0) Fail(o.save + ": the battle team is empty");
        if (o.mercenary >= 0) NsBattle::SetMercenaryLevel(*r.data, o.mercenary);
        return r.data;
    }
    std::vector<NsBattle::HeroSpec> heroes;
    std::string error;
    if (!NsBattle::ParseTeamSpec(o.team, heroes, error)) Fail("--team: " + error);
    if (heroes.size() > 6) Fail("--team: the battle team has six places");
    NsBattle::HeroSpec shared;
    if (!o.gear.empty() && !NsBattle::ParseHeroSpec("0:0:0:gear=" + o.gear, shared, error)) Fail("--gear: " + error);
    if (!o.skill.empty() && !NsBattle::ParseHeroSpec("0:0:0:skill=" + o.skill, shared, error))
        Fail("--skill: " + error);
    auto data = NsBattle::HeadlessBattle::NewGame();
    for (size_t i = 0; i < heroes.size(); ++i) {
        NsBattle::HeroSpec spec = heroes[i];
        if (spec.gearLevel == 0 && shared.gearLevel > 0) {
            spec.gearLevel = shared.gearLevel;
            spec.gearGrade = shared.gearGrade;
        }
        if (spec.skillId < 0 && shared.skillId >= 0) {
            spec.skillId = shared.skillId;
            spec.skillGrade = shared.skillGrade;
        }
        auto hero = NsBattle::MakeHero(spec, error);
        if (!hero) Fail("--team: " + error);
        NsBattle::PlaceInTeam(*data, static_cast<int>(i), hero);
    }
    NsBattle::SetMercenaryLevel(*data, std::max(o.mercenary, 0));
    // A bag with room for every drop, as a player who keeps it tidy has.
    data->EquipBagPageNum = 10;
    return data;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    NsBattle::HeadlessConfig config;
    config.resources = o.resources.empty() ? BesideProgram() : fs::path(o.resources);
    config.dt = static_cast<float>(o.dt);
    if (!o.config.empty()) config.configText = ReadFile(o.config);
    try {
        std::string start;
        {
            // The team is built once, with its own draws, on this thread's
            // tables; every attempt then starts from a copy on a worker.
            NsBattle::HeadlessBattle sim(config);
            NsBasic::RandomNum::Seed(o.seed);
            start = nrbf::WriteStoreData(*StartRecord(o));
        }
        NsBattle::Fight fightOf;
        fightOf.map = o.map;
        fightOf.difficulty = o.difficulty;
        fightOf.tower = o.tower;
        fightOf.maxSeconds = o.maxSeconds;
        const int jobs = o.jobs > 0 ? o.jobs : NsBattle::HardwareJobs();

        int won = 0, unfinished = 0;
        double wonSeconds = 0, allSeconds = 0, fastest = 1e18, slowest = 0;
        double gold = 0, renown = 0, badges = 0, kills = 0, drops = 0;
        const auto began = std::chrono::steady_clock::now();
        const std::vector<NsBattle::AttemptResult> results =
            NsBattle::RunAttempts(config, start, fightOf, o.seed, o.runs, jobs);
        // Summed in seed order, so that the figures are the same for any --jobs.
        for (const NsBattle::AttemptResult& r : results) {
            unfinished += !r.finished;
            if (r.won) {
                ++won;
                wonSeconds += r.seconds;
                fastest = std::min(fastest, r.seconds);
                slowest = std::max(slowest, r.seconds);
            }
            allSeconds += r.seconds;
            gold += r.gold;
            renown += r.renown;
            badges += r.badges;
            kills += r.kills;
            drops += r.drops;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const double n = o.runs, perHour = allSeconds > 0 ? 3600 / allSeconds : 0;
        const double winRate = won / n, clear = won ? wonSeconds / won : 0;
        std::string fight = o.map > 0 ? "map " + std::to_string(o.map) + " difficulty " + std::to_string(o.difficulty)
                                      : "tower layer " + std::to_string(o.tower);
        if (o.line) {
            std::cout << "fight=\"" << fight << "\" runs=" << o.runs << " win=" << Fixed(winRate, 3)
                      << " clear_s=" << Fixed(clear, 1) << " gold=" << Fixed(gold / n, 1)
                      << " renown=" << Fixed(renown / n, 1) << " badges=" << Fixed(badges / n, 2)
                      << " gold_h=" << Fixed(gold * perHour, 0) << " renown_h=" << Fixed(renown * perHour, 0)
                      << " badges_h=" << Fixed(badges * perHour, 0) << " kills=" << Fixed(kills / n, 1)
                      << " drops=" << Fixed(drops / n, 2) << " unfinished=" << unfinished
                      << " wall_ms=" << Fixed(wall * 1000 / n, 2) << " jobs=" << jobs << "\n";
            return 0;
        }
        std::cout << fight << ", " << o.runs << " attempts (seeds " << o.seed << " to " << o.seed + o.runs - 1 << ")\n";
        std::cout << "  won:            " << Fixed(winRate * 100, 1) << " %";
        if (unfinished)
            std::cout << " (" << unfinished << " still undecided after " << o.maxSeconds << " s, counted as lost)";
        std::cout << "\n";
        if (won)
            std::cout << "  time to clear:  " << Fixed(clear, 1) << " s (fastest " << Fixed(fastest, 1) << ", slowest "
                      << Fixed(slowest, 1) << ")\n";
        std::cout << "  per attempt:    gold " << Fixed(gold / n, 0) << ", renown " << Fixed(renown / n, 1)
                  << ", badges " << Fixed(badges / n, 2) << ", kills " << Fixed(kills / n, 1) << ", drops kept "
                  << Fixed(drops / n, 2) << "\n";
        std::cout << "  per hour:       gold " << Fixed(gold * perHour, 0) << ", renown " << Fixed(renown * perHour, 0)
                  << ", badges " << Fixed(badges * perHour, 0) << " (attempts back to back, "
                  << Fixed(allSeconds / n, 1) << " s each)\n";
        std::cout << "  simulated in:   " << Fixed(wall * 1000 / n, 1) << " ms an attempt, "
                  << Fixed(allSeconds / wall, 0) << " times real time, on " << jobs << " threads\n";
    } catch (const std::exception& e) {
        std::cerr << "tornq_sim: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
