#pragma once
// The few UTF-8 operations the widgets need: walking code points, counting
// them, and cutting a string without splitting a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at text[pos] and advances pos; a malformed byte
// decodes as U+FFFD and advances by one, so a walk always ends.
uint32_t next(std::string_view text, size_t& pos);
void append(std::string& out, uint32_t codePoint);
size_t length(std::string_view text);
// Removes the last whole character; false when the text was empty.
bool popBack(std::string& text);
// The first maxChars characters of text.
std::string_view prefix(std::string_view text, size_t maxChars);
// Ideographs, kana, hangul and full-width forms: a line may break around each one.
bool isWideBreakable(uint32_t codePoint);
// Closing punctuation that must not start a line ("，", "。", "）" ...).
bool isClosingPunctuation(uint32_t codePoint);

}  // namespace engine::utf8
