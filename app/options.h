#pragma once
// The command line. Every settings key can also be given here and then wins
// over settings.json for this run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;     // run this automation script headless, then exit
    std::string dataDir;    // empty: the platform's data folder
    std::string resources;  // empty: the resources folder beside the executable
    std::optional<std::uint64_t> seed;
    double dt = 1.0 / 60.0;  // headless frame time
    std::string clock;       // "yyyy-MM-dd HH:mm:ss": device clock start in headless runs
    bool predictor = true;   // the clear predictor of the map and tower boxes

    // Settings overrides (same names as the keys of settings.json).
    std::optional<std::string> timeServer;
    std::optional<std::string> adPlacementId;
    std::optional<std::string> chatGroupLink;
    std::optional<std::string> font;
    std::optional<std::string> window;
    std::optional<double> uiScale;
    std::optional<int> battleSpeed;
    std::optional<bool> autoContinue;
    std::optional<int> maxFps;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
