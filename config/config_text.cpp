/*
 * Cuts the configuration text into sections and rows, and single rows into typed fields.
 * ConfigText reads the whole text in its constructor, copying rows with their line numbers into
 * sections_ and mapping each name to its position there. RowFields then takes one row: its
 * constructor checks the number and size of the fields, and its readers convert them with SplitStr
 * and the two parse functions. Those functions return false on failure, which the readers turn
 * into a ConfigError with the place. A RowFields refers to its section and row, so both must
 * outlive it.
 */
#include "config/config_text.h"

#include <charconv>
#include <cmath>

#include "config/config_error.h"

namespace NsBasic {
namespace {

constexpr std::string_view kStartMarker = "$start$";
// No separator contains another, so splitting "1$||$2$|$x" at "$|$" gives "1$||$2" and "x" with
// the list still whole. A new separator has to keep this rule.
constexpr std::string_view kFieldSeparator = "$|$";
constexpr std::string_view kElementSeparator = "$||$";
constexpr std::string_view kPartSeparator = "$|||$";
// Far above the longest field of our tables (a few hundred bytes of skill text).
constexpr size_t kMaxFieldBytes = 4096;

// Copies the stretches between the occurrences, so "$start$Maps$start$" becomes "Maps". `piece`
// must not be empty, or `from` would not advance.
std::string RemoveAll(std::string_view text, std::string_view piece) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, from)) {
        out.append(text.substr(from, at - from));
        from = at + piece.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string_view Trim(std::string_view piece) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t first = piece.find_first_not_of(kSpace);
    // A blank piece becomes an empty view, which both parse functions reject.
    if (first == std::string_view::npos) return {};
    size_t last = piece.find_last_not_of(kSpace);
    return piece.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; the text may carry one.
std::string_view DropPlus(std::string_view piece) {
    // "+5" becomes "5". "+-5" and "++5" keep their plus so that from_chars refuses them; dropping
    // it from "+-5" would let that pass as -5.
    if (piece.size() > 1 && piece[0] == '+' && piece[1] != '-' && piece[1] != '+') piece.remove_prefix(1);
    return piece;
}

}  // namespace

std::vector<std::string> SplitStr(std::string_view str, std::string_view splitStr) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from <= str.size()) {
        size_t at = splitStr.empty() ? std::string_view::npos : str.find(splitStr, from);
        size_t end = at == std::string_view::npos ? str.size() : at;
        // Neighbouring separators and ones at either end leave an empty stretch, which is skipped:
        // "a$||$$||$b" gives "a" and "b". An empty separator yields the whole text as one piece.
        if (end > from) pieces.emplace_back(str.substr(from, end - from));
        if (at == std::string_view::npos) break;
        from = at + splitStr.size();
    }
    return pieces;
}

std::vector<std::string> SplitStr(std::string_view str, std::string_view splitStr1, std::string_view splitStr2) {
    std::vector<std::string> pieces;
    size_t from = 0;
    size_t pieceStart = 0;
    while (from <= str.size()) {
        // The earliest occurrence of either separator; the longer wins a tie so
        // that "\r\n" is not cut at a "\n" inside it.
        size_t at1 = splitStr1.empty() ? std::string_view::npos : str.find(splitStr1, from);
        size_t at2 = splitStr2.empty() ? std::string_view::npos : str.find(splitStr2, from);
        // npos is the largest size_t, so the minimum is the nearest separator found, and npos only
        // when neither occurs again.
        size_t at = std::min(at1, at2);
        if (at == std::string_view::npos) break;
        // Splitting "a\r\nb" at "\r" and "\r\n" finds both at 1. The length 2 is taken, so the
        // next piece starts at "b" and not at "\n".
        size_t length =
            (at == at1 && (at != at2 || splitStr1.size() >= splitStr2.size())) ? splitStr1.size() : splitStr2.size();
        if (at > pieceStart) pieces.emplace_back(str.substr(pieceStart, at - pieceStart));
        from = pieceStart = at + length;
    }
    if (pieceStart < str.size()) pieces.emplace_back(str.substr(pieceStart));
    return pieces;
}

ConfigText::ConfigText(std::string_view text) {
    int lineNumber = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        // A "\r" is removed only in front of a "\n". On a last line without a line end it stays
        // part of the text.
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        from = next;
        // Counted before empty lines are skipped, so that later line numbers still match the file.
        ++lineNumber;
        if (line.empty()) continue;

        if (line.substr(0, kStartMarker.size()) == kStartMarker) {
            std::string name = RemoveAll(line, kStartMarker);
            auto found = index_.find(name);
            if (found != index_.end()) {
                ThrowConfigError({name, lineNumber}, "the section is named a second time (first on line " +
                                                         std::to_string(sections_[found->second].line) + ")");
            }
            // Stores a position, not a pointer, because sections_ may move its elements as it
            // grows. The entry must be made before the push: it needs the old size, and the name
            // is moved away afterwards.
            index_.emplace(name, sections_.size());
            sections_.push_back({std::move(name), lineNumber, {}});
            continue;
        }
        if (sections_.empty()) {
            ThrowConfigError({{}, lineNumber},
                             "expected a \"$start$\" section marker before any row, found " + QuoteExcerpt(line));
        }
        sections_.back().rows.push_back({lineNumber, std::string(line)});
    }
}

