#pragma once
// The configuration text split into sections, rows and fields.
//
// Lines end at "\r\n" or "\n" (a lone "\r" stays in the line); empty lines
// are dropped but still counted, so that faults name the line as an editor
// shows it. A line beginning with "$start$" opens a section named by the line
// with every "$start$" removed; every other line is a row of the section
// opened last. A row splits into fields at "$|$", a list field into elements
// at "$||$", a group element into parts at "$|||$"; empty elements and parts
// are dropped. A row holds exactly the fields of its layout, none empty.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace NsBasic {

// Splits at every occurrence of the separator(s) and drops empty pieces.
std::vector<std::string> SplitStr(std::string_view str, std::string_view splitStr);
std::vector<std::string> SplitStr(std::string_view str, std::string_view splitStr1, std::string_view splitStr2);

struct ConfigRow {
    int line = 0;  // 1-based line in the file
    std::string text;
};

struct ConfigSection {
    std::string name;
    int line = 0;  // line of the "$start$" marker
    std::vector<ConfigRow> rows;
};

class ConfigText {
  public:
    // Throws ConfigError for text before the first marker or a section named twice.
    explicit ConfigText(std::string_view text);

    // The named section; a missing one is a configuration fault.
    const ConfigSection& Section(std::string_view name) const;
    const ConfigSection* FindSection(std::string_view name) const;
    const std::vector<ConfigSection>& Sections() const { return sections_; }

    // Section name -> its rows as written, every section of the text.
    std::map<std::string, std::vector<std::string>> ToStrListMap() const;

  private:
    std::vector<ConfigSection> sections_;
    std::map<std::string, size_t, std::less<>> index_;
};

// The fields of one row, read by position with typed readers. Every reader
// throws a ConfigError naming the section, line, field and what was expected.
class RowFields {
  public:
    // `fieldsRead` is how many fields the row's layout reads; fewer, more, an
    // empty one or one of more than 4 KiB is a fault.
    RowFields(const ConfigSection& section, const ConfigRow& row, size_t fieldsRead);

    const std::string& Text(size_t pos) const { return fields_.at(pos); }
    int Int(size_t pos) const;
    float Real(size_t pos) const;
    std::vector<int> IntList(size_t pos) const;
    // A list of groups of three ints ("a$|||$b$|||$c$||$...").
    std::vector<std::array<int, 3>> IntTriples(size_t pos) const;

    int Line() const { return row_.line; }
    [[noreturn]] void Fail(size_t pos, std::string_view what, int element = -1) const;

  private:
    const ConfigSection& section_;
    const ConfigRow& row_;
    std::vector<std::string> fields_;
};

// Number parsing shared by the readers: white space around the number is
// accepted, nothing else. False when the piece is not a number of that kind.
bool ParseConfigInt(std::string_view piece, int& out);
bool ParseConfigReal(std::string_view piece, float& out);

}  // namespace NsBasic
