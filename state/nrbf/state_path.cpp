/*
 * Resolves a textual path to one address inside the live save record, then prints or overwrites
 * what is there. A Walker starts at the root object and keeps a single current Place, which each
 * member or index step replaces with a deeper one. The kind in that Place decides which steps are
 * allowed and which type the untyped address is cast to, so kind and address must be set together.
 * ReadState and WriteState each make a fresh Walker, and call print or set only after walk has
 * succeeded.
 */
#include "state/nrbf/state_path.h"

#include <charconv>
#include <cstring>

#include "state/nrbf/class_table.h"
#include "state/store_data.h"

namespace nrbf {
namespace {

// Where a path step lands: a field (or element) of some kind at an address.
struct Place {
    FieldKind kind;
    const ClassInfo* cls;  // for Object and the record containers
    // Points into the record itself, not at a copy, so it holds only while the containers on the
    // way are not resized.
    void* at;
    // Set by index after such a step, so that print and set go through uint8_t instead of bool.
    bool boolByte = false;  // a bool[] entry: one byte
};

using NoteMap = SaveMap<int, std::shared_ptr<AchievementNote>>;
using TextMap = SaveMap<std::string, std::string>;

// Error texts, joined without the temporaries of operator+.
template <class... Parts>
std::string Join(const Parts&... parts) {
    std::string s;
    ((s += std::string_view(parts)), ...);
    return s;
}

// Sets out only when all of text is a number.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    // Parsed aside, so a failed parse leaves the field as it was.
    T value{};
    auto r = std::from_chars(text.data(), end, value);
    // The pointer test refuses trailing characters, as in "12x", and the error code refuses
    // overflow, as in 3000000000 for a 32-bit int. Leading spaces and a plus sign fail as well,
    // since from_chars accepts neither.
    if (r.ec != std::errc() || r.ptr != end || text.empty()) return false;
    out = value;
    return true;
}

class Walker {
  public:
    // Only the address of root_ is taken here, before root_ itself is constructed. The empty
    // deleter leaves the record with the caller.
    explicit Walker(StoreData& data)
        : place_{FieldKind::Object, &StoreDataClass(), &root_}, root_(&data, [](auto*) {}) {}

    // For BatchSellBools[2], the first step ends at the '[' at 14 and calls member; the next finds
    // ']' at 16, passes "2" to index and sets i to 17, the path's length, which ends the loop.
    bool walk(std::string_view path, std::string& error) {
        std::size_t i = 0;
        bool firstStep = true;
        // The firstStep test sends an empty path through member once, where it fails as an empty
        // name instead of yielding the root.
        while (i < path.size() || firstStep) {
            if (!firstStep && path[i] == '[') {
                // The key runs to the first ']', so a text key may contain '.' or '[' but not ']'.
                const std::size_t close = path.find(']', i);
                if (close == std::string_view::npos) return fail(error, Join("a '[' without ']' in ", path));
                if (!index(path.substr(i + 1, close - i - 1), error)) return false;
                i = close + 1;
                continue;
            }
            if (!firstStep) {
                if (path[i] != '.') return fail(error, Join("unexpected '", path.substr(i, 1), "' in ", path));
                // After a trailing '.', i equals the path's size; substr still allows that and
                // gives an empty name, which member refuses.
                ++i;
            }
            const std::size_t end = path.find_first_of(".[", i);
            if (!member(path.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i), error))
                return false;
            i = end == std::string_view::npos ? path.size() : end;
            firstStep = false;
        }
        return true;
    }

