#pragma once
// The record, binary and primitive type numbers of MS-NRBF, the binary
// object format the save file is written in, and the names the standard
// container types carry in it.
#include <cstdint>
#include <string_view>

namespace nrbf {

enum Record : uint8_t {
    kSerializationHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

enum BinaryType : uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtObject = 2,
    kBtSystemClass = 3,
    kBtClass = 4,
    kBtObjectArray = 5,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};

enum PrimitiveType : uint8_t {
    kPtBoolean = 1,
    kPtByte = 2,
    kPtChar = 3,
    kPtDecimal = 5,
    kPtDouble = 6,
    kPtInt16 = 7,
    kPtInt32 = 8,
    kPtInt64 = 9,
    kPtSByte = 10,
    kPtSingle = 11,
    kPtTimeSpan = 12,
    kPtDateTime = 13,
    kPtUInt16 = 14,
    kPtUInt32 = 15,
    kPtUInt64 = 16,
    kPtString = 18,
};

// The library our files name for the game's classes. Any name is accepted on reading.
inline constexpr std::string_view kGameLibrary = "tornq, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline constexpr std::string_view kListType = "System.Collections.Generic.List`1";
inline constexpr std::string_view kDictionaryType = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPairType = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparerType = "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kInt32Type = "System.Int32";
inline constexpr std::string_view kSingleType = "System.Single";
inline constexpr std::string_view kStringType = "System.String";

}  // namespace nrbf
