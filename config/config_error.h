#pragma once
// A fault in the configuration text. The game cannot start with one: the
// message names the section, the line in the file (from 1), the field
// position (from 0) and what was expected, so that whoever edits the text by
// hand can find the place, e.g.
//   config: section "MapDataList", line 57, field 4: expected an integer, found "3.5"
#include <stdexcept>
#include <string>
#include <string_view>

namespace NsBasic {

class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a fault is; a part left at its default is not named in the message.
struct ConfigPlace {
    std::string_view section;
    int line = 0;      // 1-based line in the file; 0 = not tied to a line
    int field = -1;    // field position in the row; -1 = the whole row or section
    int element = -1;  // element position in a list field; -1 = the whole field
};

[[noreturn]] void ThrowConfigError(const ConfigPlace& place, std::string_view what);

// A short quoted excerpt of a piece of the text for a message: long pieces are
// cut at a character boundary so that a damaged file cannot flood the dialog.
std::string QuoteExcerpt(std::string_view piece);

}  // namespace NsBasic
