// The save writer: one pass over the record through the member tables.
// Class records are written where they are first met; an object held by more
// than one pointer is remembered and referenced the next time. Arrays (a
// list's items, bool[], a dictionary's pairs) are referenced where they are
// met and written afterwards at the top level, as .NET does: mono's reader
// drops arrays written inside a member. Equal texts are written once. Lists
// carry exactly their entries (no spare capacity), runs of empty places
// folded into one null-run record.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "state/nrbf/class_table.h"
#include "state/nrbf/format.h"
#include "state/nrbf/save_format.h"
#include "state/nrbf/type_names.h"
#include "state/store_data.h"

// Turns a StoreData record into the bytes of a .NET BinaryFormatter stream. Layouts prepares the
// constant class descriptions once; a Writer then walks the record recursively, and its output
// goes through a Sink into the caller's string. Ids tie the result together: begin() uses them to
// share class metadata, claim() to share objects, text() to share strings. Arrays met on the way
// wait in a queue that write() empties after the root record. Numbers are copied straight from
// memory, which is why the host must be little-endian.
static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

namespace nrbf {
namespace {

// The root takes id 1 and the library id 2, so the Writer's own counter must start above both.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Most pieces the writer puts are a few bytes (a number, a run of them, a
// short text): those by two overlapping loads and stores, without a call.
inline void CopyBytes(char* to, const char* from, std::size_t n) {
    // The two halves may overlap: for n = 11 the head covers bytes 0 to 7 and the tail bytes 3 to
    // 10. Below 8 bytes the tail's start, n - 8, would lie before the buffer, hence the separate
    // case for 4 to 7.
    if (n >= 8 && n <= 16) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        // Takes what the two fast cases leave: 0 to 3 bytes and more than 16.
        std::memcpy(to, from, n);
    }
}

// Appends to a std::string through one size check per write, instead of
// std::string's bookkeeping per append; finish() trims it to what was written.
class Sink {
  public:
    // Starting at the present size makes the sink append, so whatever the string already holds is
    // kept.
    explicit Sink(std::string& out) : out_(out), used_(out.size()) {}
    [[gnu::always_inline]] void put(const void* p, std::size_t n) {
        // The string's size is the room available and used_ is how much of it is written. The
        // source must not lie inside the same string, because growing can move the buffer before
        // the copy.
        if (out_.size() - used_ < n) grow(n);
        CopyBytes(out_.data() + used_, static_cast<const char*>(p), n);
        used_ += n;
    }
    [[gnu::always_inline]] void u8(uint8_t v) {
        if (used_ == out_.size()) grow(1);
        out_[used_++] = static_cast<char>(v);
    }
    void i32(int32_t v) { put(&v, 4); }
    // A length-prefixed string: its byte length 7 bits at a time, low bits first.
    void str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // The top bit of a byte says that another follows. A length of 300 is 2 * 128 + 44, so it
        // goes out as 0xAC (44 with the top bit set) and then 0x02.
        while (n >= 0x80) {
            u8(static_cast<uint8_t>((n & 0x7f) | 0x80));
            n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        put(s.data(), s.size());
    }
    // Until this runs the string ends in unused filler, so it must be the last call before anybody
    // reads the string.
    void finish() { out_.resize(used_); }

  private:
    // Doubling keeps the number of reallocations small, and the extra 4096 gives an empty string a
    // useful start. Kept out of line so that the inlined put() and u8() stay short.
    [[gnu::noinline]] void grow(std::size_t n) { out_.resize(std::max(out_.size() * 2, used_ + n + 4096)); }
    std::string& out_;
    std::size_t used_;
};

// Member type and its additional info, as BinaryFormatter declares a member of each kind.
struct MemberType {
    uint8_t binaryType;
    uint8_t primitive;      // for Primitive and PrimitiveArray
    std::string className;  // for SystemClass and Class

