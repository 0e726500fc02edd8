#pragma once
// The number and message texts every panel writes.
//
//   Format("{0}级{1}", level, name)  numbered placeholders, in any order and
//                                    repeated; "{{" and "}}" write a brace; a
//                                    placeholder without an argument stays as
//                                    written. Arguments become text as below:
//                                    strings as they are, integers plainly,
//                                    floats (and doubles) in the general form.
//   FormatF0(x)       "F0": rounded to a whole number            2.5f -> "3"
//   FormatFixed1(x)   "0.0": exactly one decimal                 0.25f -> "0.3"
//   FormatFixed3(x)   "0.000": exactly three decimals
//   FormatFixed(x, n) exactly n decimals                         1.005f, 2 -> "1.01"
//   FormatGeneral(x)  at most seven significant digits, trailing zeros and a
//                     trailing "." dropped; scientific ("1.234568E+07",
//                     "1E-05") when the exponent is below -4 or above 6.
//                     A double keeps fifteen significant digits.
//
// Rounding works on the shortest decimal that reads back as the same number,
// with a 5 in the first dropped digit rounding away from zero. "." is the
// decimal point, there are no group separators, and a result that rounds to
// zero carries no minus sign. Non-finite values write "NaN", "Infinity" and
// "-Infinity".
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace NsBasic {

std::string FormatFixed(float value, int decimals);
inline std::string FormatF0(float value) { return FormatFixed(value, 0); }
inline std::string FormatFixed1(float value) { return FormatFixed(value, 1); }
inline std::string FormatFixed3(float value) { return FormatFixed(value, 3); }
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);

// One Format argument as text.
inline std::string FormatArgText(std::string_view text) { return std::string(text); }
inline std::string FormatArgText(const char* text) { return std::string(text); }
inline std::string FormatArgText(const std::string& text) { return text; }
inline std::string FormatArgText(float value) { return FormatGeneral(value); }
inline std::string FormatArgText(double value) { return FormatGeneral(value); }
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string FormatArgText(T value) {
    return std::to_string(value);
}

std::string FormatList(std::string_view pattern, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::vector<std::string>{FormatArgText(args)...});
}

}  // namespace NsBasic
