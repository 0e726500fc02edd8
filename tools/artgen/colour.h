// Colours as recipes write them: "#rrggbb", "#rrggbbaa", a palette name, or a
// name followed by modifiers ("gold dark:0.3 alpha:0.5").
#pragma once

#include <map>
#include <string>

namespace artgen {

// Straight (not premultiplied) RGBA, each in 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

Colour mix(const Colour& from, const Colour& to, float t);

class Palette {
  public:
    // Defines a named colour; its text may use other palette names. Throws on a repeated name.
    void define(const std::string& name, const std::string& text);
    bool has(const std::string& name) const { return texts_.count(name) != 0; }

    // Throws ValueError naming the fault.
    Colour parse(const std::string& text) const;

  private:
    Colour parse(const std::string& text, int depth) const;
    Colour base(const std::string& word, int depth) const;

    std::map<std::string, std::string> texts_;
};

}  // namespace artgen