    // Left implicit so that the layout tables can give a member type as a plain brace list.
    MemberType(uint8_t binaryType, uint8_t primitive = 0, std::string className = {})
        : binaryType(binaryType), primitive(primitive), className(std::move(className)) {}
};

// The binary type comes from the shared kind table; only kinds that refer to a class need a name
// built here. m.cls is read just for the kinds that hold game objects, so those members must have
// it set.
MemberType TypeOf(const Member& m) {
    const DeclaredType d = DeclaredTypeOf(m.kind);
    switch (m.kind) {
        case FieldKind::Object:
            return {d.binaryType, 0, std::string(m.cls->fileName)};
        case FieldKind::ObjectArray:
            return {d.binaryType, 0, std::string(m.cls->fileName) + "[]"};
        case FieldKind::ObjectList:
            return {d.binaryType, 0, GenericName(kListType, m.cls->fileName)};
        case FieldKind::IntList:
            return {d.binaryType, 0, GenericName(kListType, kInt32Type)};
        case FieldKind::RealList:
            return {d.binaryType, 0, GenericName(kListType, kSingleType)};
        case FieldKind::IntObjectMap:
            return {d.binaryType, 0, GenericName(kDictionaryType, kInt32Type, m.cls->fileName)};
        case FieldKind::TextMap:
            return {d.binaryType, 0, GenericName(kDictionaryType, kStringType, kStringType)};
        default:
            // Numbers, texts and bool arrays: the two bytes from the table describe them fully.
            return {d.binaryType, d.primitive};
    }
}

// The bytes of a class record after its object id: ClassInfo, member types and,
// for the game's classes, the library id. Built once per layout and reused.
std::string ClassMetadata(std::string_view name, const std::vector<std::pair<std::string_view, MemberType>>& members,
                          bool gameClass) {
    std::string bytes;
    Sink md(bytes);
    md.str(name);
    md.i32(static_cast<int32_t>(members.size()));
    // The format wants columns, not rows: first the names, then the type bytes, then the extra
    // info. The reader matches them by position, so the three loops must run in the same order.
    for (const auto& m : members) md.str(m.first);
    for (const auto& m : members) md.u8(m.second.binaryType);
    for (const auto& m : members) {
        const MemberType& t = m.second;
        // Only some types carry extra info; a string member adds nothing here. A class member
        // names its library as well, a system class does not.
        if (t.binaryType == kBtPrimitive || t.binaryType == kBtPrimitiveArray) md.u8(t.primitive);
        if (t.binaryType == kBtSystemClass) md.str(t.className);
        if (t.binaryType == kBtClass) {
            md.str(t.className);
            md.i32(kLibraryId);
        }
    }
    if (gameClass) md.i32(kLibraryId);
    // Cuts off the sink's spare room; without it the filler would be copied into the file with
    // every use of this layout.
    md.finish();
    return bytes;
}

// Everything constant about the records our writer emits, built on first use.
struct Layouts {
    std::string record[kClassCount];           // ClassWithMembersAndTypes of each saved class
    std::vector<MemberRun> runs[kClassCount];  // how to write the members of each
    std::string list[kClassCount];             // List<T> of each saved class
    std::string intList, realList;             // List<int>, List<float>
    std::string noteMap[2], textMap[2];        // Dictionary, [0] empty (no KeyValuePairs member), [1] not
    std::string notePair, textPair;            // KeyValuePair records
    std::string notePairName, textPairName;
    std::string intComparer, textComparer;

