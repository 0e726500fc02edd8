/*
 * Decodes, encodes, counts and cuts UTF-8 by code point, and classifies code points for line
 * breaking. Counting and prefix cutting both walk with next, so they agree on what one character
 * is even in malformed text. popBack works on raw bytes from the end instead.
 */
#include "engine/core/utf8.h"

namespace engine::utf8 {

uint32_t next(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead's high bits give the number of continuation bytes: 0xe4 >> 4 is 0xe, so 2. A stray
    // continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    // The last byte needed sits at pos + extra, so this also catches a sequence cut off by the end
    // of the text.
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xfffd;
    }
    // Keeps the lead's payload bits: with extra 2 the mask is 0x0f, so 0xe4 contributes 4.
    uint32_t cp = lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xc0) != 0x80) {
            // Passes the lead only, so the byte that broke the sequence is decoded afresh as a
            // possible lead.
            ++pos;
            return 0xfffd;
        }
        cp = (cp << 6) | (c & 0x3f);
    }
    pos += extra + 1;
    return cp;
}

void append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) next(text, pos);
    return n;
}

bool popBack(std::string& text) {
    if (text.empty()) return false;
    size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three of them.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80; ++k) --i;
    text.erase(i);
    return true;
}

std::string_view prefix(std::string_view text, size_t maxChars) {
    size_t pos = 0;
    // pos stops only where next left it, so the cut falls between characters; a maxChars beyond
    // the length returns the whole text.
    for (size_t n = 0; n < maxChars && pos < text.size(); ++n) next(text, pos);
    return text.substr(0, pos);
}

bool isWideBreakable(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) ||  // CJK radicals, punctuation, kana, ideographs
           (cp >= 0xac00 && cp <= 0xd7af) ||  // hangul syllables
           (cp >= 0xf900 && cp <= 0xfaff) ||  // compatibility ideographs
           (cp >= 0xfe30 && cp <= 0xfe4f) ||  // compatibility forms
           (cp >= 0xff00 && cp <= 0xffef) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x2fa1f);  // supplementary ideographs
}

bool isClosingPunctuation(uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xff0c:
        case 0xff0e:
        case 0xff01:
        case 0xff1f:
        case 0xff1a:
        case 0xff1b:
        case 0xff09:
        case 0x300d:
        case 0x300f:
        case 0x3011:
        case 0x300b:
        case 0x3009:
        case 0x201d:
        case 0x2019:
        case 0x2026:
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

}  // namespace engine::utf8
