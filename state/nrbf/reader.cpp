// The save reader, in two steps. First the records are parsed into a flat
// table of objects and member values, checking the structure as it goes
// (lengths against the bytes left, nesting, known types only, unique ids).
// Then the record is built from the root through the member tables, each
// object once, references resolved wherever they point (forward or back).
#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/nrbf/class_table.h"
#include "state/nrbf/format.h"
#include "state/nrbf/save_format.h"
#include "state/nrbf/type_names.h"
#include "state/store_data.h"

static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

namespace nrbf {
namespace {

constexpr int kMaxDepth = 64;
// Fixed totals, far above the biggest real game (a full one holds about 42,000
// values, 5,100 objects and 23 class records, and builds about 3 MB): they keep
// what a hostile file can make the reader allocate to some tens of megabytes,
// whatever its size.
constexpr std::size_t kMaxValues = 1u << 19;
constexpr std::size_t kMaxObjects = 1u << 16;
constexpr std::size_t kMaxLayouts = 1u << 10;
constexpr std::size_t kMaxMembers = 64;  // no saved class or container has more
constexpr std::size_t kMaxBuildBytes = std::size_t{24} << 20;

struct FormatError {
    std::string message;
};

// What a class record is, judged by its name when it is read.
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
    std::vector<int16_t> memberAt;    // Record: for each table member, its index here
    int16_t first = -1, second = -1;  // List: _items, _size; Map: KeyValuePairs; Pair: key, value

    int16_t indexOf(std::string_view member) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == member) return static_cast<int16_t>(i);
        return -1;
    }
};

struct Value {
    enum Tag : uint8_t { Null = 0, Primitive, Ref };
    Tag tag = Null;
    uint8_t primitive = 0;
    int32_t ref = 0;
    uint64_t bits = 0;
};

struct Object {
    enum Kind : uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind;
    uint8_t primitive = 0;  // PrimitiveArray element type
    int32_t id = 0;
    uint32_t layout = 0;  // Class
    uint32_t first = 0;   // Class, ObjectArray: first value in the pool; String, PrimitiveArray: offset in the input
    uint32_t count = 0;   // values, bytes of a string, or array elements
    uint32_t refs = 0;    // references to it: only an object referenced twice is remembered once built
    const void* boundAs = nullptr;  // the slot type the object was built as, once built
    std::shared_ptr<void> bound;

    Object(Kind kind, uint8_t primitive, int32_t id, uint32_t layout, uint32_t first, uint32_t count)
        : kind(kind), primitive(primitive), id(id), layout(layout), first(first), count(count) {}
};

int PrimitiveSize(uint8_t t) {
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
            return 0;  // variable (Char, Decimal) or not a primitive
    }
}