    // Needs the class table to be ready, as everything here is derived from it. The metadata holds
    // no object ids, only the fixed library id, which is what lets every save reuse it.
    Layouts() {
        for (int i = 0; i < kClassCount; ++i) {
            const ClassInfo* c = &ClassAt(i);
            std::vector<std::pair<std::string_view, MemberType>> members;
            for (const Member& m : c->members) members.emplace_back(m.name, TypeOf(m));
            record[i] = ClassMetadata(c->fileName, members, true);
            std::vector<const Member*> inOrder;
            for (const Member& m : c->members) inOrder.push_back(&m);
            // Built from the same member list as the metadata above, because values carry no names
            // in the file: they must come in exactly the order in which the metadata declares
            // them.
            runs[i] = MemberRuns(inOrder, true);
            const std::string itemsType = std::string(c->fileName) + "[]";
            list[i] = ClassMetadata(GenericName(kListType, c->fileName),
                                    {{"_items", {kBtClass, 0, itemsType}},
                                     {"_size", {kBtPrimitive, kPtInt32}},
                                     {"_version", {kBtPrimitive, kPtInt32}}},
                                    false);
        }
        intList = ClassMetadata(GenericName(kListType, kInt32Type),
                                {{"_items", {kBtPrimitiveArray, kPtInt32}},
                                 {"_size", {kBtPrimitive, kPtInt32}},
                                 {"_version", {kBtPrimitive, kPtInt32}}},
                                false);
        realList = ClassMetadata(GenericName(kListType, kSingleType),
                                 {{"_items", {kBtPrimitiveArray, kPtSingle}},
                                  {"_size", {kBtPrimitive, kPtInt32}},
                                  {"_version", {kBtPrimitive, kPtInt32}}},
                                 false);
        // The note class is looked up through the root's member, with no test of the result, so
        // the class table must keep a member of this exact spelling that has a class.
        const std::string_view note = StoreDataClass().findMember("AcheievementNoteDict")->cls->fileName;
        notePairName = GenericName(kPairType, kInt32Type, note);
        textPairName = GenericName(kPairType, kStringType, kStringType);
        MakeMap(noteMap, GenericName(kDictionaryType, kInt32Type, note), GenericName(kComparerType, kInt32Type),
                notePairName);
        MakeMap(textMap, GenericName(kDictionaryType, kStringType, kStringType),
                GenericName(kComparerType, kStringType), textPairName);
        notePair = ClassMetadata(
            notePairName, {{"key", {kBtPrimitive, kPtInt32}}, {"value", {kBtClass, 0, std::string(note)}}}, false);
        textPair = ClassMetadata(textPairName, {{"key", {kBtString}}, {"value", {kBtString}}}, false);
        intComparer = ClassMetadata(GenericName(kComparerType, kInt32Type), {}, false);
        textComparer = ClassMetadata(GenericName(kComparerType, kStringType), {}, false);
    }

    static void MakeMap(std::string (&out)[2], const std::string& name, const std::string& comparer,
                        const std::string& pairName) {
        // A class's member list is part of its metadata, so a dictionary with one member fewer
        // needs a layout of its own. KeyValuePairs comes last, which matches the order in which
        // map() writes the values.
        std::vector<std::pair<std::string_view, MemberType>> members{{"Version", {kBtPrimitive, kPtInt32}},
                                                                     {"Comparer", {kBtSystemClass, 0, comparer}},
                                                                     {"HashSize", {kBtPrimitive, kPtInt32}}};
        out[0] = ClassMetadata(name, members, false);
        members.push_back({"KeyValuePairs", {kBtSystemClass, 0, pairName + "[]"}});
        out[1] = ClassMetadata(name, members, false);
    }
};

const Layouts& TheLayouts() {
    // A function-local static is built once, on the first call, and shared by every later Writer.
    static const Layouts layouts;
    return layouts;
}

// A prime at least n: the bucket count .NET stores with a dictionary.
int32_t HashSize(std::size_t n) {
    // Trial division up to the square root.
    auto prime = [](std::size_t p) {
        if (p < 2) return false;
        for (std::size_t d = 2; d * d <= p; ++d)
            if (p % d == 0) return false;
        return true;
    };
    // Counts upward to the first prime: 8 tries 8, 9 and 10 and gives 11, while 0 to 2 give 3.
    std::size_t p = n < 3 ? 3 : n;
    while (!prime(p)) ++p;
    return static_cast<int32_t>(p);
}

// Object ids by key, open addressing: the writer asks once per text and per
// shared object, thousands of times a save.
template <class Key, class Hash, class Equal>
class IdTable {
  public:
    // The slot count must stay a power of two, since probing wraps around with a bit mask;
    // doubling in rehash() keeps it so.
    IdTable() : slots_(1024) {}
    // The id under key, or 0 after storing id under it.
    int32_t findOrAdd(const Key& key, int32_t id) {
        const std::size_t h = Hash{}(key);
        // Linear probing. The walk ends because at least half the slots are free whenever a search
        // starts.
        for (std::size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            // Id 0 marks a free slot, so a caller must not store 0 as an id.
            if (s.id == 0) {
                s = Slot{key, h, id};
                // Entry 513 in 1024 slots gives 1026 > 1024 and doubles the table. The slot
                // reference is stale after that, so nothing may use it below this line.
                if (++used_ * 2 > slots_.size()) rehash();
                return 0;
            }
            // Comparing the stored hashes first spares most of the full key comparisons.
            if (s.hash == h && Equal{}(s.key, key)) return s.id;
        }
    }

