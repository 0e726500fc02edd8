/*
 * Reads a class record's declared layout and decides what the reader will take its objects for.
 * ReadLayout consumes the names, types and library id in stream order, then Classify matches the
 * class name against the saved classes and a few generic containers. A saved class goes on to
 * RecordMembers, which checks it against its table and builds the runs; a container gets its
 * element kinds and member positions instead. Nothing after a call of in.fail handles the bad
 * case, so fail must not return.
 */
#include "state/nrbf/reader_layout.h"

#include <string>

#include "state/nrbf/type_names.h"

namespace nrbf {
namespace {

// Also keeps member positions well inside the int16_t that IndexOf returns.
constexpr std::size_t kMaxMembers = 64;  // no saved class or container has more

int16_t IndexOf(const Layout& l, std::string_view member) {
    for (std::size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == member) return static_cast<int16_t>(i);
    return -1;
}

// Sets cls only once the name is none of the three plain types, so a caller's cls must start null;
// an unknown name gives None and a null cls.
Elem ElementType(std::string_view name, const ClassInfo*& cls) {
    if (name == kInt32Type) return Elem::Int32;
    if (name == kSingleType) return Elem::Real;
    if (name == kStringType) return Elem::Text;
    if ((cls = FindClass(name))) return Elem::Record;
    return Elem::None;
}

// A saved class carries exactly the members of its table, each declared as
// the writer declares it: a member that is missing, renamed or retyped is
// damage, which must not read as a zero or null value.
void RecordMembers(const Input& in, Layout& l, bool typed) {
    const ClassInfo& c = *l.cls;
    const std::string cls(l.name);
    // Equal counts keep names[k] below in range, and leave no room for an extra member once every
    // table member is found.
    if (l.names.size() != c.members.size())
        in.fail("class " + cls + " has " + std::to_string(l.names.size()) + " members, not the " +
                std::to_string(c.members.size()) + " it is saved with");
    std::vector<const Member*> inFileOrder(l.names.size());
    for (const Member& m : c.members) {
        // Files keep the table's order: look there first.
        const auto k = static_cast<std::size_t>(&m - c.members.data());
        // With table a, b, c and file a, c, b, member b has k = 1, finds c there, and IndexOf
        // gives 2, so inFileOrder[2] is b.
        const int16_t index = l.names[k] == m.name ? static_cast<int16_t>(k) : IndexOf(l, m.name);
        if (index < 0) in.fail("class " + cls + " lacks its member " + std::string(m.name));
        const auto i = static_cast<std::size_t>(index);
        inFileOrder[i] = &m;
        if (!typed) continue;
        const DeclaredType d = DeclaredTypeOf(m.kind);
        // Only these two binary types carry a primitive code; for others the stored 0 means
        // nothing.
        const bool withPrimitive = d.binaryType == kBtPrimitive || d.binaryType == kBtPrimitiveArray;
        if (l.types[i] != d.binaryType || (withPrimitive && l.primitives[i] != d.primitive))
            in.fail("member " + std::string(m.name) + " of class " + cls + " is declared with another type");
    }
    l.runs = MemberRuns(inFileOrder, typed);
}

void Classify(const Input& in, Layout& l, bool typed) {
    if ((l.cls = FindClass(l.name))) {
        l.shape = Shape::Record;
        RecordMembers(in, l, typed);
        return;
    }
    ParsedGeneric g;
    // Takes the key's class so that l.cls is left to the value's.
    const ClassInfo* keyClass = nullptr;
    if (ParseGenericName(l.name, g)) {
        if (g.base == kListType && g.argCount == 1) {
            l.shape = Shape::List;
            l.elem = ElementType(g.args[0], l.cls);
            l.first = IndexOf(l, "_items");
            l.second = IndexOf(l, "_size");
            // Lists of texts are refused here, as no List shape is read for them.
            if (l.elem != Elem::None && l.elem != Elem::Text && l.first >= 0 && l.second >= 0) return;
        } else if ((g.base == kDictionaryType || g.base == kPairType) && g.argCount == 2) {
            l.shape = g.base == kDictionaryType ? Shape::Map : Shape::Pair;
            l.key = ElementType(g.args[0], keyClass);
            l.elem = ElementType(g.args[1], l.cls);
            const bool known =
                (l.key == Elem::Int32 && l.elem == Elem::Record) || (l.key == Elem::Text && l.elem == Elem::Text);
            if (l.shape == Shape::Map) {
                l.first = IndexOf(l, "KeyValuePairs");
                // A map without KeyValuePairs is accepted with first at -1, so users of first must
                // test it; .NET leaves that member out of an empty dictionary.
                if (known) return;
            } else {
                l.first = IndexOf(l, "key");
                l.second = IndexOf(l, "value");
                if (known && l.first >= 0 && l.second >= 0) return;
            }
        } else if (g.base == kComparerType && g.argCount == 1) {
            l.shape = Shape::Comparer;
            l.key = ElementType(g.args[0], keyClass);
            if ((l.key == Elem::Int32 || l.key == Elem::Text) && l.names.empty()) return;
        }
    }
    in.fail("the file holds an object of unknown type " + std::string(l.name));
}

}  // namespace

Layout ReadLayout(Input& in, uint8_t recordType, const std::unordered_set<int32_t>& libraries) {
    Layout l;
    l.name = in.lengthPrefixed();
    const int32_t n = in.count("member count");
    // Each name takes at least its length byte, so a larger count cannot be true. A negative one
    // turns huge in the cast and fails here too, before anything is reserved.
    if (static_cast<std::size_t>(n) > in.left()) in.fail("member count larger than the file");
    if (static_cast<std::size_t>(n) > kMaxMembers) in.fail("a class with more members than any saved class");
    l.names.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) l.names.push_back(in.lengthPrefixed());
    const bool typed = recordType == kSystemClassWithMembersAndTypes || recordType == kClassWithMembersAndTypes;
    l.types.assign(static_cast<std::size_t>(n), kBtObject);
    l.primitives.assign(static_cast<std::size_t>(n), 0);
    if (typed) {
        // All the type bytes come first and the extra data of each member after them, hence two
        // passes.
        for (auto& t : l.types) {
            t = in.u8();
            if (t > kBtPrimitiveArray) in.fail("unknown member type " + std::to_string(t));
        }
        for (std::size_t i = 0; i < l.types.size(); ++i) {
            if (l.types[i] == kBtPrimitive || l.types[i] == kBtPrimitiveArray) {
                l.primitives[i] = in.u8();
                if (l.types[i] == kBtPrimitive && l.primitives[i] == kPtString)
                    in.fail("a primitive member of type String");
            } else if (l.types[i] == kBtSystemClass) {
                // Member class names, and the library id below, are read only to move past them;
                // RecordMembers compares just the type bytes and primitive codes.
                in.lengthPrefixed();
            } else if (l.types[i] == kBtClass) {
                in.lengthPrefixed();
                in.i32();
            }
        }
    }
    if (recordType == kClassWithMembers || recordType == kClassWithMembersAndTypes) {
        if (!libraries.count(in.i32())) in.fail("class " + std::string(l.name) + " names an unknown library");
    }
    // Comes last, when the input already stands at the first member value.
    Classify(in, l, typed);
    return l;
}

}  // namespace nrbf
