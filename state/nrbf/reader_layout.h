#pragma once
// The member layout a class record declares, read once and reused by every
// object that points back at it, and judged by its type name on reading: one
// of the saved classes or of the standard containers of their element types,
// never anything else.
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "state/nrbf/class_table.h"
#include "state/nrbf/reader_input.h"

namespace nrbf {

enum class Shape : uint8_t { Record, List, Map, Pair, Comparer };
enum class Elem : uint8_t { None, Int32, Real, Text, Record };

struct Layout {
    std::string_view name;
    std::vector<std::string_view> names;
    std::vector<uint8_t> types;       // binary type of each member (Object for untyped records)
    std::vector<uint8_t> primitives;  // primitive type of Primitive and PrimitiveArray members
    Shape shape = Shape::Record;
    const ClassInfo* cls = nullptr;  // Record: the class; containers: the record element class
    Elem key = Elem::None, elem = Elem::None;
    std::vector<MemberRun> runs;      // Record: its members in file order
    int16_t first = -1, second = -1;  // List: _items, _size; Map: KeyValuePairs; Pair: key, value

    std::size_t size() const { return names.size(); }
};

// Reads a class record from its class name on (the object id is read), up to
// its member values: the names, their types when the record carries them
// (typed), and the library of a game class.
Layout ReadLayout(Input& in, uint8_t recordType, const std::unordered_set<int32_t>& libraries);

}  // namespace nrbf