const ConfigSection* ConfigText::FindSection(std::string_view name) const {
    auto found = index_.find(name);
    // The pointer leads into sections_, which is filled only by the constructor. A missing name
    // gives null here, while Section turns that into a ConfigError.
    return found == index_.end() ? nullptr : &sections_[found->second];
}

const ConfigSection& ConfigText::Section(std::string_view name) const {
    const ConfigSection* section = FindSection(name);
    if (section == nullptr) ThrowConfigError({name}, "the section is missing");
    return *section;
}

std::map<std::string, std::vector<std::string>> ConfigText::ToStrListMap() const {
    std::map<std::string, std::vector<std::string>> map;
    for (const ConfigSection& section : sections_) {
        // Creates the entry even for a section without rows. The map sorts by name, so the order
        // of the sections is lost, but rows keep theirs.
        auto& rows = map[section.name];
        rows.reserve(section.rows.size());
        for (const ConfigRow& row : section.rows) rows.push_back(row.text);
    }
    return map;
}

bool ParseConfigInt(std::string_view piece, int& out) {
    piece = DropPlus(Trim(piece));
    if (piece.empty()) return false;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // The whole piece must be used up: "3.5" stops at the dot and fails, and a number too large
    // for int fails by its error code. `out` may already hold the 3, so it counts only when the
    // result is true.
    return error == std::errc() && end == piece.data() + piece.size();
}

bool ParseConfigReal(std::string_view piece, float& out) {
    piece = DropPlus(Trim(piece));
    if (piece.empty()) return false;
    // The general format takes both "0.5" and "1e3".
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out, std::chars_format::general);
    // "inf" and "nan" parse, but no table value may be one.
    return error == std::errc() && end == piece.data() + piece.size() && std::isfinite(out);
}

RowFields::RowFields(const ConfigSection& section, const ConfigRow& row, size_t fieldsRead)
    : section_(section), row_(row) {
    // Every field of the layout, each once: an empty piece (two separators in a
    // row), an extra field or one longer than any table holds is a fault here,
    // not a value quietly dropped or read.
    std::string_view text = row.text;
    for (size_t from = 0;;) {
        const size_t at = text.find(kFieldSeparator, from);
        const std::string_view piece =
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        const auto field = static_cast<int>(fields_.size());
        // Tested before the piece is stored, so the fault names the first surplus field: with 3
        // fields expected, "a$|$b$|$c$|$d" fails at field 3. A separator after the last field also
        // counts as one more.
        if (fields_.size() == fieldsRead)
            ThrowConfigError({section_.name, row_.line, field},
                             "expected " + std::to_string(fieldsRead) + " fields separated by \"$|$\", found more");
        if (piece.empty()) ThrowConfigError({section_.name, row_.line, field}, "expected a field, found an empty one");
        if (piece.size() > kMaxFieldBytes)
            ThrowConfigError({section_.name, row_.line, field}, "expected a field of at most " +
                                                                    std::to_string(kMaxFieldBytes) + " bytes, found " +
                                                                    std::to_string(piece.size()) + " bytes");
        fields_.emplace_back(piece);
        if (at == std::string_view::npos) break;
        from = at + kFieldSeparator.size();
    }
    if (fields_.size() < fieldsRead) {
        ThrowConfigError({section_.name, row_.line}, "expected " + std::to_string(fieldsRead) +
                                                         " fields separated by \"$|$\", found " +
                                                         std::to_string(fields_.size()));
    }
}

void RowFields::Fail(size_t pos, std::string_view what, int element) const {
    ThrowConfigError({section_.name, row_.line, static_cast<int>(pos), element}, what);
}

int RowFields::Int(size_t pos) const {
    int value = 0;
    // A position beyond the layout is a caller's mistake and makes at() throw std::out_of_range,
    // not a ConfigError.
    if (!ParseConfigInt(fields_.at(pos), value)) Fail(pos, "expected an integer, found " + QuoteExcerpt(fields_[pos]));
    return value;
}

float RowFields::Real(size_t pos) const {
    float value = 0;
    if (!ParseConfigReal(fields_.at(pos), value)) Fail(pos, "expected a number, found " + QuoteExcerpt(fields_[pos]));
    return value;
}

std::vector<int> RowFields::IntList(size_t pos) const {
    // Empty elements are already gone, so positions count the remaining ones: "1$||$$||$x" reports
    // "x" as element 1. A field of separators alone gives an empty list.
    std::vector<std::string> elements = SplitStr(fields_.at(pos), kElementSeparator);
    std::vector<int> values(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!ParseConfigInt(elements[i], values[i])) {
            Fail(pos, "expected an integer, found " + QuoteExcerpt(elements[i]), static_cast<int>(i));
        }
    }
    return values;
}

std::vector<std::array<int, 3>> RowFields::IntTriples(size_t pos) const {
    std::vector<std::string> elements = SplitStr(fields_.at(pos), kElementSeparator);
    std::vector<std::array<int, 3>> groups(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        std::vector<std::string> parts = SplitStr(elements[i], kPartSeparator);
        bool ok = parts.size() >= 3;
        // Stops at the first part that is no integer. "7$|||$1$|||$2" becomes {7, 1, 2}, while two
        // parts fail before any parsing.
        for (size_t k = 0; ok && k < 3; ++k) ok = ParseConfigInt(parts[k], groups[i][k]);
        if (!ok) {
            Fail(pos, "expected three integers separated by \"$|||$\", found " + QuoteExcerpt(elements[i]),
                 static_cast<int>(i));
        }
    }
    return groups;
}

}  // namespace NsBasic