  private:
    struct Slot {
        Key key{};
        std::size_t hash = 0;
        int32_t id = 0;
    };
    void rehash() {
        std::vector<Slot> old(slots_.size() * 2);
        // After the swap, old holds the filled slots and slots_ the larger empty table.
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.id == 0) continue;
            // The stored hash is reused, so no key is hashed again. Keys are not compared either,
            // as those in the table are already distinct.
            std::size_t i = s.hash & (slots_.size() - 1);
            while (slots_[i].id != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
// Returns 64 bits so that the hash can shift the value up by 32.
uint64_t Load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Eight bytes at a time, and the last few by two overlapping loads: the
// writer hashes every text it writes, thousands a save, most of them short.
struct TextHash {
    static uint64_t Mix(uint64_t h, uint64_t v) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        return h ^ (h >> 32);
    }
    std::size_t operator()(std::string_view s) const {
        const char* p = s.data();
        std::size_t n = s.size();
        // Seeding with the length tells apart short texts that sample alike: "a" and "aa" both
        // yield the same three bytes below.
        uint64_t h = n * 0xff51afd7ed558ccdull;
        // Stops with 1 to 8 bytes left of a text that is not empty. With 13 bytes, one step leaves
        // 5, which the next case covers by loading bytes 0 to 3 and 1 to 4 of the rest.
        for (; n > 8; n -= 8, p += 8) h = Mix(h, Load8(p));
        if (n >= 4)
            h = Mix(h, Load4(p) << 32 | Load4(p + n - 4));
        else if (n > 0)
            h = Mix(h, static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
                           static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                           static_cast<unsigned char>(p[n - 1]));
        // A last mix, so that the high bits also reach the low ones, which are all the table uses
        // to choose a slot.
        h *= 0xc4ceb9fe1a85ec53ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};
// The same way, for the short texts: without a call.
struct TextEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = a.size();
        // Must come first: the overlapping loads below read both texts with a's length.
        if (n != b.size()) return false;
        if (n >= 8 && n <= 16)
            return Load8(a.data()) == Load8(b.data()) && Load8(a.data() + n - 8) == Load8(b.data() + n - 8);
        if (n >= 4 && n < 8)
            return Load4(a.data()) == Load4(b.data()) && Load4(a.data() + n - 4) == Load4(b.data() + n - 4);
        return a == b;
    }
};
struct PointerHash {
    std::size_t operator()(const void* p) const {
        const auto v = reinterpret_cast<uintptr_t>(p);
        // The lowest four bits are dropped because alignment makes them much alike between
        // objects. The shift by 16 brings better mixed bits of the product down to where the
        // table's mask looks.
        return static_cast<std::size_t>((v >> 4) * 0x9e3779b97f4a7c15ull >> 16);
    }
};

// Good for a single save: the id counters and the remembered metadata, text and object ids all
// refer to the one stream being written.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out), layouts_(TheLayouts()) {}

