/*
 * Checks setting values against fixed bounds, and splits a window size such as "540x960" into its
 * two numbers around the first x.
 */
#include "app/setting_values.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

// The range from from up to to must be one whole number: empty text, a leading space or plus,
// trailing characters and overflow all fail. out may be written even then, so use it only on true.
bool ParseInt(const std::string& text, size_t from, size_t to, int& out) {
    const char* begin = text.data() + from;
    const char* end = text.data() + to;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace

std::optional<WindowMode> ParseWindowMode(const std::string& text) {
    if (text == "fullscreen") return WindowMode{true, 0, 0};
    const size_t x = text.find('x');
    WindowMode m;
    if (x == std::string::npos || !ParseInt(text, 0, x, m.width) || !ParseInt(text, x + 1, text.size(), m.height))
        return std::nullopt;
    // Beyond any screen, and a bound on what ui_scale multiplies.
    if (m.width < 90 || m.height < 160 || m.width > 16384 || m.height > 16384) return std::nullopt;
    return m;
}

// NaN fails both comparisons and is refused.
bool ValidUiScale(double v) { return v >= 0.1 && v <= 10; }

bool ValidMaxFps(long long v) { return v >= 10 && v <= 1000; }

bool ValidFont(const std::string& path) {
    std::error_code ec;
    return path.empty() || std::filesystem::is_regular_file(path, ec);
}

}  // namespace app
