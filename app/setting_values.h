#pragma once
// What a setting's value may be. settings.json and the command line check
// with the same rules, so that each can name its own fault.
#include <optional>
#include <string>

namespace app {

struct WindowMode {
    bool fullscreen = false;
    int width = 0;  // the window's size before ui_scale (when not fullscreen)
    int height = 0;
};

// "WxH" (at least 90x160) or "fullscreen"; nothing for any other text.
std::optional<WindowMode> ParseWindowMode(const std::string& text);
bool ValidUiScale(double v);
bool ValidMaxFps(long long v);
// Empty (look for the installed CJK font) or a file that exists.
bool ValidFont(const std::string& path);

// The rule in words, for the messages.
inline constexpr const char* kWindowRule = "WxH (at least 90x160) or fullscreen";
inline constexpr const char* kUiScaleRule = "a factor between 0.1 and 10";
inline constexpr const char* kFontRule = "a font file that exists";
inline constexpr const char* kMaxFpsRule = "a whole number of frames between 10 and 1000";

}  // namespace app