    void write(const StoreData& data) {
        u8(kSerializationHeader);
        // The stream header: root id, header id -1, then format version 1 and 0.
        i32(kRootId);
        i32(-1);
        i32(1);
        i32(0);
        u8(kBinaryLibrary);
        i32(kLibraryId);
        str(kGameLibrary);
        // The root gets its fixed id directly, without claim(), because the header has already
        // announced it. The const_cast only serves the class table's untyped pointers; the record
        // is read, not changed.
        record(StoreDataClass(), const_cast<StoreData*>(&data), kRootId);
        for (std::size_t i = 0; i < arrays_.size(); ++i) {  // writing an array may queue more
            // Copied, not referenced: writing an array can push to arrays_ and move its elements.
            // The size is read anew on each round for the same reason.
            const Array a = arrays_[i];
            array(a);
        }
        u8(kMessageEnd);
        out_.finish();
    }

  private:
    void u8(uint8_t v) { out_.u8(v); }
    void i32(int32_t v) { out_.i32(v); }
    void raw(const void* p, std::size_t n) { out_.put(p, n); }
    void str(std::string_view s) { out_.str(s); }
    void reference(int32_t id) {
        u8(kMemberReference);
        i32(id);
    }

    // Starts the record of an object with the given metadata: the first one of a
    // layout carries it, later ones point back at the first.
    void begin(uint8_t recordType, int32_t id, int32_t& metadataId, const std::string& metadata) {
        // With a first card of id 10 and a second of id 14, the first carries the whole layout and
        // the second only the numbers 14 and 10. Zero means that the layout has not been written
        // in this stream yet.
        if (metadataId == 0) {
            metadataId = id;
            u8(recordType);
            i32(id);
            out_.put(metadata.data(), metadata.size());
        } else {
            u8(kClassWithId);
            i32(id);
            i32(metadataId);
        }
    }

    // An object held by more than one pointer gets its id remembered. Returns 0
    // when the object was written already (and writes the reference).
    int32_t claim(const void* object, long useCount) {
        // A use count of 1 means that no other pointer can lead here again, so the table is
        // skipped. Pointers held outside the record raise the count too, which costs only a table
        // entry.
        if (useCount > 1) {
            if (const int32_t id = shared_.findOrAdd(object, nextId_)) {
                reference(id);
                return 0;
            }
        }
        // This is the same number findOrAdd() has just stored, so nothing may take an id between
        // the two.
        return nextId_++;
    }

    void text(std::string_view s) {
        // The table keeps a view, not a copy, so s must stay alive and unchanged until the save is
        // finished; a temporary string must not be passed here.
        if (const int32_t id = strings_.findOrAdd(s, nextId_)) return reference(id);
        u8(kBinaryObjectString);
        i32(nextId_++);
        str(s);
    }

    void objectSlot(const ClassInfo& c, const void* slot) {
        // The slot is the address of the pointer member, not of the object; the class table reads
        // both the object and its use count through it.
        void* object = c.get(slot);
        if (!object) return u8(kObjectNull);
        // Id 0 means that claim() has already written a reference in this place, which completes
        // the slot.
        if (int32_t id = claim(object, c.useCount(slot))) record(c, object, id);
    }

    void record(const ClassInfo& c, void* object, int32_t id) {
        // Nested objects are written inside this record through member() and objectSlot(), so the
        // recursion goes as deep as the objects are nested.
        begin(kClassWithMembersAndTypes, id, recordMeta_[c.index], layouts_.record[c.index]);
        for (const MemberRun& run : layouts_.runs[c.index]) {
            const void* field = static_cast<const char*>(object) + run.offset;
            // A run of numbers that lie side by side is copied in one piece. Bools go singly, so
            // that the file gets exactly 0 or 1.
            if (run.how == MemberRun::Numbers)
                raw(field, run.size);
            else if (run.how == MemberRun::Bool)
                u8(*static_cast<const bool*>(field) ? 1 : 0);
            else
                member(*run.member, const_cast<void*>(field));
        }
    }

