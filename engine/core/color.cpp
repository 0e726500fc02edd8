#include "engine/core/color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The names rich text and templates may use. The grade names (and the red and
// green of warnings and heals) are the theme's light tints: the game draws them
// on dark panels and on the battle field, where the web colours of the same
// names (pure blue, purple, dark green) cannot be read. This table is the one
// place those tints live; everything that writes <color=NAME> benefits.
constexpr std::array<std::pair<std::string_view, uint32_t>, 24> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x78aaffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"gray", 0xc4c1bbff},
    {"green", 0x86e07eff},   {"grey", 0xc4c1bbff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffb45aff},  {"purple", 0xcf9cf6ff},   {"red", 0xff776bff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffe066ff},    {"gold", 0xffd700ff},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color fromPacked(uint32_t v) { return Color::rgba8(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)); }

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        for (char c : hex) {
            int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            v = (v << 4) | uint32_t(d);
        }
        if (hex.size() == 6) v = (v << 8) | 0xff;
        return fromPacked(v);
    }
    for (const auto& [name, value] : kNamedColors) {
        if (name == text) return fromPacked(value);
    }
    return std::nullopt;
}

uint8_t Color::channel8(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

uint32_t Color::toRgba8() const {
    return uint32_t(channel8(r)) << 24 | uint32_t(channel8(g)) << 16 | uint32_t(channel8(b)) << 8 | channel8(a);
}

}  // namespace engine
