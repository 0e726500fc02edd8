// The save reader, in one pass: every object is built as its record is read,
// into the place that holds it. An object written in place goes straight into
// its member or element; one the file refers to before it comes (an array
// after its list, an object after the member that points at it) goes into
// the first place left waiting for it, and the others share it. A reference
// back shares what was built. Only what nothing could be built into yet is
// kept aside: the elements of object arrays and the key and value of each
// dictionary pair (a few numbers each, so that a list or dictionary can take
// them later), and an object read before anything refers to it, which is
// built on its own and handed over when something does.
//
// Dictionaries are filled once the whole file is read, so that their
// entries keep the file's order whichever way their pairs refer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "state/nrbf/class_table.h"
#include "state/nrbf/format.h"
#include "state/nrbf/reader_input.h"
#include "state/nrbf/reader_layout.h"
#include "state/nrbf/reader_objects.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"

namespace nrbf {
namespace {

constexpr int kMaxDepth = 64;
// Fixed totals, far above the biggest real game (a full one holds about 5,100
// objects and 23 class records, and builds about 3 MB): they keep what a
// hostile file can make the reader allocate to some tens of megabytes,
// whatever its size.
constexpr std::size_t kMaxValues = 1u << 19;
constexpr std::size_t kMaxObjects = 1u << 16;
constexpr std::size_t kMaxLayouts = 1u << 10;
constexpr std::size_t kMaxBuildBytes = std::size_t{24} << 20;
// What the reader counts for each list entry it makes.
constexpr std::size_t kEntryBytes = 16;

using NoteMap = InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>;
using TextMap = InsertionOrderedMap<std::string, std::string>;

Want WantOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return Want::Text;
        case FieldKind::PlainText:
            return Want::PlainText;
        case FieldKind::Object:
            return Want::Record;
        case FieldKind::ObjectList:
            return Want::ObjectList;
        case FieldKind::ObjectArray:
            return Want::ObjectArray;
        case FieldKind::IntList:
            return Want::IntList;
        case FieldKind::RealList:
            return Want::RealList;
        case FieldKind::BoolArray:
            return Want::BoolArray;
        case FieldKind::IntObjectMap:
            return Want::NoteMap;
        default:
            return Want::TextMap;
    }
}