    void member(const Member& m, void* field) {
        switch (m.kind) {
            case FieldKind::Int32:
                return raw(field, 4);
            case FieldKind::Int64:
                return raw(field, 8);
            case FieldKind::Real:
                return raw(field, 4);
            case FieldKind::Bool:
                return u8(*static_cast<const bool*>(field) ? 1 : 0);
            case FieldKind::Text: {
                const auto& t = *static_cast<const NullableText*>(field);
                // Null and "" part here: null becomes a null record, "" a string record of length
                // 0.
                return t.isNull() ? u8(kObjectNull) : text(t.str());
            }
            case FieldKind::PlainText:
                return text(*static_cast<const std::string*>(field));
            case FieldKind::Object:
                return objectSlot(*m.cls, field);
            case FieldKind::ObjectList:
                return objectList(*m.cls, field);
            case FieldKind::ObjectArray:
                return objectArray(*m.cls, field);
            case FieldKind::IntList:
                return primitiveList(*static_cast<const SaveIntList*>(field), intListMeta_, layouts_.intList,
                                     emptyIntArray_, Array::Ints);
            case FieldKind::RealList:
                return primitiveList(*static_cast<const SaveRealList*>(field), realListMeta_, layouts_.realList,
                                     emptyRealArray_, Array::Reals);
            case FieldKind::BoolArray:
                return boolArray(*static_cast<const SaveBoolArray*>(field));
            case FieldKind::IntObjectMap:
                return noteMap(*m.cls, field);
            case FieldKind::TextMap:
                return textMap(*static_cast<const SaveMap<std::string, std::string>*>(field));
        }
    }

    // The elements of an array of records, null runs folded.
    void elements(const ClassInfo& c, void* list, std::size_t n) {
        // Null slots are only counted until a real entry or the end of the list. Three empty
        // places before a hero become one record with count 3, followed by the hero; the array's
        // stated length still includes them.
        std::size_t nulls = 0;
        auto flush = [&] {
            if (nulls == 1) {
                u8(kObjectNull);
            } else if (nulls > 1 && nulls < 256) {
                u8(kObjectNullMultiple256);
                u8(static_cast<uint8_t>(nulls));
            } else if (nulls >= 256) {
                u8(kObjectNullMultiple);
                i32(static_cast<int32_t>(nulls));
            }
            nulls = 0;
        };
        for (std::size_t i = 0; i < n; ++i) {
            const void* slot = c.listSlot(list, i);
            if (!c.get(slot)) {
                ++nulls;
                continue;
            }
            // The pending nulls must go out before the entry, or it would land too early in the
            // array.
            flush();
            objectSlot(c, slot);
        }
        // Writes a run of nulls that reaches the end of the list.
        flush();
    }

    // An array waiting to be written at the top level.
    struct Array {
        // The kind decides which type items is cast back to in array(), so the two must be set to
        // match.
        enum Kind : uint8_t { Records, Ints, Reals, Bools, NotePairs, TextPairs } kind;
        int32_t id;
        const ClassInfo* cls;  // Records, NotePairs
        // Not owned: the record must keep the list or map in place until the queue has been
        // written.
        const void* items;     // the vector, or the map
    };

    // Writes a reference to an array that follows later.
    void defer(Array::Kind kind, int32_t id, const ClassInfo* cls, const void* items) {
        // The reference goes out before the array it names, so the id must be reserved by the
        // caller and used for this array alone.
        reference(id);
        arrays_.push_back(Array{kind, id, cls, items});
    }

    template <class T>
    void primitives(int32_t id, const std::vector<T>& v, uint8_t primitive) {
        u8(kArraySinglePrimitive);
        i32(id);
        i32(static_cast<int32_t>(v.size()));
        u8(primitive);
        // Bool arrays are held as bytes, where any nonzero value counts as true, so each is
        // brought to 1. Numbers are copied as they lie in memory.
        if constexpr (std::is_same_v<T, uint8_t>) {
            for (uint8_t b : v) u8(b ? 1 : 0);
        } else if (!v.empty()) {  // an empty vector's data() may be null
            raw(v.data(), v.size() * sizeof(T));
        }
    }

    void pairsHead(int32_t id, std::size_t n, const std::string& pairName) {
        u8(kBinaryArray);
        i32(id);
        u8(0);  // single-dimensional
        // One dimension, followed by its length and the type of the elements (not of the array).
        i32(1);
        i32(static_cast<int32_t>(n));
        u8(kBtSystemClass);
        str(pairName);
    }

