#pragma once
// Included before every file of the browser build: the browser toolchain's C++
// library (libc++ 13) has <charconv> only for integers. These fill in the
// floating-point forms the game uses, with the same results.
#include <charconv>

#include "engine/core/float_chars.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline from_chars_result from_chars(const char* f, const char* l, float& v, chars_format = chars_format::general) {
    return engine::float_chars::fromChars(f, l, v);
}
inline from_chars_result from_chars(const char* f, const char* l, double& v, chars_format = chars_format::general) {
    return engine::float_chars::fromChars(f, l, v);
}
inline to_chars_result to_chars(char* f, char* l, float v) { return engine::float_chars::toChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return engine::float_chars::toChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) {
    return fmt == chars_format::scientific ? engine::float_chars::toCharsScientific(f, l, v)
                                           : engine::float_chars::toChars(f, l, v);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) {
    return fmt == chars_format::scientific ? engine::float_chars::toCharsScientific(f, l, v)
                                           : engine::float_chars::toChars(f, l, v);
}
}  // namespace std
#endif
