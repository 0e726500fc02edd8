#pragma once
// Colours with 0..1 channels, as the game's data gives them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "green", "white" ...).
    static std::optional<Color> parse(std::string_view text);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    // 0..255 per channel, clamped; packed as 0xRRGGBBAA.
    uint32_t toRgba8() const;
    static uint8_t channel8(float v);
};

}  // namespace engine