    void array(const Array& a) {
        switch (a.kind) {
            case Array::Records: {
                void* list = const_cast<void*>(a.items);
                const std::size_t n = a.cls->listSize(list);
                u8(kBinaryArray);
                i32(a.id);
                u8(0);
                i32(1);
                i32(static_cast<int32_t>(n));
                // Elements of a game class need the library id after the name, unlike the system
                // class in pairsHead().
                u8(kBtClass);
                str(a.cls->fileName);
                i32(kLibraryId);
                return elements(*a.cls, list, n);
            }
            case Array::Ints:
                return primitives(a.id, *static_cast<const std::vector<int>*>(a.items), kPtInt32);
            case Array::Reals:
                return primitives(a.id, *static_cast<const std::vector<float>*>(a.items), kPtSingle);
            case Array::Bools:
                return primitives(a.id, *static_cast<const std::vector<uint8_t>*>(a.items), kPtBoolean);
            case Array::NotePairs: {
                const auto& map =
                    *static_cast<const InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>*>(a.items);
                pairsHead(a.id, map.size(), layouts_.notePairName);
                for (const auto& [key, value] : map) {
                    // The pairs sit directly in the array, with ids counting down from -1 and so
                    // apart from the object ids. Only the first pair carries the layout.
                    begin(kSystemClassWithMembersAndTypes, nextStructId_--, notePairMeta_, layouts_.notePair);
                    i32(key);
                    objectSlot(*a.cls, &value);
                }
                return;
            }
            case Array::TextPairs: {
                const auto& map = *static_cast<const InsertionOrderedMap<std::string, std::string>*>(a.items);
                pairsHead(a.id, map.size(), layouts_.textPairName);
                for (const auto& [key, value] : map) {
                    begin(kSystemClassWithMembersAndTypes, nextStructId_--, textPairMeta_, layouts_.textPair);
                    // Keys and values share one text table, so a value equal to an earlier key is
                    // written as a reference.
                    text(key);
                    text(value);
                }
                return;
            }
        }
    }

    void objectList(const ClassInfo& c, const void* slot) {
        void* list = c.getList(slot);
        if (!list) return u8(kObjectNull);
        // This id is for the list object; the array of its items gets a second one below.
        const int32_t id = claim(list, c.listUseCount(slot));
        if (!id) return;
        begin(kSystemClassWithMembersAndTypes, id, listMeta_[c.index], layouts_.list[c.index]);
        const std::size_t n = c.listSize(list);
        // Empty lists of one class share a single empty array. The first queues it and notes its
        // id at once, so later lists can refer to it even before it is written.
        if (n == 0 && emptyArray_[c.index]) {
            reference(emptyArray_[c.index]);
        } else {
            const int32_t arrayId = nextId_++;
            if (n == 0) emptyArray_[c.index] = arrayId;
            defer(Array::Records, arrayId, &c, list);
        }
        // Must equal the length of the array, which holds exactly the list's entries, null ones
        // included.
        i32(static_cast<int32_t>(n));  // _size
        i32(0);                        // _version
    }

    void objectArray(const ClassInfo& c, const void* slot) {
        void* list = c.getList(slot);
        if (!list) return u8(kObjectNull);
        // A plain array has no list object around it, so the claimed id goes to the array itself.
        if (int32_t id = claim(list, c.listUseCount(slot))) defer(Array::Records, id, &c, list);
    }

    template <class T>
    void primitiveList(const std::shared_ptr<std::vector<T>>& list, int32_t& meta, const std::string& metadata,
                       int32_t& emptyArray, Array::Kind kind) {
        // Takes the same steps as objectList(), with the caller passing in the metadata id and the
        // empty-array id for its element type.
        if (!list) return u8(kObjectNull);
        const int32_t id = claim(list.get(), list.use_count());
        if (!id) return;
        begin(kSystemClassWithMembersAndTypes, id, meta, metadata);
        const std::size_t n = list->size();
        if (n == 0 && emptyArray) {
            reference(emptyArray);
        } else {
            const int32_t arrayId = nextId_++;
            if (n == 0) emptyArray = arrayId;
            defer(kind, arrayId, nullptr, list.get());
        }
        i32(static_cast<int32_t>(n));
        i32(0);
    }

