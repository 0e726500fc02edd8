#include "config/config_error.h"

namespace NsBasic {

void ThrowConfigError(const ConfigPlace& place, std::string_view what) {
    std::string message = "config: ";
    bool named = false;
    auto separate = [&] {
        if (named) message += ", ";
        named = true;
    };
    if (!place.section.empty()) {
        separate();
        message += "section \"";
        message += place.section;
        message += '"';
    }
    if (place.line > 0) {
        separate();
        message += "line " + std::to_string(place.line);
    }
    if (place.field >= 0) {
        separate();
        message += "field " + std::to_string(place.field);
    }
    if (place.element >= 0) {
        separate();
        message += "element " + std::to_string(place.element);
    }
    if (named) message += ": ";
    message += what;
    throw ConfigError(message);
}

std::string QuoteExcerpt(std::string_view piece) {
    constexpr size_t kMaxBytes = 60;
    std::string quoted = "\"";
    if (piece.size() <= kMaxBytes) {
        quoted += piece;
    } else {
        size_t cut = kMaxBytes;
        // Step back over UTF-8 continuation bytes so that no character is split.
        while (cut > 0 && (static_cast<unsigned char>(piece[cut]) & 0xC0) == 0x80) --cut;
        quoted += piece.substr(0, cut);
        quoted += "...";
    }
    quoted += '"';
    return quoted;
}

}  // namespace NsBasic
