#pragma once
// One member table per saved class: the member's name in the file, its type
// and how to reach it. The save writer, the save reader and the automation
// `state` command (state_path.h) all walk these tables, so a field added to a
// class and to its table is written, read and reachable by scripts at once.
//
// Record-typed slots (std::shared_ptr<T>) and lists of records (SaveList<T>)
// are handled through the type-erased operations of the element's ClassInfo.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace nrbf {

enum class FieldKind : unsigned char {
    Int32,         // int
    Int64,         // int64_t
    Real,          // float
    Bool,          // bool
    Text,          // NullableText
    PlainText,     // std::string (the configuration records' texts; null reads as "")
    Object,        // std::shared_ptr<T> of a saved class
    ObjectList,    // SaveList<T>, a List<T> in the file
    ObjectArray,   // SaveList<T>, a T[] in the file
    IntList,       // SaveIntList
    RealList,      // SaveRealList
    BoolArray,     // SaveBoolArray, a bool[] in the file
    IntObjectMap,  // SaveMap<int, std::shared_ptr<AchievementNote>>
    TextMap,       // SaveMap<std::string, std::string>
};

struct ClassInfo;

// How a class record declares a member of each kind: its binary type and, for
// primitives and primitive arrays, the primitive type (0 otherwise).
struct DeclaredType {
    uint8_t binaryType;
    uint8_t primitive;
};
DeclaredType DeclaredTypeOf(FieldKind kind);

struct Member {
    std::string_view name;
    FieldKind kind;
    const ClassInfo* cls;  // the saved class of Object, ObjectList, ObjectArray and IntObjectMap values
    std::size_t offset;    // of the field inside an object of its class: the reader and writer reach every one

    void* field(void* object) const { return static_cast<char*>(object) + offset; }
};

struct ClassInfo {
    std::string_view fileName;  // as the file names it: "NsBasic.CardData", "StoreData"
    int index;                  // 0 .. kClassCount - 1
    std::vector<Member> members;

    // A std::shared_ptr<T> slot.
    void* (*createIn)(void* slot);  // puts a new object, every field zero or null, in the slot
    void* (*get)(const void* slot);
    long (*useCount)(const void* slot);
    void (*copy)(void* to, const void* from);  // the slot to shares the object of the slot from
    std::shared_ptr<void> (*newSlot)();        // an empty slot of its own, outside any object

    // A SaveList<T> slot and the vector it points to.
    void* (*createListIn)(void* slot, std::size_t emptyPlaces);
    void* (*getList)(const void* slot);
    long (*listUseCount)(const void* slot);
    void (*copyList)(void* to, const void* from);
    std::shared_ptr<void> (*newListSlot)();
    std::size_t (*listSize)(const void* list);
    void* (*listSlot)(void* list, std::size_t i);

    const Member* findMember(std::string_view name) const {
        for (const Member& m : members)
            if (m.name == name) return &m;
        return nullptr;
    }
};

// A class record's members in file order, as the reader and writer walk them:
// numbers are laid out in the file as they lie in memory (little-endian, 4 or 8
// bytes), so a run of numbers that lie back to back in memory is one copy.
struct MemberRun {
    enum How : unsigned char {
        Numbers,  // raw numbers, size bytes from offset on
        Bool,     // a raw bool, one byte 0 or 1
        Record,   // a member written as a record: text, object, container, or a boxed value
    };
    How how;
    std::size_t offset;    // of the (first) field
    std::size_t size;      // Numbers: bytes of the run
    const Member* member;  // the (first) member
};
// numbersRaw: whether the record carries its numbers and bools raw, as a typed one does.
std::vector<MemberRun> MemberRuns(const std::vector<const Member*>& inFileOrder, bool numbersRaw);

inline constexpr int kClassCount = 11;

// The root of the file: StoreData.
const ClassInfo& StoreDataClass();
// The saved class with the given index (0 .. kClassCount - 1).
const ClassInfo& ClassAt(int index);
// The saved class the file calls fileName, or nullptr.
const ClassInfo* FindClass(std::string_view fileName);

}  // namespace nrbf
