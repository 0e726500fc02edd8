#pragma once
// settings.json in the data folder: the few settings that live outside the
// configuration text. Written with the defaults on the first run.
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

struct Settings {
    // Any HTTPS server whose answers carry a "Date" header will do; this one is
    // a small, fast page of a worldwide network with well-kept clocks.
    // Empty or "off" sends nothing.
    std::string timeServer = "https://www.cloudflare.com/cdn-cgi/trace";
    std::string adPlacementId = "local-rewarded";  // empty disables advertisements
    std::string chatGroupLink = "https://tornq.example/group";
    std::string font;                // empty: look for the installed CJK font
    std::string window = "540x960";  // "WxH" or "fullscreen"
    double uiScale = 1.0;
    int battleSpeed = 1;        // battle steps a frame: 1, 2 or 4
    bool autoContinue = false;  // a finished attempt starts again by itself
    int maxFps = 60;  // the window's frame rate cap

    bool timeServerOff() const { return timeServer.empty() || timeServer == "off"; }
};

// What reading settings.json found besides the settings themselves.
struct SettingsReport {
    std::string error;                 // why the file was not used, or could not be written, for the log ("" when fine)
    bool unreadable = false;           // the file was there but unusable: the defaults are in use
    std::string keptAs;                // the name the unusable file was moved to ("" when it could not be moved)
    std::vector<std::string> badKeys;  // keys whose values were unusable, when the rest were read

    // The Chinese notice for the player; "" when there is nothing to tell.
    std::string Notice() const;
};

// Reads DIR/settings.json, writing it with the defaults when it does not exist.
// A file that cannot be read (not JSON, not a regular file) never stops the
// game: it is moved aside, the defaults are used and written, and the report
// says so. A file with values of the wrong kind is moved aside the same way,
// but its readable keys are kept and written back with defaults for the rest. A folder that cannot be written to leaves
// the defaults in use.
Settings LoadSettings(const std::string& dataDir, SettingsReport* report = nullptr);

// Command-line values win over the file.
void ApplyOverrides(Settings& settings, const Options& options);

// Writes DIR/settings.json through a temporary file, so that a failed write
// leaves the old file; false when it could not be written.
bool SaveSettings(const std::string& dataDir, const Settings& settings);

}  // namespace app
