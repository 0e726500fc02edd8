/*
 * Builds and splits .NET type names. Building adds a library after each type argument; parsing
 * drops it again and returns views into the given name, which must outlive them.
 */
#include "state/nrbf/type_names.h"

#include "state/nrbf/format.h"

namespace nrbf {

std::string QualifiedName(std::string_view typeName) {
    std::string s(typeName);
    s += ", ";
    // The prefix alone decides the library, so any name outside System. counts as the game's.
    s += typeName.starts_with("System.") ? kSystemLibrary : kGameLibrary;
    return s;
}

std::string GenericName(std::string_view base, std::string_view arg1, std::string_view arg2) {
    std::string s(base);
    s += "[[";
    s += QualifiedName(arg1);
    if (!arg2.empty()) {
        s += "],[";
        s += QualifiedName(arg2);
    }
    s += "]]";
    return s;
}

// From "B[[X, lib],[Y, lib]]" come base B and args X and Y. On failure, out may be partly filled.
bool ParseGenericName(std::string_view name, ParsedGeneric& out) {
    const std::size_t open = name.find("[[");
    if (open == std::string_view::npos || !name.ends_with("]]")) return false;
    out.base = name.substr(0, open);
    std::string_view rest = name.substr(open + 2, name.size() - open - 4);
    out.argCount = 0;
    while (true) {
        const std::size_t end = rest.find("],[");
        std::string_view arg = rest.substr(0, end);
        // Tested before storing, as args is filled with two at most.
        if (out.argCount == 2) return false;
        const std::size_t comma = arg.find(',');
        std::string_view type = arg.substr(0, comma);
        while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
        // Brackets here mean an array or nested generic argument, which is refused.
        if (type.empty() || type.find_first_of("[]") != std::string_view::npos) return false;
        if (comma != std::string_view::npos && arg.substr(comma).find_first_of("[]") != std::string_view::npos)
            return false;
        out.args[out.argCount++] = type;
        if (end == std::string_view::npos) return true;
        rest = rest.substr(end + 3);
    }
}

}  // namespace nrbf
