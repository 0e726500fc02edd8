/*
 * Turns colour texts into straight RGBA values. A palette keeps its definitions as unparsed text,
 * and parse() and base() call each other to follow names until they reach a hex value or a
 * built-in word. Definitions may therefore come in any order, and a bad one is reported only when
 * it is used.
 */
#include "tools/artgen/colour.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

constexpr int kMaxDepth = 16;  // palette names referring to palette names

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Shorter forms are widened to eight digits first: "#fa0" becomes "ffaa00", then "ffaa00ff", so a
// missing alpha means opaque.
Colour parseHex(const std::string& word) {
    std::string digits = word.substr(1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8) throw ValueError("colour '" + word + "' needs 3, 6 or 8 hex digits");
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        int hi = hexDigit(digits[i * 2]), lo = hexDigit(digits[i * 2 + 1]);
        if (hi < 0 || lo < 0) throw ValueError("colour '" + word + "' has a character that is not a hex digit");
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

float modifierAmount(const std::string& word, size_t colon) {
    std::string number = word.substr(colon + 1);
    char* end = nullptr;
    float value = std::strtof(number.c_str(), &end);
    // The number must use up the whole text, so "0.3x" is refused. An empty one needs its own
    // test, because there the end pointer already stands on the terminator.
    if (number.empty() || *end != '\0' || value < 0 || value > 1)
        throw ValueError("modifier '" + word + "' needs a number from 0 to 1 after the colon");
    return value;
}

}  // namespace

Colour mix(const Colour& from, const Colour& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void Palette::define(const std::string& name, const std::string& text) {
    // A name starting with '#' would be read as hex, and one with a space would be split into
    // words, so neither could ever be looked up.
    if (name.empty() || name[0] == '#' || name.find(' ') != std::string::npos)
        throw ValueError("palette name '" + name + "' must be one word not starting with '#'");
    if (!texts_.emplace(name, text).second) throw ValueError("palette colour '" + name + "' is defined twice");
}

Colour Palette::parse(const std::string& text) const { return parse(text, 0); }

Colour Palette::parse(const std::string& text, int depth) const {
    // Each name followed adds one to the depth, so 16 nested names pass and the 17th is a fault.
    // This is what ends a loop.
    if (depth > kMaxDepth) throw ValueError("palette colours refer to each other in a loop near '" + text + "'");
    std::istringstream words(text);
    std::string word;
    if (!(words >> word)) throw ValueError("empty colour");
    Colour colour = base(word, depth);
    // Modifiers apply from left to right, each to the result so far: "white dark:0.3 alpha:0.5"
    // gives 0.7, 0.7, 0.7 with alpha 0.5.
    while (words >> word) {
        size_t colon = word.find(':');
        std::string name = word.substr(0, colon);
        if (colon == std::string::npos) throw ValueError("colour '" + text + "': '" + word + "' is not a modifier");
        float amount = modifierAmount(word, colon);
        if (name == "dark") {
            // The target takes the colour's own alpha, so darkening leaves transparency unchanged.
            colour = mix(colour, {0, 0, 0, colour.a}, amount);
        } else if (name == "light") {
            colour = mix(colour, {1, 1, 1, colour.a}, amount);
        } else if (name == "alpha") {
            colour.a *= amount;
        } else {
            throw ValueError("colour '" + text + "': unknown modifier '" + name + "' (dark, light, alpha)");
        }
    }
    return colour;
}

Colour Palette::base(const std::string& word, int depth) const {
    if (word[0] == '#') return parseHex(word);
    if (word == "white") return {1, 1, 1, 1};
    if (word == "black") return {0, 0, 0, 1};
    if (word == "transparent") return {0, 0, 0, 0};
    auto found = texts_.find(word);
    if (found == texts_.end()) throw ValueError("unknown colour '" + word + "'");
    return parse(found->second, depth + 1);
}

}  // namespace artgen
