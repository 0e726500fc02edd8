#pragma once
// A colour as the tables give it: red, green, blue and alpha in 0..1.
namespace NsBasic {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace NsBasic
