#pragma once
// The save reader's view of the file: a cursor over its bytes that checks
// every read against what is left, and the error that damage raises.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/nrbf/format.h"

static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

namespace nrbf {

struct FormatError {
    std::string message;
};

// An error's text from texts and whole numbers, made only when damage is found.
inline void AppendPart(std::string& s, std::string_view text) { s += text; }
template <class N>
requires std::is_integral_v<N>
void AppendPart(std::string& s, N n) { s += std::to_string(n); }
template <class... Parts>
std::string Join(const Parts&... parts) {
    std::string s;
    (AppendPart(s, parts), ...);
    return s;
}

// The size of a fixed-size primitive, 0 for Char and Decimal (variable) and non-primitives.
inline int PrimitiveSize(uint8_t t) {
    switch (t) {
        case kPtBoolean:
        case kPtByte:
        case kPtSByte:
            return 1;
        case kPtInt16:
        case kPtUInt16:
            return 2;
        case kPtInt32:
        case kPtUInt32:
        case kPtSingle:
            return 4;
        case kPtDouble:
        case kPtInt64:
        case kPtUInt64:
        case kPtTimeSpan:
        case kPtDateTime:
            return 8;
        default:
            return 0;
    }
}

inline const char* PrimitiveName(uint8_t t) {
    switch (t) {
        case kPtBoolean:
            return "Boolean";
        case kPtInt32:
            return "Int32";
        case kPtInt64:
            return "Int64";
        case kPtSingle:
            return "Single";
        case kPtDouble:
            return "Double";
        default:
            return "another primitive";
    }
}

class Input {
  public:
    explicit Input(std::string_view bytes) : begin_(bytes.data()), at_(begin_), end_(begin_ + bytes.size()) {}

    // Damage found at the current byte (atByte) or in the record as a whole.
    [[noreturn, gnu::cold, gnu::noinline]] void fail(std::string_view what, bool atByte = true) const {
        throw FormatError{atByte ? Join("at byte ", pos(), ": ", what) : std::string(what)};
    }
    template <class... Parts>
    [[noreturn, gnu::cold, gnu::noinline]] void failWith(const Parts&... parts) const {
        fail(Join(parts...));
    }

    std::string_view bytes() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }
    std::size_t pos() const { return static_cast<std::size_t>(at_ - begin_); }
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
    const char* here() const { return at_; }
    void need(std::size_t n) const {
        if (n > left()) [[unlikely]]
            endsEarly();
    }
    void skip(std::size_t n) {
        need(n);
        at_ += n;
    }
    uint8_t peek() const {
        need(1);
        return static_cast<uint8_t>(*at_);
    }
    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(*at_++);
    }
    // n raw bytes, copied to where a field keeps them.
    void copyTo(void* to, std::size_t n) {
        need(n);
        if (n == 4)  // most often a lone number: a plain load and store, no call
            std::memcpy(to, here(), 4);
        else
            std::memcpy(to, here(), n);
        at_ += n;
    }
    int32_t i32() {
        need(4);
        int32_t v;
        std::memcpy(&v, here(), 4);
        at_ += 4;
        return v;
    }
    // A count or length, which is never negative.
    int32_t count(const char* what) {
        const int32_t n = i32();
        if (n < 0) failWith("negative ", what);
        return n;
    }
    // A string: its byte length 7 bits at a time, low bits first, then the bytes.
    std::string_view lengthPrefixed() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail("a string length is malformed");
            const uint8_t b = u8();
            n |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        need(n);
        const std::string_view s(at_, n);
        at_ += n;
        return s;
    }
    // A primitive of type t, its bits in the low bytes (0 for Char and Decimal, which nothing keeps).
    uint64_t primitive(uint8_t t) {
        uint64_t bits = 0;
        switch (PrimitiveSize(t)) {  // each size on its own, so that each copy is one load
            case 1:
                return u8();
            case 2:
                copyTo(&bits, 2);
                return bits;
            case 4:
                copyTo(&bits, 4);
                return bits;
            case 8:
                copyTo(&bits, 8);
                return bits;
            default:
                break;
        }
        if (t == kPtChar) {
            const uint8_t lead = u8();
            skip(lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3);
        } else if (t == kPtDecimal) {
            lengthPrefixed();
        } else {
            failWith("unknown primitive type ", t);
        }
        return bits;
    }

  private:
    [[noreturn, gnu::noinline, gnu::cold]] void endsEarly() const { fail("the file ends in the middle of a record"); }

    // The file, and the next byte to read.
    const char* begin_;
    const char* at_;
    const char* end_;
};

}  // namespace nrbf
