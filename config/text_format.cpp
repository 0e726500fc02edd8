/*
 * Turns numbers into text and fills numbered placeholders in message patterns. A finite number
 * becomes its shortest round-trip digits plus a point position, is rounded on those digits, and is
 * then laid out in fixed or general form. Rounding can change both the digits and the point
 * position, so the layouts read them only afterwards. Pattern filling is separate and takes
 * arguments that are already strings.
 */
#include "config/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace NsBasic {
namespace {

// A finite number as a decimal digit string and the count of digits before the
// point: 123.45 is {"12345", 3}, 0.0012 is {"12", -2}, 0 is {"0", 1}.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 1;
};

// T has to stay the caller's own type: 0.1f gives the digits "1", while the same value widened to
// double gives "10000000149011612". The value must be finite, because the parsing below relies on
// an exponent being present.
template <class T>
Decimal ShortestDecimal(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);
    Decimal decimal;
    if (!text.empty() && text[0] == '-') {
        decimal.negative = true;
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa) {
        if (c != '.') decimal.digits += c;
    }
    // The exponent keeps its sign, as in "+02", which atoi accepts; the copy adds the terminator a
    // string_view lacks.
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    decimal.pointPos = exponent + 1;
    return decimal;
}

// Keeps the first `keep` digits, rounding half away from zero on the first
// dropped one. `keep` may be 0 or below (everything dropped).
void RoundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool roundUp = keep >= 0 && d.digits[keep] >= '5';
    // With keep 0, a first digit of 5 or more becomes a single 1 one place higher: 0.5 at no
    // decimals goes from {"5", 0} to {"1", 1}. A negative keep gives zero, the value being too
    // small to round up.
    if (keep <= 0) {
        d.digits = roundUp ? "1" : "0";
        d.pointPos = roundUp ? d.pointPos - keep + 1 : 1;
        return;
    }
    d.digits.resize(keep);
    if (!roundUp) return;
    // The carry runs left through nines. If it passes the front, a 1 is added and the point moves:
    // 9.96 at one decimal goes from "99" through "00" to "100" with pointPos 2, written as 10.0.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.pointPos;
    }
}

bool IsZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Positions on either side of the stored digits read as zero, which pads fixed output.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::string General(T value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    Decimal d = ShortestDecimal(value);
    RoundToDigits(d, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    // Returning before the sign is written also turns negative zero into "0".
    if (IsZero(d)) return "0";

    std::string out = d.negative ? "-" : "";
    const int exponent = d.pointPos - 1;
    const int length = static_cast<int>(d.digits.size());
    if (exponent > -5 && exponent < precision) {
        if (d.pointPos <= 0) {
            out += "0." + std::string(-d.pointPos, '0') + d.digits;
        } else if (d.pointPos >= length) {
            out += d.digits + std::string(d.pointPos - length, '0');
        } else {
            out += d.digits.substr(0, d.pointPos) + "." + d.digits.substr(d.pointPos);
        }
        return out;
    }
    out += d.digits[0];
    if (length > 1) out += "." + d.digits.substr(1);
    int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    Decimal d = ShortestDecimal(value);
    // The count runs from the first stored digit: 0.25f is {"25", 0}, so one decimal keeps one
    // digit and gives 0.3.
    RoundToDigits(d, d.pointPos + decimals);

    std::string out = d.negative && !IsZero(d) ? "-" : "";
    if (d.pointPos <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.pointPos; ++i) out += DigitAt(d, i);
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.pointPos + i);
    }
    return out;
}

std::string FormatGeneral(float value) { return General(value, 7); }
std::string FormatGeneral(double value) { return General(value, 15); }

std::string FormatList(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested first, so "{{0}}" comes out as "{0}" and not as an argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view number = pattern.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
                // All the text between the braces must be a number in range; otherwise just the
                // brace is copied and scanning goes on behind it. Inserted arguments are not
                // scanned again.
                if (error == std::errc() && end == number.data() + number.size() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace NsBasic