const char* PrimitiveName(uint8_t t) {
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

class Parser {
  public:
    explicit Parser(std::string_view in) : in_(in) {
        valueBudget_ = std::min(in.size() * 16 + 65536, kMaxValues);
        denseLimit_ = std::min(in.size() * 2 + 64, kMaxObjects * 2);
    }

    void parse() {
        // Our files hold about one value per 4 bytes and one object per 40.
        pool_.reserve(std::min(in_.size() / 4, kMaxValues));
        referenced_.reserve(std::min(in_.size() / 16, kMaxValues));
        objects_.reserve(std::min(in_.size() / 40, kMaxObjects));
        if (u8() != kSerializationHeader) fail("the file does not start with a serialization header");
        rootId_ = i32();
        i32();  // header id
        if (i32() != 1 || i32() != 0) fail("unknown format version");
        while (true) {
            const uint8_t r = u8();
            if (r == kMessageEnd) break;
            topLevel(r);
        }
        if (!find(rootId_)) fail("the root object " + std::to_string(rootId_) + " is missing", false);
        for (int32_t id : referenced_) {
            Object* o = find(id);
            if (!o) fail("a reference points to object " + std::to_string(id) + ", which the file lacks", false);
            ++o->refs;
        }
    }

    std::shared_ptr<StoreData> build() {
        buildBudget_ = std::min(in_.size() * 64 + (std::size_t{1} << 20), kMaxBuildBytes);
        Object* root = find(rootId_);
        if (root->kind != Object::Class || layouts_[root->layout].cls != &StoreDataClass() ||
            layouts_[root->layout].shape != Shape::Record)
            fail("the root object is " + describe(*root) + ", not a StoreData", false);
        std::shared_ptr<StoreData> data;
        record(StoreDataClass(), Value{Value::Ref, 0, rootId_, 0}, &data, "the root");
        return data;
    }

  private:
    // ---- bytes ----
    [[noreturn]] void fail(const std::string& what, bool atByte = true) const {
        throw FormatError{atByte ? "at byte " + std::to_string(pos_) + ": " + what : what};
    }
    std::size_t left() const { return in_.size() - pos_; }
    void need(std::size_t n) const {
        if (n > left()) fail("the file ends in the middle of a record");
    }
    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    int32_t i32() {
        need(4);
        int32_t v;
        std::memcpy(&v, in_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    std::string_view lengthPrefixed() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail("a string length is malformed");
            const uint8_t b = u8();
            n |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        need(n);
        std::string_view s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    int32_t count(const char* what) {
        const int32_t n = i32();
        if (n < 0) fail(std::string("negative ") + what);
        return n;
    }

    Value primitive(uint8_t t) {
        Value v{Value::Primitive, t, 0, 0};
        if (const int size = PrimitiveSize(t)) {
            need(static_cast<std::size_t>(size));
            std::memcpy(&v.bits, in_.data() + pos_, static_cast<std::size_t>(size));
            pos_ += static_cast<std::size_t>(size);
        } else if (t == kPtChar) {
            const uint8_t lead = u8();
            const std::size_t more = lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
            need(more);
            pos_ += more;
        } else if (t == kPtDecimal) {
            lengthPrefixed();
        } else {
            fail("unknown primitive type " + std::to_string(t));
        }
        return v;
    }

    // ---- objects ----
    Object* find(int32_t id) {
        uint32_t at = 0;
        if (id > 0 && static_cast<std::size_t>(id) < positive_.size()) {
            at = positive_[static_cast<std::size_t>(id)];
        } else if (id < 0 && static_cast<std::size_t>(-static_cast<int64_t>(id)) < negative_.size()) {
            at = negative_[static_cast<std::size_t>(-static_cast<int64_t>(id))];
        } else {
            auto it = sparse_.find(id);
            if (it != sparse_.end()) at = it->second;
        }
        return at ? &objects_[at - 1] : nullptr;
    }

    void add(Object o) {
        if (o.id == 0) fail("object id 0");
        if (objects_.size() >= kMaxObjects) fail("too many objects");
        if (find(o.id)) fail("object id " + std::to_string(o.id) + " appears twice");
        objects_.push_back(o);
        const auto at = static_cast<uint32_t>(objects_.size());
        const std::size_t magnitude = static_cast<std::size_t>(o.id < 0 ? -static_cast<int64_t>(o.id) : o.id);
        if (magnitude < denseLimit_) {
            auto& dense = o.id > 0 ? positive_ : negative_;
            if (dense.size() <= magnitude) dense.resize(std::max(magnitude + 1, dense.size() * 2), 0);
            dense[magnitude] = at;
        } else {
            sparse_[o.id] = at;
        }
    }

    uint32_t reserveValues(std::size_t n) {
        if (n > valueBudget_) fail("more values than the file can hold");
        valueBudget_ -= n;
        const auto first = static_cast<uint32_t>(pool_.size());
        pool_.resize(pool_.size() + n);
        return first;
    }

    // ---- records ----
    void topLevel(uint8_t r) {
        switch (r) {
            case kBinaryLibrary:
                return library();
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
            case kBinaryObjectString:
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                object(r, 0);
                return;
            default:
                fail("record type " + std::to_string(r) + " where an object was expected");
        }
    }

    void library() {
        const int32_t id = i32();
        lengthPrefixed();
        if (!libraries_.emplace(id, true).second) fail("library id " + std::to_string(id) + " appears twice");
    }

    // A member or element value that is a record.
    Value valueRecord(int depth) {
        uint8_t r = u8();
        while (r == kBinaryLibrary) {
            library();
            r = u8();
        }
        switch (r) {
            case kMemberPrimitiveTyped:
                return primitive(u8());
            case kMemberReference: {
                const int32_t id = i32();
                referenced_.push_back(id);
                return Value{Value::Ref, 0, id, 0};
            }
            case kObjectNull:
                return Value{};
            default: {
                const int32_t id = object(r, depth + 1);
                referenced_.push_back(id);
                return Value{Value::Ref, 0, id, 0};
            }
        }
    }

    // Reads an object record and returns its id.
    int32_t object(uint8_t r, int depth) {
        if (depth > kMaxDepth) fail("objects nested deeper than " + std::to_string(kMaxDepth));
        switch (r) {
            case kClassWithId: {
                const int32_t id = i32();
                const int32_t metadataId = i32();
                const Object* meta = find(metadataId);
                if (!meta || meta->kind != Object::Class)
                    fail("object " + std::to_string(id) + " reuses the layout of " + std::to_string(metadataId) +
                         ", which is not an earlier class record");
                return members(id, meta->layout, depth);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return classRecord(r, depth);
            case kBinaryObjectString: {
                const int32_t id = i32();
                std::string_view s = lengthPrefixed();
                add(Object{Object::String, 0, id, 0, static_cast<uint32_t>(s.data() - in_.data()),
                           static_cast<uint32_t>(s.size())});
                return id;
            }
            case kArraySinglePrimitive: {
                const int32_t id = i32();
                const int32_t n = count("array length");
                return primitiveArray(id, n, u8());
            }
            case kArraySingleObject:
            case kArraySingleString: {
                const int32_t id = i32();
                return objectArray(id, count("array length"), depth);
            }
            case kBinaryArray:
                return binaryArray(depth);
            default:
                fail("record type " + std::to_string(r) + " where an object was expected");
        }
    }

    int32_t classRecord(uint8_t r, int depth) {
        const int32_t id = i32();
        Layout l;
        l.name = lengthPrefixed();
        const int32_t n = count("member count");
        if (static_cast<std::size_t>(n) > left()) fail("member count larger than the file");
        if (static_cast<std::size_t>(n) > kMaxMembers) fail("a class with more members than any saved class");
        if (layouts_.size() >= kMaxLayouts) fail("too many class records");
        l.names.reserve(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) l.names.push_back(lengthPrefixed());
        const bool typed = r == kSystemClassWithMembersAndTypes || r == kClassWithMembersAndTypes;
        l.types.assign(static_cast<std::size_t>(n), kBtObject);
        l.primitives.assign(static_cast<std::size_t>(n), 0);
        if (typed) {
            for (auto& t : l.types) {
                t = u8();
                if (t > kBtPrimitiveArray) fail("unknown member type " + std::to_string(t));
            }
            for (std::size_t i = 0; i < l.types.size(); ++i) {
                if (l.types[i] == kBtPrimitive || l.types[i] == kBtPrimitiveArray) {
                    l.primitives[i] = u8();
                    if (l.types[i] == kBtPrimitive && l.primitives[i] == kPtString)
                        fail("a primitive member of type String");
                } else if (l.types[i] == kBtSystemClass) {
                    lengthPrefixed();
                } else if (l.types[i] == kBtClass) {
                    lengthPrefixed();
                    i32();
                }
            }
        }
        if (r == kClassWithMembers || r == kClassWithMembersAndTypes) {
            const int32_t library = i32();
            if (!libraries_.count(library)) fail("class " + std::string(l.name) + " names an unknown library");
        }
        classify(l, typed);
        layouts_.push_back(std::move(l));
        return members(id, static_cast<uint32_t>(layouts_.size() - 1), depth);
    }

    int32_t members(int32_t id, uint32_t layout, int depth) {
        const Layout& l = layouts_[layout];
        const std::size_t n = l.names.size();
        const uint32_t first = reserveValues(n);
        add(Object{Object::Class, 0, id, layout, first, static_cast<uint32_t>(n)});
        for (std::size_t i = 0; i < n; ++i) {
            if (l.types[i] != kBtPrimitive) {
                const Value v = valueRecord(depth);
                pool_[first + i] = v;  // reading a record may grow pool_: index it afresh
                continue;
            }
            // The common primitives, read in place; the rest through primitive().
            Value& v = pool_[first + i];
            const char* p = in_.data() + pos_;
            const uint8_t t = l.primitives[i];
            v.tag = Value::Primitive;
            v.primitive = t;
            if (left() < 8) {
                v = primitive(t);
            } else if (t == kPtInt32 || t == kPtSingle) {
                uint32_t x;
                std::memcpy(&x, p, 4);
                v.bits = x;
                pos_ += 4;
            } else if (t == kPtBoolean) {
                v.bits = static_cast<uint8_t>(*p);
                pos_ += 1;
            } else if (t == kPtInt64) {
                std::memcpy(&v.bits, p, 8);
                pos_ += 8;
            } else {
                v = primitive(t);
            }
        }
        return id;
    }

    int32_t primitiveArray(int32_t id, int32_t n, uint8_t t) {
        const int size = PrimitiveSize(t);
        if (!size) fail("an array of primitive type " + std::to_string(t));
        if (static_cast<std::size_t>(n) > left() / static_cast<std::size_t>(size)) fail("array longer than the file");
        add(Object{Object::PrimitiveArray, t, id, 0, static_cast<uint32_t>(pos_), static_cast<uint32_t>(n)});
        pos_ += static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        return id;
    }

    int32_t objectArray(int32_t id, int32_t n, int depth) {
        // Null runs let a short file declare long arrays; real lists stay far below this.
        if (static_cast<std::size_t>(n) > left() * 4 + 1024) fail("array longer than the file can hold");
        const uint32_t first = reserveValues(static_cast<std::size_t>(n));
        add(Object{Object::ObjectArray, 0, id, 0, first, static_cast<uint32_t>(n)});
        for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
            need(1);
            const auto r = static_cast<uint8_t>(in_[pos_]);
            if (r == kObjectNullMultiple256 || r == kObjectNullMultiple) {
                ++pos_;
                const std::size_t nulls =
                    r == kObjectNullMultiple256 ? u8() : static_cast<std::size_t>(count("null run"));
                if (nulls > static_cast<std::size_t>(n) - i) fail("a null run past the end of its array");
                i += nulls;  // the pool starts out null
                continue;
            }
            const Value v = valueRecord(depth);
            pool_[first + i] = v;
            ++i;
        }
        return id;
    }

    int32_t binaryArray(int depth) {
        const int32_t id = i32();
        const uint8_t arrayType = u8();
        if (arrayType != 0) fail("an array that is not single-dimensional");
        if (i32() != 1) fail("an array of rank other than 1");
        const int32_t n = count("array length");
        const uint8_t elementType = u8();
        if (elementType == kBtPrimitive || elementType == kBtPrimitiveArray) {
            const uint8_t t = u8();
            if (elementType == kBtPrimitive) return primitiveArray(id, n, t);
        } else if (elementType == kBtSystemClass) {
            lengthPrefixed();
        } else if (elementType == kBtClass) {
            lengthPrefixed();
            i32();
        } else if (elementType > kBtPrimitiveArray) {
            fail("unknown array element type " + std::to_string(elementType));
        }
        return objectArray(id, n, depth);
    }

    // ---- types ----
    static Elem ElementType(std::string_view name, const ClassInfo*& cls) {
        if (name == kInt32Type) return Elem::Int32;
        if (name == kSingleType) return Elem::Real;
        if (name == kStringType) return Elem::Text;
        if ((cls = FindClass(name))) return Elem::Record;
        return Elem::None;
    }

    void classify(Layout& l, bool typed) {
        if ((l.cls = FindClass(l.name))) {
            l.shape = Shape::Record;
            recordMembers(l, typed);
            return;
        }
        ParsedGeneric g;
        const ClassInfo* keyClass = nullptr;
        if (ParseGenericName(l.name, g)) {
            if (g.base == kListType && g.argCount == 1) {
                l.shape = Shape::List;
                l.elem = ElementType(g.args[0], l.cls);
                l.first = l.indexOf("_items");
                l.second = l.indexOf("_size");
                if (l.elem != Elem::None && l.elem != Elem::Text && l.first >= 0 && l.second >= 0) return;
            } else if ((g.base == kDictionaryType || g.base == kPairType) && g.argCount == 2) {
                l.shape = g.base == kDictionaryType ? Shape::Map : Shape::Pair;
                l.key = ElementType(g.args[0], keyClass);
                l.elem = ElementType(g.args[1], l.cls);
                const bool known =
                    (l.key == Elem::Int32 && l.elem == Elem::Record) || (l.key == Elem::Text && l.elem == Elem::Text);
                if (l.shape == Shape::Map) {
                    l.first = l.indexOf("KeyValuePairs");
                    if (known) return;
                } else {
                    l.first = l.indexOf("key");
                    l.second = l.indexOf("value");
                    if (known && l.first >= 0 && l.second >= 0) return;
                }
            } else if (g.base == kComparerType && g.argCount == 1) {
                l.shape = Shape::Comparer;
                l.key = ElementType(g.args[0], keyClass);
                if ((l.key == Elem::Int32 || l.key == Elem::Text) && l.names.empty()) return;
            }
        }
        fail("the file holds an object of unknown type " + std::string(l.name));
    }

    // A saved class carries exactly the members of its table, each declared as
    // the writer declares it: a member that is missing, renamed or retyped is
    // damage, which must not read as a zero or null value.
    void recordMembers(Layout& l, bool typed) {
        const ClassInfo& c = *l.cls;
        const std::string cls(l.name);
        if (l.names.size() != c.members.size())
            fail("class " + cls + " has " + std::to_string(l.names.size()) + " members, not the " +
                 std::to_string(c.members.size()) + " it is saved with");
        for (const Member& m : c.members) {
            const int16_t index = l.indexOf(m.name);
            if (index < 0) fail("class " + cls + " lacks its member " + std::string(m.name));
            l.memberAt.push_back(index);
            if (!typed) continue;
            const DeclaredType d = DeclaredTypeOf(m.kind);
            const auto i = static_cast<std::size_t>(index);
            const bool withPrimitive = d.binaryType == kBtPrimitive || d.binaryType == kBtPrimitiveArray;
            if (l.types[i] != d.binaryType || (withPrimitive && l.primitives[i] != d.primitive))
                fail("member " + std::string(m.name) + " of class " + cls + " is declared with another type");
        }
    }

    // ---- building ----
    std::string describe(const Object& o) const {
        switch (o.kind) {
            case Object::Class:
                return "a " + std::string(layouts_[o.layout].name);
            case Object::String:
                return "a string";
            case Object::PrimitiveArray:
                return "an array of primitives";
            case Object::ObjectArray:
                return "an array of objects";
        }
        return "an object";
    }

    // Messages are built only on failure: the checks run for every object.
    [[noreturn]] void wrong(const char* where, std::string_view expected, std::string_view name, const Value& v) {
        std::string found = v.tag == Value::Null        ? "null"
                            : v.tag == Value::Primitive ? std::string("a primitive ") + PrimitiveName(v.primitive)
                                                        : describe(*find(v.ref));
        fail(std::string(where) + " should be " + std::string(expected) + std::string(name) + " but is " + found,
             false);
    }

    Object* target(const char* where, std::string_view expected, std::string_view name, const Value& v) {
        if (v.tag == Value::Null) return nullptr;
        if (v.tag != Value::Ref) wrong(where, expected, name, v);
        return find(v.ref);
    }

    const Value& at(const Object& o, int16_t index) const { return pool_[o.first + static_cast<uint32_t>(index)]; }

    // A std::shared_ptr<T> slot of class c.
    void record(const ClassInfo& c, const Value& v, void* slot, const char* where) {
        Object* o = target(where, "a ", c.fileName, v);
        if (!o) return;
        if (o->kind != Object::Class) wrong(where, "a ", c.fileName, v);
        const Layout& l = layouts_[o->layout];
        if (l.shape != Shape::Record || l.cls != &c) wrong(where, "a ", c.fileName, v);
        if (o->bound) return c.set(slot, o->bound);
        spend(c.members.size() * kEntryBytes * 2);
        void* object = c.createIn(slot);
        keep(*o, &c, [&] { return c.share(slot); });
        for (std::size_t k = 0; k < c.members.size(); ++k) {
            const int16_t index = l.memberAt[k];
            const Member& m = c.members[k];
            void* field = m.field(object);
            const Value& v = at(*o, index);
            if (!Scalar(m.kind, field, v)) member(m, field, v);
        }
    }

    // Stores a number or bool member when v is of its type: most members are,
    // so this runs inline before the general path (which reports the wrong ones).
    static bool Scalar(FieldKind kind, void* field, const Value& v) {
        if (v.tag != Value::Primitive) return false;
        switch (kind) {
            case FieldKind::Int32:
            case FieldKind::Real:
                if (v.primitive != (kind == FieldKind::Int32 ? kPtInt32 : kPtSingle)) return false;
                std::memcpy(field, &v.bits, 4);
                return true;
            case FieldKind::Int64:
                if (v.primitive != kPtInt64) return false;
                std::memcpy(field, &v.bits, 8);
                return true;
            case FieldKind::Bool:
                if (v.primitive != kPtBoolean) return false;
                *static_cast<bool*>(field) = v.bits != 0;
                return true;
            default:
                return false;
        }
    }

    static uint8_t PrimitiveOf(FieldKind kind) {
        switch (kind) {
            case FieldKind::Int32:
                return kPtInt32;
            case FieldKind::Int64:
                return kPtInt64;
            case FieldKind::Real:
                return kPtSingle;
            default:
                return kPtBoolean;
        }
    }

    std::string_view string(const char* where, const Value& v) {
        Object* o = target(where, "a string", "", v);
        if (o && o->kind != Object::String) wrong(where, "a string", "", v);
        if (o) spend(o->count);
        return o ? in_.substr(o->first, o->count) : std::string_view{};
    }

    void member(const Member& m, void* field, const Value& v) {
        const char* where = m.name.data();  // the table's names are literals, so zero-terminated
        switch (m.kind) {
            case FieldKind::Int32:
            case FieldKind::Int64:
            case FieldKind::Real:
            case FieldKind::Bool:
                if (!Scalar(m.kind, field, v)) wrong(where, "a ", PrimitiveName(PrimitiveOf(m.kind)), v);
                return;
            case FieldKind::Text: {
                auto& t = *static_cast<NullableText*>(field);
                if (v.tag == Value::Null)
                    t.setNull();
                else
                    t = NullableText(string(where, v));
                return;
            }
            case FieldKind::PlainText:
                *static_cast<std::string*>(field) = string(where, v);
                return;
            case FieldKind::Object:
                return record(*m.cls, v, field, where);
            case FieldKind::ObjectList:
                return objectList(*m.cls, v, field, where);
            case FieldKind::ObjectArray:
                return objectArray(*m.cls, v, field, where);
            case FieldKind::IntList:
                return primitiveList(*static_cast<SaveIntList*>(field), v, Elem::Int32, kPtInt32, where);
            case FieldKind::RealList:
                return primitiveList(*static_cast<SaveRealList*>(field), v, Elem::Real, kPtSingle, where);
            case FieldKind::BoolArray:
                return boolArray(*static_cast<SaveBoolArray*>(field), v, where);
            case FieldKind::IntObjectMap:
                return noteMap(*m.cls, *static_cast<SaveMap<int, std::shared_ptr<AchievementNote>>*>(field), v, where);
            case FieldKind::TextMap:
                return textMap(*static_cast<SaveMap<std::string, std::string>*>(field), v, where);
        }
    }

    // Remembers what an object was built as, when something else refers to it too.
    template <class Share>
    void keep(Object& o, const void* as, Share share) {
        if (o.refs < 2) return;
        o.bound = share();
        o.boundAs = as;
    }

    // Built before? Then the slot shares it. The type check keeps one object one C++ type.
    template <class Set>
    bool reuse(Object& o, const void* as, const char* where, Set set) {
        if (!o.bound) return false;
        if (o.boundAs != as) fail(std::string(where) + " shares an object that is used as another type", false);
        set(o.bound);
        return true;
    }

    // The live entries of a List: its _items array and _size.
    struct Items {
        Object* array;
        uint32_t size;
    };
    Items listItems(const Object& list, const Layout& l, const char* where) {
        const Value& size = at(list, l.second);
        if (size.tag != Value::Primitive || size.primitive != kPtInt32)
            wrong(where, "a list with an Int32 size", "", size);
        const auto n = static_cast<int32_t>(size.bits);
        Object* array = target(where, "a list with an items array", "", at(list, l.first));
        if (n < 0 || (n > 0 && (!array || array->count < static_cast<uint32_t>(n))))
            fail(std::string(where) + ": a list longer than its items array", false);
        spend(static_cast<std::size_t>(n) * kEntryBytes);
        return {array, static_cast<uint32_t>(n)};
    }

    // Lists and maps that share one items array each get their own copy, as
    // records sharing one long text each get theirs: count the bytes built, so
    // that a small file cannot make a huge record that way.
    static constexpr std::size_t kEntryBytes = 16;
    void spend(std::size_t bytes) {
        if (bytes > buildBudget_) fail("the file builds far more than a save holds", false);
        buildBudget_ -= bytes;
    }

    void objectList(const ClassInfo& c, const Value& v, void* slot, const char* where) {
        Object* o = target(where, "a List of ", c.fileName, v);
        if (!o) return;
        if (o->kind != Object::Class) wrong(where, "a List of ", c.fileName, v);
        const Layout& l = layouts_[o->layout];
        if (l.shape != Shape::List || l.elem != Elem::Record || l.cls != &c) wrong(where, "a List of ", c.fileName, v);
        if (reuse(*o, &c.members, where, [&](auto& p) { c.setList(slot, p); })) return;
        const Items items = listItems(*o, l, where);
        if (items.size && items.array->kind != Object::ObjectArray)
            fail(std::string(where) + ": the list's items are not an array of objects", false);
        void* list = c.createListIn(slot, items.size);
        keep(*o, &c.members, [&] { return c.shareList(slot); });
        fillRecords(c, items.array, items.size, list, where);
    }

    void fillRecords(const ClassInfo& c, const Object* array, uint32_t n, void* list, const char* where) {
        for (uint32_t i = 0; i < n; ++i) record(c, pool_[array->first + i], c.listSlot(list, i), where);
    }

    void objectArray(const ClassInfo& c, const Value& v, void* slot, const char* where) {
        Object* o = target(where, "an array of ", c.fileName, v);
        if (!o) return;
        if (o->kind != Object::ObjectArray) wrong(where, "an array of ", c.fileName, v);
        if (reuse(*o, &c, where, [&](auto& p) { c.setList(slot, p); })) return;
        spend(std::size_t{o->count} * kEntryBytes);
        void* list = c.createListIn(slot, o->count);
        keep(*o, &c, [&] { return c.shareList(slot); });
        fillRecords(c, o, o->count, list, where);
    }

    template <class T>
    void primitiveList(std::shared_ptr<std::vector<T>>& slot, const Value& v, Elem elem, uint8_t type,
                       const char* where) {
        Object* o = target(where, "a List of ", PrimitiveName(type), v);
        if (!o) return;
        if (o->kind != Object::Class) wrong(where, "a List of ", PrimitiveName(type), v);
        const Layout& l = layouts_[o->layout];
        if (l.shape != Shape::List || l.elem != elem) wrong(where, "a List of ", PrimitiveName(type), v);
        static const char tag = 0;
        if (reuse(*o, &tag, where, [&](auto& p) { slot = std::static_pointer_cast<std::vector<T>>(p); })) return;
        const Items items = listItems(*o, l, where);
        if (items.size && (items.array->kind != Object::PrimitiveArray || items.array->primitive != type))
            fail(std::string(where) + ": the list's items are not an array of " + PrimitiveName(type), false);
        auto list = std::make_shared<std::vector<T>>(items.size);
        if (items.size) std::memcpy(list->data(), in_.data() + items.array->first, items.size * sizeof(T));
        keep(*o, &tag, [&] { return list; });
        slot = std::move(list);
    }

    void boolArray(SaveBoolArray& slot, const Value& v, const char* where) {
        Object* o = target(where, "an array of Boolean", "", v);
        if (!o) return;
        if (o->kind != Object::PrimitiveArray || o->primitive != kPtBoolean) wrong(where, "an array of Boolean", "", v);
        static const char tag = 0;
        if (reuse(*o, &tag, where, [&](auto& p) { slot = std::static_pointer_cast<std::vector<uint8_t>>(p); })) return;
        spend(o->count);
        auto bools = std::make_shared<std::vector<uint8_t>>(o->count);
        for (uint32_t i = 0; i < o->count; ++i) (*bools)[i] = in_[o->first + i] != 0;
        keep(*o, &tag, [&] { return bools; });
        slot = std::move(bools);
    }

    // The KeyValuePair records of a Dictionary; null when it has none.
    const Object* mapPairs(const Value& v, Elem key, Elem elem, const ClassInfo* cls, const char* where, Object*& map) {
        map = target(where, "a Dictionary", "", v);
        if (!map) return nullptr;
        if (map->kind != Object::Class) wrong(where, "a Dictionary", "", v);
        const Layout& l = layouts_[map->layout];
        if (l.shape != Shape::Map || l.key != key || l.elem != elem || l.cls != cls)
            wrong(where, "a Dictionary", "", v);
        if (l.first < 0) return nullptr;
        const Object* pairs = target(where, "an array of pairs", "", at(*map, l.first));
        if (pairs && pairs->kind != Object::ObjectArray) wrong(where, "an array of pairs", "", at(*map, l.first));
        return pairs;
    }

    // Each pair's key and value, after checking that it is a pair of the map's types.
    template <class Each>
    void eachPair(const Object* pairs, Elem key, Elem elem, const ClassInfo* cls, const char* where, Each each) {
        if (!pairs) return;
        spend(pairs->count * kEntryBytes * 4);
        for (uint32_t i = 0; i < pairs->count; ++i) {
            const Value& pv = pool_[pairs->first + i];
            Object* p = target(where, "a key-value pair", "", pv);
            if (!p || p->kind != Object::Class) wrong(where, "a key-value pair", "", pv);
            const Layout& l = layouts_[p->layout];
            if (l.shape != Shape::Pair || l.key != key || l.elem != elem || l.cls != cls)
                wrong(where, "a key-value pair", "", pv);
            each(at(*p, l.first), at(*p, l.second));
        }
    }

    void noteMap(const ClassInfo& note, SaveMap<int, std::shared_ptr<AchievementNote>>& slot, const Value& v,
                 const char* where) {
        Object* map = nullptr;
        const Object* pairs = mapPairs(v, Elem::Int32, Elem::Record, &note, where, map);
        if (!map) return;
        using Map = InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>;
        static const char tag = 0;
        if (reuse(*map, &tag, where, [&](auto& p) { slot = std::static_pointer_cast<Map>(p); })) return;
        auto out = std::make_shared<Map>();
        keep(*map, &tag, [&] { return out; });
        slot = out;
        eachPair(pairs, Elem::Int32, Elem::Record, &note, where, [&](const Value& k, const Value& val) {
            if (k.tag != Value::Primitive || k.primitive != kPtInt32) wrong(where, "an Int32 key", "", k);
            std::shared_ptr<AchievementNote> entry;
            record(note, val, &entry, where);
            if (!out->insert(static_cast<int32_t>(k.bits), std::move(entry)))
                fail(std::string(where) + " holds the key " + std::to_string(static_cast<int32_t>(k.bits)) + " twice",
                     false);
        });
    }

    void textMap(SaveMap<std::string, std::string>& slot, const Value& v, const char* where) {
        Object* map = nullptr;
        const Object* pairs = mapPairs(v, Elem::Text, Elem::Text, nullptr, where, map);
        if (!map) return;
        using Map = InsertionOrderedMap<std::string, std::string>;
        static const char tag = 0;
        if (reuse(*map, &tag, where, [&](auto& p) { slot = std::static_pointer_cast<Map>(p); })) return;
        auto out = std::make_shared<Map>();
        keep(*map, &tag, [&] { return out; });
        slot = out;
        eachPair(pairs, Elem::Text, Elem::Text, nullptr, where, [&](const Value& k, const Value& val) {
            if (k.tag == Value::Null) fail(std::string(where) + " has a null key", false);
            std::string key(string(where, k));
            if (!out->insert(key, std::string(string(where, val))))
                fail(std::string(where) + " holds the key \"" + key + "\" twice", false);
        });
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::size_t valueBudget_;
    std::size_t denseLimit_;
    std::size_t buildBudget_ = 0;
    std::deque<Layout> layouts_;  // a deque: a layout stays put while nested records add more
    std::vector<Object> objects_;
    std::vector<Value> pool_;
    std::vector<int32_t> referenced_;            // every id a value points at: checked, and counted, once all is read
    std::vector<uint32_t> positive_, negative_;  // object index + 1 by id, for ids the file can plausibly hold
    std::unordered_map<int32_t, uint32_t> sparse_;
    std::unordered_map<int32_t, bool> libraries_;
};

}  // namespace

ReadResult ReadStoreData(std::string_view bytes) {
    ReadResult result;
    try {
        Parser parser(bytes);
        parser.parse();
        result.data = parser.build();
    } catch (const FormatError& e) {
        result.error = e.message;
    } catch (const std::bad_alloc&) {
        result.error = "the file needs more memory than there is";
    }
    return result;
}

}  // namespace nrbf