    // Each cast relies on the kind matching the object really stored at the address, which the
    // member tables and index must ensure.
    std::string print() const {
        switch (place_.kind) {
            case FieldKind::Int32:
                return std::to_string(*static_cast<int*>(place_.at));
            case FieldKind::Int64:
                return std::to_string(*static_cast<int64_t*>(place_.at));
            case FieldKind::Real: {
                char s[32];
                // Without a format or precision, to_chars writes the shortest text that reads back
                // as the same float. It adds no terminating zero, so the string is cut at r.ptr.
                auto r = std::to_chars(s, s + sizeof s, *static_cast<float*>(place_.at));
                return std::string(s, r.ptr);
            }
            case FieldKind::Bool:
                return (place_.boolByte ? *static_cast<uint8_t*>(place_.at) != 0 : *static_cast<bool*>(place_.at))
                           ? "true"
                           : "false";
            case FieldKind::Text: {
                const auto& t = *static_cast<NullableText*>(place_.at);
                // A null text and a text spelling "null" print alike.
                return t.isNull() ? "null" : t.str();
            }
            case FieldKind::PlainText:
                return *static_cast<std::string*>(place_.at);
            case FieldKind::Object:
                return place_.cls->get(place_.at) ? std::string(place_.cls->fileName) : "null";
            case FieldKind::ObjectList:
            case FieldKind::ObjectArray: {
                void* list = place_.cls->getList(place_.at);
                return list ? std::to_string(place_.cls->listSize(list)) : "null";
            }
            case FieldKind::IntList:
                return count(*static_cast<SaveIntList*>(place_.at));
            case FieldKind::RealList:
                return count(*static_cast<SaveRealList*>(place_.at));
            case FieldKind::BoolArray:
                return count(*static_cast<SaveBoolArray*>(place_.at));
            case FieldKind::IntObjectMap:
                return count(*static_cast<NoteMap*>(place_.at));
            case FieldKind::TextMap:
                return count(*static_cast<TextMap*>(place_.at));
        }
        return {};
    }

    bool set(std::string_view text, std::string& error) {
        // Returns false after setting the message, so each number case can end in "||
        // malformed()".
        auto malformed = [&] { return fail(error, Join("\"", text, "\" is not a value for this field")); };
        switch (place_.kind) {
            case FieldKind::Int32:
                return ParseNumber(text, *static_cast<int*>(place_.at)) || malformed();
            case FieldKind::Int64:
                return ParseNumber(text, *static_cast<int64_t*>(place_.at)) || malformed();
            case FieldKind::Real:
                return ParseNumber(text, *static_cast<float*>(place_.at)) || malformed();
            case FieldKind::Bool: {
                // Checked before either write, so any other word, "1" or "True" included, leaves
                // the value alone.
                if (text != "true" && text != "false") return malformed();
                if (place_.boolByte)
                    *static_cast<uint8_t*>(place_.at) = text == "true";
                else
                    *static_cast<bool*>(place_.at) = text == "true";
                return true;
            }
            case FieldKind::Text: {
                auto& t = *static_cast<NullableText*>(place_.at);
                // The word null cannot be stored as a text here, whereas a PlainText field takes
                // it literally.
                if (text == "null")
                    t.setNull();
                else
                    t = NullableText(text);
                return true;
            }
            case FieldKind::PlainText:
                *static_cast<std::string*>(place_.at) = std::string(text);
                return true;
            default:
                return fail(error, "only numbers, bools and texts can be set");
        }
    }

  private:
    template <class P>
    static std::string count(const P& p) {
        // Keeps a null container, "null", apart from an empty one, "0".
        return p ? std::to_string(p->size()) : "null";
    }

