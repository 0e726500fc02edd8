#pragma once
// Floating-point text conversions with the results of <charconv>, for C++
// libraries that lack them (the browser toolchain's): the shortest text that
// reads back as the same value, and a parser with from_chars' rules (no
// leading space or '+', no hex, "inf" and "nan" read, the end of the number
// returned). Built on printf and strtod, which every C library has.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine::float_chars {

template <class T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The common case for a float, without printf or strtod (slow where long
// double is done in software, as in the browser): the digits by double
// arithmetic, exact for a float's 24 bits at powers of ten up to 10^22.
// False when the value is out of that reach.
inline bool shortestFloatFast(float value, std::string& out) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    auto scale = [](double x, int k) { return k >= 0 ? x / kPow10[k] : x * kPow10[-k]; };
    auto unscale = [](double x, int k) { return k >= 0 ? x * kPow10[k] : x / kPow10[-k]; };
    const float target = std::fabs(value);
    const double v = target;
    int exponent = static_cast<int>(std::floor(std::log10(v)));
    // The decade test below looks one power further: 10^22 and up take the slow way.
    if (exponent < -22 || exponent > 21) return false;
    if (scale(v, exponent) < 1) --exponent;  // 10^exponent <= v < 10^(exponent + 1)
    if (exponent >= -21 && scale(v, exponent + 1) >= 1) ++exponent;
    for (int digits = 1; digits <= 9; ++digits) {
        const int k = exponent - digits + 1;
        if (k < -22 || k > 22) return false;
        const double scaled = scale(v, k);
        const long long nearest = std::llround(scaled);
        long long best = -1;
        double bestDistance = 0;
        for (long long m : {nearest, nearest - 1, nearest + 1}) {
            if (m <= 0) continue;
            if (static_cast<float>(unscale(static_cast<double>(m), k)) != target) continue;
            const double distance = std::fabs(static_cast<double>(m) - scaled);
            // A tie goes to the even digit, as <charconv> rounds.
            if (best < 0 || distance < bestDistance || (distance == bestDistance && m % 2 == 0))
                best = m, bestDistance = distance;
        }
        if (best < 0) continue;
        std::string text = std::to_string(best);
        int e = exponent;
        if (static_cast<int>(text.size()) > digits) {  // rounded up into the next decade
            ++e;
            while (text.size() > 1 && text.back() == '0') text.pop_back();
        }
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        char tail[8];
        std::snprintf(tail, sizeof tail, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        out = value < 0 ? "-" : "";
        out += text[0];
        if (text.size() > 1) out += "." + text.substr(1);
        out += tail;
        return true;
    }
    return false;
}

// The shortest round-trip digits of a finite, non-zero |value| as "d.ddde+XX".
template <class T>
std::string shortestScientific(T value) {
    if constexpr (std::is_same_v<T, float>) {
        std::string fast;
        if (shortestFloatFast(value, fast)) return fast;
    }
    constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
    char text[48];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (readBack<T>(text) == value) return text;
        // Next to a power of two the nearest text of this length may miss while
        // its neighbour reads back: try one step either way, the nearer first.
        char* e = std::strchr(text, 'e');
        std::string mantissa(text, e);
        const int exponent = std::atoi(e + 1);
        std::string digitsOnly;
        for (char c : mantissa)
            if (c >= '0' && c <= '9') digitsOnly += c;
        const long long m = std::atoll(digitsOnly.c_str());
        std::string best;
        double bestDistance = 0;
        for (long long candidate : {m - 1, m + 1}) {
            std::string s = std::to_string(candidate);
            if (candidate <= 0 || static_cast<int>(s.size()) != digits) continue;
            char c[48];
            std::snprintf(c, sizeof c, "%s%c%s%se%+03d", value < 0 ? "-" : "", s[0], digits > 1 ? "." : "",
                          s.c_str() + 1, exponent);
            if (readBack<T>(c) != value) continue;
            const double distance = std::fabs(std::strtod(c, nullptr) - static_cast<double>(value));
            if (best.empty() || distance < bestDistance) best = c, bestDistance = distance;
        }
        if (!best.empty()) return best;
    }
    std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, static_cast<double>(value));
    return text;
}

inline std::to_chars_result put(char* first, char* last, const std::string& s) {
    if (last - first < static_cast<std::ptrdiff_t>(s.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), std::errc()};
}

template <class T>
std::string nonFinite(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

// to_chars(first, last, value, chars_format::scientific)
template <class T>
std::to_chars_result toCharsScientific(char* first, char* last, T value) {
    if (!std::isfinite(value)) return put(first, last, nonFinite(value));
    if (value == 0) return put(first, last, std::signbit(value) ? "-0e+00" : "0e+00");
    return put(first, last, shortestScientific(value));
}

// to_chars(first, last, value) (and the only other form the game asks for,
// chars_format::scientific, above): the shortest digits, written plainly or in
// scientific form, whichever is shorter (plainly when they tie).
template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
    if (!std::isfinite(value)) return put(first, last, nonFinite(value));
    if (value == 0) return put(first, last, std::signbit(value) ? "-0" : "0");
    const std::string sci = shortestScientific(value);
    const bool negative = sci[0] == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = negative; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string plain = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
        if (exponent + 1 >= count) {
            // A whole number is written out exactly, as <charconv> does, not padded with zeros.
            if (std::fabs(static_cast<double>(value)) < 9e18) {
                plain = std::to_string(static_cast<long long>(value));  // the value is a whole number
            } else {
                char whole[400];
                std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
                plain = whole;
            }
        } else {
            plain += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                     digits.substr(static_cast<size_t>(exponent + 1));
        }
    } else {
        plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return put(first, last, plain.size() <= sci.size() ? plain : sci);
}

// from_chars(first, last, value[, chars_format::general])
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The number's extent as from_chars reads it: digits, one point, an exponent
    // with digits; or inf, infinity, nan, nan(...).
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto startsWith = [&](const char* at, const char* word) {
        size_t n = std::strlen(word);
        if (last - at < static_cast<std::ptrdiff_t>(n)) return false;
        for (size_t i = 0; i < n; ++i)
            if (lower(at[i]) != word[i]) return false;
        return true;
    };
    const char* end = p;
    if (startsWith(p, "inf")) {
        end = p + (startsWith(p, "infinity") ? 8 : 3);
    } else if (startsWith(p, "nan")) {
        end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        bool any = false;
        while (end != last && *end >= '0' && *end <= '9') ++end, any = true;
        if (end != last && *end == '.') {
            ++end;
            while (end != last && *end >= '0' && *end <= '9') ++end, any = true;
        }
        if (!any) return {first, std::errc::invalid_argument};
        if (end != last && (*end == 'e' || *end == 'E')) {
            const char* q = end + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            if (q != last && *q >= '0' && *q <= '9') {
                while (q != last && *q >= '0' && *q <= '9') ++q;
                end = q;
            }
        }
    }
    const std::string text(first, end);
    errno = 0;
    const T parsed = readBack<T>(text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace engine::float_chars
