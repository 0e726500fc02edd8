#pragma once
// A text of the save record that may be null. The file tells null apart from
// "" (a new game's GoldGetTimeStr is null, its GuanGaoDay is ""), so the
// record keeps the difference; code that only reads the text sees a plain
// std::string, with null reading as "".
#include <string>
#include <string_view>
#include <utility>

class NullableText {
  public:
    NullableText() = default;  // null
    NullableText(std::nullptr_t) {}
    NullableText(std::string text) : text_(std::move(text)), null_(false) {}
    NullableText(std::string_view text) : text_(text), null_(false) {}
    NullableText(const char* text) : text_(text), null_(false) {}

    bool isNull() const { return null_; }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }

    void assign(std::string_view text) {
        text_.clear();  // then append: the short way into a string that is most often empty
        text_.append(text);
        null_ = false;
    }
    void setNull() {
        text_.clear();
        null_ = true;
    }

    // Null equals only null; a text compares by its characters.
    friend bool operator==(const NullableText& a, const NullableText& b) {
        return a.null_ == b.null_ && a.text_ == b.text_;
    }
    friend bool operator==(const NullableText& a, std::string_view b) { return !a.null_ && a.text_ == b; }
    friend bool operator==(const NullableText& a, const char* b) { return !a.null_ && a.text_ == b; }
    friend bool operator==(const NullableText& a, const std::string& b) { return !a.null_ && a.text_ == b; }

    // Joining reads null as "", as the panels' labels want.
    friend std::string operator+(const NullableText& a, std::string_view b) { return a.text_ + std::string(b); }
    friend std::string operator+(std::string_view a, const NullableText& b) { return std::string(a) + b.text_; }

  private:
    std::string text_;
    bool null_ = true;
};