uint8_t PrimitiveOf(FieldKind kind) {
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

// Whether a class object of layout l can go into place p.
bool Fits(const Place& p, const Layout& l) {
    switch (l.shape) {
        case Shape::Record:
            return p.want == Want::Record && p.cls == l.cls;
        case Shape::List:
            return (p.want == Want::ObjectList && l.elem == Elem::Record && l.cls == p.cls) ||
                   (p.want == Want::IntList && l.elem == Elem::Int32) ||
                   (p.want == Want::RealList && l.elem == Elem::Real);
        case Shape::Map:
            return (p.want == Want::NoteMap && l.key == Elem::Int32 && l.elem == Elem::Record && l.cls == p.cls) ||
                   (p.want == Want::TextMap && l.key == Elem::Text && l.elem == Elem::Text);
        default:
            return false;
    }
}

std::string Expected(const Place& p) {
    switch (p.want) {
        case Want::Text:
        case Want::PlainText:
            return "a string";
        case Want::Record:
            return "a " + std::string(p.cls->fileName);
        case Want::ObjectList:
            return "a List of " + std::string(p.cls->fileName);
        case Want::ObjectArray:
            return "an array of " + std::string(p.cls->fileName);
        case Want::IntList:
            return "a List of Int32";
        case Want::RealList:
            return "a List of Single";
        case Want::BoolArray:
            return "an array of Boolean";
        case Want::NoteMap:
        case Want::TextMap:
            return "a Dictionary";
        case Want::Items:
            break;
    }
    return "a list with an items array";
}

// Stores a number or bool member when v is of its type.
bool Scalar(FieldKind kind, void* field, const Value& v) {
    if (v.tag != Value::Primitive || v.primitive != PrimitiveOf(kind)) return false;
    if (kind == FieldKind::Bool)
        *static_cast<bool*>(field) = v.bits != 0;
    else
        std::memcpy(field, &v.bits, kind == FieldKind::Int64 ? 8 : 4);
    return true;
}

class Reader {
  public:
    explicit Reader(std::string_view bytes)
        : in_(bytes),
          objects_(bytes.size(), kMaxObjects),
          valueBudget_(std::min(bytes.size() * 16 + 65536, kMaxValues)),
          buildBudget_(std::min(bytes.size() * 64 + (std::size_t{1} << 20), kMaxBuildBytes)) {
        // Room for what a save of this size holds, so that the lists rarely grow
        // while reading: a full game keeps a value for each 90 bytes of its file,
        // and a place waiting for an object for each 150.
        pool_.reserve(std::min(bytes.size() / 64, kMaxValues));
        waiting_.reserve(std::min(bytes.size() / 128, kMaxBuildBytes / sizeof(Waiting)));
    }

    std::shared_ptr<StoreData> read() {
        if (in_.u8() != kSerializationHeader) in_.fail("the file does not start with a serialization header");
        rootId_ = in_.i32();
        in_.i32();  // header id
        if (in_.i32() != 1 || in_.i32() != 0) in_.fail("unknown format version");
        if (rootId_ == 0) in_.fail("the root object 0 is missing", false);
        wait(objects_(in_, rootId_), Place{Want::Record, 0, 0, &StoreDataClass(), &root_, "the root"});
        while (true) {
            const uint8_t r = in_.u8();
            if (r == kMessageEnd) break;
            topLevel(r);
        }
        finish();
        return std::move(root_);
    }

  private:
    // ---- records ----
    void topLevel(uint8_t r) {
        if (r == kBinaryLibrary) return library();
        object(r, 0, nullptr);
    }

    void library() {
        const int32_t id = in_.i32();
        in_.lengthPrefixed();
        if (!libraries_.insert(id).second) in_.failWith("library id ", id, " appears twice");
    }

    // A member or element value that is a record, put into place when there is one.
    Value value(int depth, const Place* place) {
        uint8_t r = in_.u8();
        while (r == kBinaryLibrary) {
            library();
            r = in_.u8();
        }
        switch (r) {
            case kMemberPrimitiveTyped: {
                const uint8_t t = in_.u8();
                const Value v{Value::Primitive, t, 0, in_.primitive(t)};
                if (place) wrong(*place, v);
                return v;
            }
            case kMemberReference: {
                const int32_t id = in_.i32();
                Entry& e = objects_(in_, id);
                if (place) bind(e, *place);
                return Value{Value::Ref, 0, id, 0};
            }
            case kObjectNull:
                return Value{};
            default:
                return Value{Value::Ref, 0, object(r, depth + 1, place), 0};
        }
    }

    // Reads an object record and returns its id.
    int32_t object(uint8_t r, int depth, const Place* place) {
        if (depth > kMaxDepth) in_.failWith("objects nested deeper than ", kMaxDepth);
        switch (r) {
            case kClassWithId: {
                const int32_t id = in_.i32();
                const int32_t metadataId = in_.i32();
                const Entry* meta = objects_.find(metadataId);
                if (!meta || (meta->kind != Entry::Class && meta->kind != Entry::ReadingClass))
                    in_.failWith("object ", id, " reuses the layout of ", metadataId,
                                 ", which is not an earlier class record");
                return classObject(id, meta->layout, depth, place);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: {
                const int32_t id = in_.i32();
                Layout l = ReadLayout(in_, r, libraries_);
                if (layouts_.size() >= kMaxLayouts) in_.fail("too many class records");
                layouts_.push_back(std::make_unique<Layout>(std::move(l)));
                return classObject(id, static_cast<uint32_t>(layouts_.size() - 1), depth, place);
            }
            case kBinaryObjectString: {
                const int32_t id = in_.i32();
                const std::string_view s = in_.lengthPrefixed();
                Entry& e = claim(id);
                e.kind = Entry::String;
                e.first = static_cast<uint32_t>(s.data() - in_.bytes().data());
                e.count = static_cast<uint32_t>(s.size());
                settle(e, place);
                return id;
            }
            case kArraySinglePrimitive: {
                const int32_t id = in_.i32();
                const int32_t n = in_.count("array length");
                return primitiveArray(id, n, in_.u8(), place);
            }
            case kArraySingleObject:
            case kArraySingleString: {
                const int32_t id = in_.i32();
                return objectArray(id, in_.count("array length"), depth, place);
            }
            case kBinaryArray:
                return binaryArray(depth, place);
            default:
                in_.failWith("record type ", r, " where an object was expected");
        }
    }

    int32_t binaryArray(int depth, const Place* place) {
        const int32_t id = in_.i32();
        const uint8_t arrayType = in_.u8();
        if (arrayType != 0) in_.fail("an array that is not single-dimensional");
        if (in_.i32() != 1) in_.fail("an array of rank other than 1");
        const int32_t n = in_.count("array length");
        const uint8_t elementType = in_.u8();
        if (elementType == kBtPrimitive || elementType == kBtPrimitiveArray) {
            const uint8_t t = in_.u8();
            if (elementType == kBtPrimitive) return primitiveArray(id, n, t, place);
        } else if (elementType == kBtSystemClass) {
            in_.lengthPrefixed();
        } else if (elementType == kBtClass) {
            in_.lengthPrefixed();
            in_.i32();
        } else if (elementType > kBtPrimitiveArray) {
            in_.failWith("unknown array element type ", elementType);
        }
        return objectArray(id, n, depth, place);
    }

    int32_t primitiveArray(int32_t id, int32_t n, uint8_t t, const Place* place) {
        const int size = PrimitiveSize(t);
        if (!size) in_.failWith("an array of primitive type ", t);
        if (static_cast<std::size_t>(n) > in_.left() / static_cast<std::size_t>(size))
            in_.fail("array longer than the file");
        Entry& e = claim(id);
        e.kind = Entry::Primitives;
        e.primitive = t;
        e.first = static_cast<uint32_t>(in_.pos());
        e.count = static_cast<uint32_t>(n);
        in_.skip(static_cast<std::size_t>(n) * static_cast<std::size_t>(size));
        settle(e, place);
        return id;
    }

    int32_t objectArray(int32_t id, int32_t length, int depth, const Place* inPlace) {
        // Null runs let a short file declare long arrays; real lists stay far below this.
        if (static_cast<std::size_t>(length) > in_.left() * 4 + 1024) in_.fail("array longer than the file can hold");
        const auto n = static_cast<uint32_t>(length);
        Entry& e = claim(id);
        e.kind = Entry::ReadingArray;
        e.first = reserveValues(n);
        e.count = n;
        // The elements go straight into the list or array that holds them, if any.
        Place popped;
        const Place* p = primaryPlace(e, inPlace, popped);
        const ClassInfo* cls = nullptr;
        void* list = nullptr;
        uint32_t into = 0;
        if (p && p->want == Want::ObjectArray) {
            cls = p->cls;
            list = buildArray(e, *p);
            into = n;
        } else if (p && p->want == Want::Items) {
            if (p->n > 0) {
                checkItems(*p, Entry::Objects, 0, n);
                cls = p->cls;
                list = p->slot;
                into = p->n;
            }
        } else if (p) {
            wrong(*p, "an array of objects");
        }
        for (uint32_t i = 0; i < n;) {
            const uint8_t r = in_.peek();
            if (r == kObjectNullMultiple256 || r == kObjectNullMultiple) {
                in_.u8();
                const std::size_t nulls =
                    r == kObjectNullMultiple256 ? in_.u8() : static_cast<std::size_t>(in_.count("null run"));
                if (nulls > n - i) in_.fail("a null run past the end of its array");
                i += static_cast<uint32_t>(nulls);  // the pool starts out null
                continue;
            }
            Value v;
            if (i < into) {
                const Place element{Want::Record, 0, 0, cls, cls->listSlot(list, i), p->where};
                v = value(depth, &element);
            } else {
                v = value(depth, nullptr);
            }
            pool_[e.first + i] = v;  // reading a record may grow the pool: index it afresh
            ++i;
        }
        e.kind = Entry::Objects;
        settle(e, nullptr);
        return id;
    }

    int32_t classObject(int32_t id, uint32_t layoutIndex, int depth, const Place* inPlace) {
        Entry& e = claim(id);
        e.kind = Entry::ReadingClass;
        e.layout = layoutIndex;
        const Layout& l = *layouts_[layoutIndex];
        Place popped;
        const Place* p = primaryPlace(e, inPlace, popped);
        if (p && p->want == Want::Items && p->n == 0) p = nullptr;  // an empty list may point at anything
        if (p && !Fits(*p, l)) wrong(*p, l);
        if (l.shape == Shape::Record)
            record(e, l, p, depth);
        else
            container(e, l, p, depth);
        e.kind = Entry::Class;
        settle(e, nullptr);
        return id;
    }

    // An object of a saved class: its members go straight into its fields.
    void record(Entry& e, const Layout& l, const Place* p, int depth) {
        const ClassInfo& c = *l.cls;
        spend(c.members.size() * kEntryBytes * 2);
        e.slot = p ? p->slot : aside(c.newSlot());
        char* object = static_cast<char*>(c.createIn(e.slot));
        for (const MemberRun& run : l.runs) {
            void* field = object + run.offset;
            if (run.how == MemberRun::Numbers)
                in_.copyTo(field, run.size);
            else if (run.how == MemberRun::Bool)
                *static_cast<bool*>(field) = in_.u8() != 0;
            else
                member(*run.member, field, depth);
        }
    }

    // A member written as a record: an object, a text, or a boxed number in an untyped record.
    void member(const Member& m, void* field, int depth) {
        switch (m.kind) {
            case FieldKind::Int32:
            case FieldKind::Int64:
            case FieldKind::Real:
            case FieldKind::Bool: {
                const Value v = value(depth, nullptr);
                if (!Scalar(m.kind, field, v)) wrongScalar(m, v);
                return;
            }
            default:
                break;
        }
        // Most members are null or refer to an object by id: those the short way.
        const uint8_t r = in_.peek();
        if (r == kObjectNull) {
            in_.u8();
            return nullMember(m.kind, field);
        }
        const Want want = WantOf(m.kind);
        if (r == kMemberReference) {
            in_.u8();
            Entry& e = objects_(in_, in_.i32());
            // Texts are shared most: one read already goes straight in.
            if (e.kind == Entry::String && (want == Want::Text || want == Want::PlainText))
                return putText(e, want, field);
            return bind(e, Place{want, 0, 0, m.cls, field, m.name});
        }
        const Place place{want, 0, 0, m.cls, field, m.name};
        if (value(depth, &place).tag == Value::Null) nullMember(m.kind, field);
    }

    static void nullMember(FieldKind kind, void* field) {
        if (kind == FieldKind::Text)
            static_cast<NullableText*>(field)->setNull();
        else if (kind == FieldKind::PlainText)
            static_cast<std::string*>(field)->clear();
    }

    // A List or Dictionary (or a pair or comparer inside one). Two of its members
    // matter (a list's items and size, a dictionary's pairs, a pair's key and
    // value); the others are read and dropped.
    void container(Entry& e, const Layout& l, const Place* p, int depth) {
        Value first, second;
        for (std::size_t i = 0; i < l.size(); ++i) {
            Value v;
            if (l.types[i] == kBtPrimitive)
                v = Value{Value::Primitive, l.primitives[i], 0, in_.primitive(l.primitives[i])};
            else
                v = value(depth, nullptr);
            if (static_cast<int16_t>(i) == l.first) first = v;
            if (static_cast<int16_t>(i) == l.second) second = v;
        }
        const std::string_view where = p ? p->where : l.name;
        if (l.shape == Shape::List) return list(e, l, p, first, second, where);
        if (l.shape == Shape::Map) return map(e, l, p, first, where);
        if (l.shape == Shape::Pair) {  // kept for its dictionary, filled at the end
            e.first = reserveValues(2);
            e.count = 2;
            pool_[e.first] = first;
            pool_[e.first + 1] = second;
        }
    }

    void list(Entry& e, const Layout& l, const Place* p, const Value& itemsArray, const Value& size,
              std::string_view where) {
        if (size.tag != Value::Primitive || size.primitive != kPtInt32) wrong(where, "a list with an Int32 size", size);
        const auto n = static_cast<int32_t>(size.bits);
        if (n < 0) damaged(where, ": a list longer than its items array");
        spend(static_cast<std::size_t>(n) * kEntryBytes);
        Place items{Want::Items, 0, static_cast<uint32_t>(n), l.cls, nullptr, where};
        if (l.elem == Elem::Record) {
            e.slot = p ? p->slot : aside(l.cls->newListSlot());
            items.slot = l.cls->createListIn(e.slot, items.n);
        } else if (l.elem == Elem::Int32) {
            items.slot = newIn<SaveIntList>(e, p, items.n);
            items.primitive = kPtInt32;
        } else {
            items.slot = newIn<SaveRealList>(e, p, items.n);
            items.primitive = kPtSingle;
        }
        if (itemsArray.tag == Value::Ref) return bind(*objects_.find(itemsArray.ref), items);
        if (itemsArray.tag == Value::Primitive) wrong(where, "a list with an items array", itemsArray);
        if (n > 0) damaged(where, ": a list longer than its items array");
    }

    void map(Entry& e, const Layout& l, const Place* p, const Value& pairs, std::string_view where) {
        void* map = l.key == Elem::Int32 ? newIn<SaveMap<int, std::shared_ptr<AchievementNote>>>(e, p)
                                         : newIn<SaveMap<std::string, std::string>>(e, p);
        if (l.first >= 0) fills_.push_back(Fill{&l, map, pairs, where});
    }

    // Makes the shared_ptr in place p (or aside) point at a new T's content, which it returns.
    template <class Ptr, class... Args>
    void* newIn(Entry& e, const Place* p, Args... args) {
        e.slot = p ? p->slot : aside(std::make_shared<Ptr>());
        auto& slot = *static_cast<Ptr*>(e.slot);
        slot = std::make_shared<typename Ptr::element_type>(args...);
        return slot.get();
    }

    // ---- places ----
    // The entry of an object the file gives now, which it may have named before only by reference.
    Entry& claim(int32_t id) {
        Entry& e = objects_(in_, id);
        if (e.kind != Entry::Unread) in_.failWith("object id ", id, " appears twice");
        ++given_;
        return e;
    }

    void wait(Entry& e, const Place& p) {
        spend(sizeof(Waiting));  // a place waits for every reference forward: count them as built
        waiting_.push_back(Waiting{p, e.waiting});
        e.waiting = static_cast<uint32_t>(waiting_.size());
    }

    // The place an object read now is built in: where it is written, or the first place waiting for it.
    const Place* primaryPlace(Entry& e, const Place* inPlace, Place& popped) {
        if (inPlace) return inPlace;
        if (!e.waiting) return nullptr;
        const Waiting& w = waiting_[e.waiting - 1];
        popped = w.place;
        e.waiting = w.next;
        return &popped;
    }

    // An object now read: into its place (a string or a primitive array), and into every place waiting for it.
    void settle(Entry& e, const Place* place) {
        if (place) resolve(e, *place);
        for (uint32_t at = std::exchange(e.waiting, 0); at;) {
            const Waiting w = waiting_[at - 1];  // a copy: resolving may add places
            resolve(e, w.place);
            at = w.next;
        }
    }

    // An object into a place: now if it is read, else once it is.
    void bind(Entry& e, const Place& p) {
        if (e.kind == Entry::Unread || e.kind == Entry::ReadingClass || e.kind == Entry::ReadingArray)
            return wait(e, p);
        resolve(e, p);
    }

    // A read object into a place: shared when it was built, built when it is an array or a text.
    void resolve(Entry& e, const Place& p) {
        switch (p.want) {
            case Want::Text:
            case Want::PlainText:
                if (e.kind != Entry::String) wrong(p, e);
                return putText(e, p.want, p.slot);
            case Want::ObjectArray:
                if (e.kind != Entry::Objects) wrong(p, e);
                if (!e.built) return fillRecords(e, *p.cls, buildArray(e, p), e.count, p.where);
                if (e.builtClass != p.cls->index) damaged(p.where, " shares an object that is used as another type");
                return p.cls->copyList(p.slot, e.slot);
            case Want::BoolArray:
                if (e.kind != Entry::Primitives || e.primitive != kPtBoolean) wrong(p, e);
                if (!e.built) return buildBools(e, p);
                return share<SaveBoolArray>(p, e);
            case Want::Items:
                return items(e, p);
            default:
                break;
        }
        if (e.kind != Entry::Class || !Fits(p, *layouts_[e.layout])) wrong(p, e);
        switch (p.want) {
            case Want::Record:
                return p.cls->copy(p.slot, e.slot);
            case Want::ObjectList:
                return p.cls->copyList(p.slot, e.slot);
            case Want::IntList:
                return share<SaveIntList>(p, e);
            case Want::RealList:
                return share<SaveRealList>(p, e);
            case Want::NoteMap:
                return share<SaveMap<int, std::shared_ptr<AchievementNote>>>(p, e);
            default:
                return share<SaveMap<std::string, std::string>>(p, e);
        }
    }

    // A read string into a text field (want Text or PlainText).
    void putText(const Entry& e, Want want, void* field) {
        spend(e.count);
        const std::string_view text = in_.bytes().substr(e.first, e.count);
        if (want == Want::Text)
            static_cast<NullableText*>(field)->assign(text);
        else
            static_cast<std::string*>(field)->assign(text.data(), text.size());
    }

    template <class Ptr>
    static void share(const Place& p, const Entry& e) {
        *static_cast<Ptr*>(p.slot) = *static_cast<const Ptr*>(e.slot);
    }

    // A T[] in place p, its places empty: returns the vector.
    void* buildArray(Entry& e, const Place& p) {
        spend(std::size_t{e.count} * kEntryBytes);
        e.built = true;
        e.builtClass = static_cast<uint8_t>(p.cls->index);
        e.slot = p.slot;
        return p.cls->createListIn(p.slot, e.count);
    }

    void buildBools(Entry& e, const Place& p) {
        spend(e.count);
        auto& bools = *static_cast<SaveBoolArray*>(p.slot);
        bools = std::make_shared<std::vector<uint8_t>>(e.count);
        for (uint32_t i = 0; i < e.count; ++i) (*bools)[i] = in_.bytes()[e.first + i] != 0;
        e.built = true;
        e.slot = p.slot;
    }

    // The entries of a List from its items array, which may also hold spare places behind them.
    void checkItems(const Place& p, Entry::Kind kind, uint8_t primitive, uint32_t count) {
        if (kind != (p.primitive ? Entry::Primitives : Entry::Objects) || primitive != p.primitive)
            damaged(p.where, ": the list's items are not an array of ",
                    p.primitive ? PrimitiveName(p.primitive) : "objects");
        if (count < p.n) damaged(p.where, ": a list longer than its items array");
    }

    void items(const Entry& e, const Place& p) {
        if (p.n == 0) return;  // an empty list may point at anything
        checkItems(p, e.kind, e.kind == Entry::Primitives ? e.primitive : 0, e.count);
        if (!p.primitive) return fillRecords(e, *p.cls, p.slot, p.n, p.where);
        void* to = p.primitive == kPtInt32 ? static_cast<void*>(static_cast<std::vector<int>*>(p.slot)->data())
                                           : static_cast<std::vector<float>*>(p.slot)->data();
        std::memcpy(to, in_.bytes().data() + e.first, std::size_t{p.n} * 4);
    }

    // The first n elements of a read object array into a vector of class c's records.
    void fillRecords(const Entry& array, const ClassInfo& c, void* list, uint32_t n, std::string_view where) {
        for (uint32_t i = 0; i < n; ++i) {
            const Value v = pool_[array.first + i];
            if (v.tag == Value::Null) continue;
            const Place element{Want::Record, 0, 0, &c, c.listSlot(list, i), where};
            if (v.tag != Value::Ref) wrong(element, v);
            bind(*objects_.find(v.ref), element);
        }
    }

    // ---- the end ----
    // A Dictionary waiting for the end of the file, to be filled from its pairs.
    struct Fill {
        const Layout* layout;
        void* map;  // NoteMap or TextMap, as the layout says
        Value pairs;
        std::string_view where;
    };

    void finish() {
        const Entry* root = objects_.find(rootId_);
        if (root->kind == Entry::Unread) damaged("the root object ", rootId_, " is missing");
        if (given_ < objects_.size()) {
            objects_.each([this](const Entry& e) {
                if (e.kind == Entry::Unread) damaged("a reference points to object ", e.id, ", which the file lacks");
            });
        }
        for (const Fill& f : fills_) fill(f);
    }

    // Everything is read now, so whatever a pair points at is bound at once.
    void fill(const Fill& f) {
        const Layout& l = *f.layout;
        if (f.pairs.tag == Value::Null) return;
        if (f.pairs.tag != Value::Ref) wrong(f.where, "an array of pairs", f.pairs);
        const Entry& pairs = *objects_.find(f.pairs.ref);
        if (pairs.kind != Entry::Objects) wrong(f.where, "an array of pairs", f.pairs);
        spend(std::size_t{pairs.count} * kEntryBytes * 4);
        for (uint32_t i = 0; i < pairs.count; ++i) {
            const Value pv = pool_[pairs.first + i];
            const Entry* pair = pv.tag == Value::Ref ? objects_.find(pv.ref) : nullptr;
            const Layout* pl = pair && pair->kind == Entry::Class ? layouts_[pair->layout].get() : nullptr;
            if (!pl || pl->shape != Shape::Pair || pl->key != l.key || pl->elem != l.elem || pl->cls != l.cls)
                wrong(f.where, "a key-value pair", pv);
            const Value key = pool_[pair->first];
            const Value value = pool_[pair->first + 1];
            if (l.key == Elem::Int32)
                note(*static_cast<NoteMap*>(f.map), *l.cls, key, value, f.where);
            else
                text(*static_cast<TextMap*>(f.map), key, value, f.where);
        }
    }

    void note(NoteMap& map, const ClassInfo& note, const Value& key, const Value& value, std::string_view where) {
        if (key.tag != Value::Primitive || key.primitive != kPtInt32) wrong(where, "an Int32 key", key);
        const auto k = static_cast<int32_t>(key.bits);
        if (!map.insert(k, nullptr)) damaged(where, " holds the key ", k, " twice");
        const Place slot{Want::Record, 0, 0, &note, map.find(k), where};
        if (value.tag == Value::Ref) return resolve(*objects_.find(value.ref), slot);
        if (value.tag != Value::Null) wrong(slot, value);
    }

    void text(TextMap& map, const Value& key, const Value& value, std::string_view where) {
        if (key.tag == Value::Null) damaged(where, " has a null key");
        std::string k(textOf(key, where));
        if (!map.insert(k, std::string(textOf(value, where)))) damaged(where, " holds the key \"", k, "\" twice");
    }

    // A text of a dictionary entry; null reads as "".
    std::string_view textOf(const Value& v, std::string_view where) {
        if (v.tag == Value::Null) return {};
        const Entry* e = v.tag == Value::Ref ? objects_.find(v.ref) : nullptr;
        if (!e || e->kind != Entry::String) wrong(where, "a string", v);
        spend(e->count);
        return in_.bytes().substr(e->first, e->count);
    }

    // ---- bounds ----
    uint32_t reserveValues(std::size_t n) {
        if (n > valueBudget_) in_.fail("more values than the file can hold");
        valueBudget_ -= n;
        const auto first = static_cast<uint32_t>(pool_.size());
        pool_.resize(pool_.size() + n);
        return first;
    }

    // Lists that share one items array each get their own vector, as records
    // sharing one long text each get their copy: count the bytes built, so
    // that a small file cannot make a huge record that way.
    void spend(std::size_t bytes) {
        if (bytes > buildBudget_) damaged("the file builds far more than a save holds");
        buildBudget_ -= bytes;
    }

    // An object read before anything refers to it is built in a slot of its own.
    void* aside(std::shared_ptr<void> slot) {
        aside_.push_back(std::move(slot));
        return aside_.back().get();
    }

    // ---- messages, made only on failure ----
    // Damage of the record as a whole, found once its parts are read.
    template <class... Parts>
    [[noreturn, gnu::cold, gnu::noinline]] void damaged(const Parts&... parts) const {
        in_.fail(Join(parts...), false);
    }

    std::string describe(const Entry& e) const {
        switch (e.kind) {
            case Entry::Class:
            case Entry::ReadingClass:
                return "a " + std::string(layouts_[e.layout]->name);
            case Entry::String:
                return "a string";
            case Entry::Primitives:
                return "an array of primitives";
            case Entry::Objects:
            case Entry::ReadingArray:
                return "an array of objects";
            case Entry::Unread:
                break;
        }
        return "object " + std::to_string(e.id) + ", which comes later";
    }

    std::string found(const Value& v) {
        if (v.tag == Value::Null) return "null";
        if (v.tag == Value::Primitive) return std::string("a primitive ") + PrimitiveName(v.primitive);
        return describe(*objects_.find(v.ref));
    }

    // Something of another type in place p: what the file holds there.
    [[noreturn, gnu::cold, gnu::noinline]] void wrong(const Place& p, std::string_view what) const {
        if (p.slot == &root_) damaged("the root object is ", what, ", not a StoreData");
        damaged(p.where, " should be ", Expected(p), " but is ", what);
    }
    [[noreturn, gnu::cold, gnu::noinline]] void wrong(const Place& p, const Entry& e) const { wrong(p, describe(e)); }
    [[noreturn, gnu::cold, gnu::noinline]] void wrong(const Place& p, const Value& v) { wrong(p, found(v)); }
    [[noreturn, gnu::cold, gnu::noinline]] void wrong(const Place& p, const Layout& l) const {
        wrong(p, Join("a ", l.name));
    }
    [[noreturn, gnu::cold, gnu::noinline]] void wrong(std::string_view where, std::string_view expected,
                                                      const Value& v) {
        damaged(where, " should be ", expected, " but is ", found(v));
    }
    [[noreturn, gnu::cold, gnu::noinline]] void wrongScalar(const Member& m, const Value& v) {
        wrong(m.name, Join("a ", PrimitiveName(PrimitiveOf(m.kind))), v);
    }

    struct Waiting {
        Place place;
        uint32_t next;  // the next place waiting for the same object, + 1
    };

    Input in_;
    ObjectIndex objects_;
    std::size_t valueBudget_;
    std::size_t buildBudget_;
    int32_t rootId_ = 0;
    std::size_t given_ = 0;  // objects the file has given; any other it names is missing
    std::shared_ptr<StoreData> root_;
    std::vector<std::unique_ptr<Layout>> layouts_;  // each stays put while nested records add more
    std::unordered_set<int32_t> libraries_;
    std::vector<Value> pool_;  // the kept values: object arrays' elements, pairs' keys and values
    std::vector<Waiting> waiting_;
    std::vector<Fill> fills_;
    std::vector<std::shared_ptr<void>> aside_;
};

}  // namespace

ReadResult ReadStoreData(std::string_view bytes) {
    ReadResult result;
    try {
        result.data = Reader(bytes).read();
    } catch (const FormatError& e) {
        result.error = e.message;
    } catch (const std::bad_alloc&) {
        result.error = "the file needs more memory than there is";
    }
    return result;
}

}  // namespace nrbf
