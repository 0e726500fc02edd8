#include "config/config_error.h"

#include <algorithm>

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

namespace {

// The length of the UTF-8 character at text[at], or 0 when the bytes there are none.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t n = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string QuoteExcerpt(std::string_view piece) {
    constexpr size_t kMaxBytes = 60;
    std::string quoted = "\"";
    // Bytes that are no UTF-8 character, and control bytes, show escaped: a
    // binary file must not put raw bytes into the message or its dialog.
    size_t at = 0;
    while (at < piece.size()) {
        const size_t n = CharacterLength(piece, at);
        if (at + std::max<size_t>(n, 1) > kMaxBytes) break;  // never split a character
        const auto byte = static_cast<unsigned char>(piece[at]);
        if (n == 0 || (n == 1 && (byte < 0x20 || byte == 0x7F))) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
            ++at;
            continue;
        }
        quoted.append(piece.substr(at, n));
        at += n;
    }
    if (at < piece.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

}  // namespace NsBasic