    static bool fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }

    // Moves place_ from an object to one of its fields. Each check comes before the assignment, so
    // a failed step leaves place_ where it was.
    bool member(std::string_view name, std::string& error) {
        if (name.empty()) return fail(error, "an empty member name");
        if (place_.kind != FieldKind::Object)
            return fail(error, Join(".", name, ": the value before it is not an object"));
        void* object = place_.cls->get(place_.at);
        if (!object) return fail(error, Join(".", name, ": the object before it is null"));
        const Member* m = place_.cls->findMember(name);
        if (!m) return fail(error, Join(place_.cls->fileName, " has no member ", name));
        // The new Place also clears boolByte, which must not carry over to a plain bool field.
        place_ = Place{m->kind, m->cls, m->field(object)};
        return true;
    }

    bool index(std::string_view key, std::string& error) {
        const std::string step = Join("[", key, "]");
        // Parses into an unsigned size, so "-1" is not an index. With a size of 3, keys 0 to 2
        // pass and 3 is out of range.
        auto at = [&](std::size_t size, std::size_t& i) {
            if (!ParseNumber(key, i)) return fail(error, step + ": not an index");
            if (i >= size) return fail(error, Join(step, ": out of range (count ", std::to_string(size), ")"));
            return true;
        };
        std::size_t i = 0;
        switch (place_.kind) {
            case FieldKind::ObjectList:
            case FieldKind::ObjectArray: {
                void* list = place_.cls->getList(place_.at);
                if (!list) return fail(error, step + ": the list is null");
                if (!at(place_.cls->listSize(list), i)) return false;
                // The element's slot is treated like an object field, so a null element is found
                // only when the path goes on, or prints as "null".
                place_ = Place{FieldKind::Object, place_.cls, place_.cls->listSlot(list, i)};
                return true;
            }
            case FieldKind::IntList:
                return element(*static_cast<SaveIntList*>(place_.at), FieldKind::Int32, step, at, error);
            case FieldKind::RealList:
                return element(*static_cast<SaveRealList*>(place_.at), FieldKind::Real, step, at, error);
            case FieldKind::BoolArray: {
                if (!element(*static_cast<SaveBoolArray*>(place_.at), FieldKind::Bool, step, at, error)) return false;
                // Must follow element, which replaces place_ as a whole.
                place_.boolByte = true;
                return true;
            }
            case FieldKind::IntObjectMap: {
                auto& map = *static_cast<NoteMap*>(place_.at);
                int k = 0;
                if (!map) return fail(error, step + ": the dictionary is null");
                // Dictionary keys are signed and need not be in sequence, so they are parsed as
                // int and looked up, not checked against a size.
                if (!ParseNumber(key, k)) return fail(error, step + ": not an int key");
                auto* v = map->find(k);
                if (!v) return fail(error, step + ": no such key");
                place_ = Place{FieldKind::Object, place_.cls, v};
                return true;
            }
            case FieldKind::TextMap: {
                auto& map = *static_cast<TextMap*>(place_.at);
                if (!map) return fail(error, step + ": the dictionary is null");
                auto* v = map->find(std::string(key));
                if (!v) return fail(error, step + ": no such key");
                // Map values are plain strings that cannot be null, hence PlainText and no class.
                place_ = Place{FieldKind::PlainText, nullptr, v};
                return true;
            }
            default:
                return fail(error, step + ": the value before it is not a list or dictionary");
        }
    }

    template <class T, class At>
    bool element(std::shared_ptr<std::vector<T>>& list, FieldKind kind, const std::string& step, At& at,
                 std::string& error) {
        if (!list) return fail(error, step + ": the list is null");
        std::size_t i = 0;
        if (!at(list->size(), i)) return false;
        // Taken only after the bounds check, and valid until the vector reallocates.
        place_ = Place{kind, nullptr, &(*list)[i]};
        return true;
    }

    // While it stands at the root, its address points at this Walker's own root_, so a copied
    // Walker would still refer to the first one.
    Place place_;
    std::shared_ptr<StoreData> root_;  // a non-owning slot, so the root walks like any object field
};

}  // namespace

bool ReadState(StoreData& data, std::string_view path, std::string& value, std::string& error) {
    Walker w(data);
    if (!w.walk(path, error)) return false;
    value = w.print();
    return true;
}

bool WriteState(StoreData& data, std::string_view path, std::string_view value, std::string& error) {
    Walker w(data);
    // The && keeps set from running on a Place where a failed walk stopped.
    return w.walk(path, error) && w.set(value, error);
}

}  // namespace nrbf
