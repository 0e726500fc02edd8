/*
 * Writes a StoreData as text, one "path = value" line per value, so that two games can be compared
 * line by line. The walk follows the class table from the root through members, lists and maps.
 * The first visit to an object or list prints # with a running number, and a later visit prints @
 * with that number and stops. That shows which pointers are shared, ends cycles and keeps memory
 * addresses out of the text.
 */
#include "tests/support/save_dump.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "state/nrbf/class_table.h"
#include "state/store_data.h"

namespace {

using nrbf::ClassInfo;
using nrbf::FieldKind;
using nrbf::Member;

class Dumper {
  public:
    std::string out;

    void root(const StoreData& data) {
        // The root takes number 0 before the walk starts, so a pointer back to it prints @0. The
        // cast only satisfies the table's void* access; the walk does not write.
        seen_[&data] = next_++;
        line("", "#0 StoreData");
        fields(nrbf::StoreDataClass(), const_cast<StoreData*>(&data), "");
    }

  private:
    void line(const std::string& path, const std::string& value) {
        out += path;
        out += " = ";
        out += value;
        out += '\n';
    }

    // False (after printing @n) when the object was visited before.
    bool first(const std::string& path, const void* object, const std::string& what) {
        // Tries to store the next number but raises the counter only for a new object, so the
        // numbers have no gaps. Callers deal with null first, since a null key would make all
        // nulls look like one shared object.
        auto [it, fresh] = seen_.try_emplace(object, next_);
        if (!fresh) {
            line(path, std::string("@").append(std::to_string(it->second)));
            return false;
        }
        line(path, std::string("#").append(std::to_string(next_++)).append(" ").append(what));
        return true;
    }

    // Prints the bit pattern, so two floats match only when they are identical: 1.0 gives
    // f3f800000, and 0.0 and -0.0 differ, which decimal output could hide.
    static std::string Real(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        char s[16];
        std::snprintf(s, sizeof s, "f%08x", bits);
        return s;
    }

    static std::string Quote(const std::string& s) {
        std::string q = "\"";
        for (unsigned char c : s) {
            if (c == '\\' || c == '"') {
                q += '\\';
                q += static_cast<char>(c);
            } else if (c == '\n') {
                q += "\\n";
            } else if (c < 0x20) {
                char e[8];
                std::snprintf(e, sizeof e, "\\u%04x", c);
                q += e;
            } else {
                q += static_cast<char>(c);
            }
        }
        return q + "\"";
    }

    // Lines follow the table's member order, and a nested member adds its name after a dot, while
    // a root member has no dot.
    void fields(const ClassInfo& c, void* object, const std::string& path) {
        for (const Member& m : c.members) {
            const std::string p = path.empty() ? std::string(m.name) : path + "." + std::string(m.name);
            member(m, m.field(object), p);
        }
    }

    // The slot is the address of the pointer field, not of the object; the class entry knows how
    // to read it. Members are printed on the first visit only.
    void object(const ClassInfo& c, const void* slot, const std::string& path) {
        void* o = c.get(slot);
        if (!o) return line(path, "null");
        if (first(path, o, std::string(c.fileName))) fields(c, o, path);
    }

    // The list gets its own number before its elements, so two owners of one list can be told from
    // two equal lists. Null elements keep their index and print null.
    void records(const ClassInfo& c, const void* slot, const std::string& path, const char* what) {
        void* list = c.getList(slot);
        if (!list) return line(path, "null");
        const std::size_t n = c.listSize(list);
        if (!first(path, list, std::string(what) + " " + std::to_string(n))) return;
        for (std::size_t i = 0; i < n; ++i) object(c, c.listSlot(list, i), path + "[" + std::to_string(i) + "]");
    }

    // For lists of plain values: only the list is numbered, as its elements have no identity to
    // share.
    template <class T, class Print>
    void values(const std::shared_ptr<std::vector<T>>& list, const std::string& path, const char* what, Print print) {
        if (!list) return line(path, "null");
        if (!first(path, list.get(), std::string(what) + " " + std::to_string(list->size()))) return;
        for (std::size_t i = 0; i < list->size(); ++i) line(path + "[" + std::to_string(i) + "]", print((*list)[i]));
    }

    void member(const Member& m, void* field, const std::string& path) {
        // The kind alone decides the cast, so a table entry with the wrong kind would read the
        // field as another type.
        switch (m.kind) {
            case FieldKind::Int32:
                return line(path, std::to_string(*static_cast<int*>(field)));
            case FieldKind::Int64:
                return line(path, std::to_string(*static_cast<int64_t*>(field)));
            case FieldKind::Real:
                return line(path, Real(*static_cast<float*>(field)));
            case FieldKind::Bool:
                return line(path, *static_cast<bool*>(field) ? "true" : "false");
            case FieldKind::Text: {
                const auto& t = *static_cast<NullableText*>(field);
                // A null text prints null without quotes and an empty one prints "", so the two
                // stay distinct.
                return line(path, t.isNull() ? "null" : Quote(t.str()));
            }
            case FieldKind::PlainText:
                return line(path, Quote(*static_cast<std::string*>(field)));
            case FieldKind::Object:
                return object(*m.cls, field, path);
            case FieldKind::ObjectList:
                return records(*m.cls, field, path, "list");
            case FieldKind::ObjectArray:
                return records(*m.cls, field, path, "array");
            case FieldKind::IntList:
                return values(*static_cast<SaveIntList*>(field), path, "list", [](int v) { return std::to_string(v); });
            case FieldKind::RealList:
                return values(*static_cast<SaveRealList*>(field), path, "list", Real);
            case FieldKind::BoolArray:
                return values(*static_cast<SaveBoolArray*>(field), path, "array",
                              [](uint8_t b) { return std::string(b ? "true" : "false"); });
            case FieldKind::IntObjectMap: {
                const auto& map = *static_cast<SaveMap<int, std::shared_ptr<AchievementNote>>*>(field);
                if (!map) return line(path, "null");
                if (!first(path, map.get(), std::string("dict ").append(std::to_string(map->size())))) return;
                // Each entry gives a line with {key} and then its value under [key], in the map's
                // own order, so a different order shows up as a difference.
                for (const auto& [key, note] : *map) {
                    line(path + "{" + std::to_string(key) + "}", "key");
                    object(*m.cls, &note, path + "[" + std::to_string(key) + "]");
                }
                return;
            }
            case FieldKind::TextMap: {
                const auto& map = *static_cast<SaveMap<std::string, std::string>*>(field);
                if (!map) return line(path, "null");
                if (!first(path, map.get(), std::string("dict ").append(std::to_string(map->size())))) return;
                for (const auto& [key, value] : *map) {
                    line(path + "{" + key + "}", "key");
                    line(path + "[" + key + "]", Quote(value));
                }
                return;
            }
        }
    }

    // Used for lookups only and never iterated, so its unspecified order cannot reach the output.
    std::unordered_map<const void*, int> seen_;
    int next_ = 0;
};

}  // namespace

std::string DumpStoreData(const StoreData& data) {
    // A new Dumper for each call starts the numbers at 0 again, which makes separate dumps
    // comparable.
    Dumper d;
    d.root(data);
    return d.out;
}