    void boolArray(const SaveBoolArray& bools) {
        if (!bools) return u8(kObjectNull);
        if (int32_t id = claim(bools.get(), bools.use_count())) defer(Array::Bools, id, nullptr, bools.get());
    }

    // Version, Comparer, HashSize and, when not empty, KeyValuePairs.
    template <class Map>
    void map(const Map& map, int32_t (&meta)[2], const std::string (&metadata)[2], int32_t& comparer,
             const std::string& comparerMetadata, int32_t& comparerMeta, Array::Kind pairs, const ClassInfo* cls) {
        if (!map) return u8(kObjectNull);
        const int32_t id = claim(map.get(), map.use_count());
        if (!id) return;
        const bool full = !map->empty();
        // The bool serves as index: 0 for an empty map, 1 for a filled one. Each form remembers
        // its own metadata id, because their member lists differ.
        begin(kSystemClassWithMembersAndTypes, id, meta[full], metadata[full]);
        i32(static_cast<int32_t>(map->size()));  // Version
        // Maps with the same key type share one comparer object. It has no members, so its record
        // ends with the metadata.
        if (comparer) {
            reference(comparer);
        } else {
            comparer = nextId_++;
            begin(kSystemClassWithMembersAndTypes, comparer, comparerMeta, comparerMetadata);
        }
        // An empty map stores 0 here and has no pairs member; a map of 8 entries stores 11.
        i32(full ? HashSize(map->size()) : 0);
        if (full) defer(pairs, nextId_++, cls, map.get());
    }

    void noteMap(const ClassInfo& note, const void* field) {
        map(*static_cast<const SaveMap<int, std::shared_ptr<AchievementNote>>*>(field), noteMapMeta_, layouts_.noteMap,
            intComparer_, layouts_.intComparer, intComparerMeta_, Array::NotePairs, &note);
    }

    void textMap(const SaveMap<std::string, std::string>& m) {
        map(m, textMapMeta_, layouts_.textMap, textComparer_, layouts_.textComparer, textComparerMeta_,
            Array::TextPairs, nullptr);
    }

    // Holds a reference to the caller's string, which therefore has to outlive the writer.
    Sink out_;
    const Layouts& layouts_;
    int32_t nextId_ = kLibraryId + 1;
    int32_t nextStructId_ = -1;  // value types (KeyValuePair) get negative ids, as in .NET's files
    IdTable<const void*, PointerHash, std::equal_to<>> shared_;
    IdTable<std::string_view, TextHash, TextEqual> strings_;
    std::vector<Array> arrays_;
    // In this and the id fields below, 0 stands for not written yet; that works because handed-out
    // ids start at 3.
    int32_t recordMeta_[kClassCount] = {};
    int32_t listMeta_[kClassCount] = {};
    int32_t emptyArray_[kClassCount] = {};
    int32_t intListMeta_ = 0, realListMeta_ = 0, emptyIntArray_ = 0, emptyRealArray_ = 0;
    int32_t noteMapMeta_[2] = {}, textMapMeta_[2] = {};
    int32_t notePairMeta_ = 0, textPairMeta_ = 0;
    int32_t intComparer_ = 0, textComparer_ = 0, intComparerMeta_ = 0, textComparerMeta_ = 0;
};

}  // namespace

// Appends to out. Each call makes a new Writer, as ids from one stream mean nothing in another.
void WriteStoreData(const StoreData& data, std::string& out) { Writer(out).write(data); }

std::string WriteStoreData(const StoreData& data) {
    std::string out;
    // Reserves 65536 bytes, so the sink's resizes up to that size do not move the buffer.
    out.reserve(1 << 16);
    WriteStoreData(data, out);
    return out;
}

}  // namespace nrbf
