#pragma once
// Rich text: <color=NAME|#RRGGBB[AA]>..</color>, <size=N>..</size>, <b>, <i>.
// An unknown colour draws in the default colour and its tag never shows;
// anything that is not one of these tags is shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextStyle {
    Color color = Color::white();
    int size = 36;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // may hold '\n'
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits text into runs of one style; rich = false takes the text literally.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base, bool rich = true);

}  // namespace engine
