#pragma once
// settings.json in the data folder: the few settings that live outside the
// configuration text. Written with the defaults on the first run.
#include <string>

#include "app/options.h"

namespace app {

struct Settings {
    // Any HTTPS server whose answers carry a "Date" header will do; this one is
    // a small, fast page of a worldwide network with well-kept clocks.
    // Empty or "off" sends nothing.
    std::string timeServer = "https://www.cloudflare.com/cdn-cgi/trace";
    std::string adPlacementId = "local-rewarded";          // empty disables advertisements
    std::string chatGroupLink = "https://tornq.example/group";
    std::string font;               // empty: look for the installed CJK font
    std::string window = "540x960";  // "WxH" or "fullscreen"
    double uiScale = 1.0;
    int battleSpeed = 1;        // battle steps a frame: 1, 2 or 4
    bool autoContinue = false;  // a finished attempt starts again by itself

    bool timeServerOff() const { return timeServer.empty() || timeServer == "off"; }
};

// Reads DIR/settings.json, writing it with the defaults when it does not exist.
// Throws std::runtime_error naming the file and the fault when it cannot be
// read, is not valid JSON, or holds a key of the wrong type.
Settings LoadSettings(const std::string& dataDir);

// Command-line values win over the file.
void ApplyOverrides(Settings& settings, const Options& options);

// Writes DIR/settings.json through a temporary file, so that a failed write
// leaves the old file; false when it could not be written.
bool SaveSettings(const std::string& dataDir, const Settings& settings);

}  // namespace app
