/*
 * Turns the command line into an Options value or one error message. ParseOptions handles the
 * plain flags itself and looks the other names up in a table of setters, each of which stores its
 * value, after a check where the option has a fixed form. The first error ends the parse, and a
 * repeated option overwrites its earlier value. A script switches headless mode on after the loop,
 * so the order of the options does not matter for that.
 */
#include "app/options.h"

#include "app/setting_values.h"
#include "engine/platform/clock.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// The whole text must be a number: for "0.5s" from_chars stops at the "s", ptr differs from end
// and the result is false. Words such as "nan" do parse, so callers must check the range.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// from_chars reads no minus sign into an unsigned type, so "-1" fails, and a number above 64 bits
// fails with an out-of-range code instead of wrapping.
bool ParseUint64(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""
    // The setters capture o by reference and so write straight into result; the table must not
    // outlive this call.
    const std::map<std::string, Setter> valued = {
        {"--script", [&](const std::string& v) { o.script = v; return std::string(); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return std::string(); }},
        {"--resources", [&](const std::string& v) { o.resources = v; return std::string(); }},
        {"--seed",
         [&](const std::string& v) {
             std::uint64_t n = 0;
             if (!ParseUint64(v, n)) return "--seed expects a non-negative integer, got \"" + v + "\"";
             // Seed 0 is a real seed: the optional is then filled, and RunGame seeds with it
             // instead of with the clock.
             o.seed = n;
             // Written out as std::string because every return of a lambda without a declared
             // return type must have the same type.
             return std::string();
         }},
        {"--dt",
         [&](const std::string& v) {
             double d = 0;
             // !(d > 0) also refuses NaN, which d <= 0 would let through. 0 is refused and 10 is
             // accepted.
             if (!ParseDouble(v, d) || !(d > 0) || d > 10)
                 return "--dt expects seconds between 0 and 10, got \"" + v + "\"";
             o.dt = d;
             return std::string();
         }},
        {"--clock",
         [&](const std::string& v) {
             // Parsing serves only as a check here; the text itself is kept.
             if (!engine::Clock::parse(v))
                 return "--clock expects \"yyyy-MM-dd HH:mm:ss\", got \"" + v + "\"";
             o.clock = v;
             return std::string();
         }},
        {"--predictor",
         [&](const std::string& v) {
             if (v != "on" && v != "off") return "--predictor expects on or off, got \"" + v + "\"";
             o.predictor = v == "on";
             return std::string();
         }},
        {"--time-server", [&](const std::string& v) { o.timeServer = v; return std::string(); }},
        {"--ad-placement", [&](const std::string& v) { o.adPlacementId = v; return std::string(); }},
        {"--chat-group-link", [&](const std::string& v) { o.chatGroupLink = v; return std::string(); }},
        {"--font",
         [&](const std::string& v) {
             if (!ValidFont(v)) return std::string("--font expects ") + kFontRule + ", got \"" + v + "\"";
             o.font = v;
             return std::string();
         }},
        {"--window",
         [&](const std::string& v) {
             if (!ParseWindowMode(v)) return std::string("--window expects ") + kWindowRule + ", got \"" + v + "\"";
             o.window = v;
             return std::string();
         }},
        {"--max-fps",
         [&](const std::string& v) {
             std::uint64_t n = 0;
             // The limit of 1000 is tested on the unsigned value first, so a huge number cannot
             // turn negative in the cast to long long or be cut short in the one to int.
             if (!ParseUint64(v, n) || n > 1000 || !ValidMaxFps(static_cast<long long>(n)))
                 return std::string("--max-fps expects ") + kMaxFpsRule + ", got \"" + v + "\"";
             o.maxFps = static_cast<int>(n);
             return std::string();
         }},
        {"--ui-scale",
         [&](const std::string& v) {
             double d = 0;
             if (!ParseDouble(v, d) || !ValidUiScale(d))
                 return std::string("--ui-scale expects ") + kUiScaleRule + ", got \"" + v + "\"";
             o.uiScale = d;
             return std::string();
         }},
        {"--battle-speed",
         [&](const std::string& v) {
             if (v != "1" && v != "2" && v != "4") return "--battle-speed expects 1, 2 or 4, got \"" + v + "\"";
             // The check leaves a single digit, so subtracting '0' gives its value: '4' - '0' is
             // 4.
             o.battleSpeed = v[0] - '0';
             return std::string();
         }},
        {"--auto-continue",
         [&](const std::string& v) {
             if (v != "on" && v != "off") return "--auto-continue expects on or off, got \"" + v + "\"";
             o.autoContinue = v == "on";
             return std::string();
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first "=" splits, so "--font=a=b.ttf" gives the name "--font" and the value
        // "a=b.ttf".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (auto it = valued.find(arg); it != valued.end()) {
            // The flag, not an empty value, tells whether a value was given: "--ad-placement="
            // passes an empty text and leaves the next argument alone.
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    result.error = arg + " needs a value";
                    return result;
                }
                // Moving i on keeps the loop from reading the value as an option.
                value = args[++i];
            }
            if (std::string err = it->second(value); !err.empty()) {
                result.error = err;
                return result;
            }
        } else {
            result.error = "unknown option \"" + arg + "\" (see --help)";
            return result;
        }
    }
    // A script always runs headless.
    if (!o.script.empty()) o.headless = true;
    return result;
}

// Nothing ties this text to the table in ParseOptions or the defaults in Options, so a new option
// or a changed default has to be written here too.
std::string HelpText() {
    return "Usage: tornq [options]\n"
           "\n"
           "  --headless              run without a window\n"
           "  --script FILE           run an automation script headless, then exit\n"
           "  --data-dir DIR          folder of the save file and settings.json\n"
           "  --resources DIR         resource folder (default: resources beside the executable)\n"
           "  --seed N                seed the game's random generator (replays the same draws)\n"
           "  --dt SECONDS            frame time of headless runs (default 1/60)\n"
           "  --clock \"yyyy-MM-dd HH:mm:ss\"  device clock at the start of a headless run\n"
           "  --predictor on|off      the clear predictor of the map and tower boxes (default on)\n"
           "  --time-server URL|off   network-time address (setting time_server)\n"
           "  --ad-placement ID       advertisement placement id; empty disables ads (setting ad_placement_id)\n"
           "  --chat-group-link URL   link of the players' chat group (setting chat_group_link)\n"
           "  --font FILE             CJK font file (setting font)\n"
           "  --window WxH|fullscreen window size (setting window)\n"
           "  --ui-scale F            window scale factor (setting ui_scale)\n"
           "  --battle-speed 1|2|4    battle steps a frame (setting battle_speed)\n"
           "  --auto-continue on|off  start the next attempt by itself (setting auto_continue)\n"
           "  --max-fps N             frame rate cap of the window, default 60 (setting max_fps)\n"
           "  --help                  this text\n"
           "  --version               print the version\n"
           "\n"
           "Exit status: 0 done; 1 a script check failed; 2 malformed script or command line;\n"
           "3 configuration fault at start-up.\n";
}

}  // namespace app
