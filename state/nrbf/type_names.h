#pragma once
// The names generic .NET types carry in the file, such as
// "System.Collections.Generic.List`1[[NsBasic.CardData, tornq, Version=...]]":
// made for writing, taken apart for reading (where any library name is accepted).
#include <string>
#include <string_view>

namespace nrbf {

// "T, LIBRARY": system types name mscorlib, the game's classes our library.
std::string QualifiedName(std::string_view typeName);
// base`N[[ARG1, LIB],[ARG2, LIB]] from its base name ("...List`1") and type arguments.
std::string GenericName(std::string_view base, std::string_view arg1, std::string_view arg2 = {});

struct ParsedGeneric {
    std::string_view base;     // "System.Collections.Generic.List`1"
    std::string_view args[2];  // the arguments' type names, library dropped
    int argCount = 0;
};
// False when name is not a generic type of one or two plain (non-generic) arguments.
bool ParseGenericName(std::string_view name, ParsedGeneric& out);

}  // namespace nrbf
