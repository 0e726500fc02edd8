/*
 * Turns marked-up text into runs of one style each. parseRichText scans from left to right,
 * collects characters in a pending string and offers each stretch between '<' and '>' to a Parser,
 * which keeps open colours and sizes on stacks and open bold and italic tags as counts. An
 * accepted tag ends the pending run in the style that held before it; a refused one stays in the
 * text.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine {
namespace {

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

class Parser {
  public:
    Parser(const TextStyle& base) : base_(base) {}

    // Applies the tag between '<' and '>' if it is one of ours.
    bool apply(std::string_view tag) {
        if (tag.starts_with("color=")) {
            // An unreadable colour still pushes an entry, so its closing tag pops that entry and
            // not the colour around it.
            colors_.push_back(Color::parse(unquote(tag.substr(6))).value_or(base_.color));
            return true;
        }
        if (tag.starts_with("size=")) {
            std::string_view v = unquote(tag.substr(5));
            int size = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
            // The whole value must be a number from 1 to 1000: "12px" stops before its end and is
            // refused.
            if (ec != std::errc() || end != v.data() + v.size() || size <= 0 || size > 1000) return false;
            sizes_.push_back(size);
            return true;
        }
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        if (tag == "/color") return pop(colors_);
        if (tag == "/size") return pop(sizes_);
        if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
        if (tag == "/i") return italic_ > 0 ? (--italic_, true) : false;
        return false;
    }

    TextStyle style() const {
        TextStyle s = base_;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        s.bold = base_.bold || bold_ > 0;
        s.italic = base_.italic || italic_ > 0;
        return s;
    }

  private:
    template <class V>
    static bool pop(V& stack) {
        if (stack.empty()) return false;  // a stray closing tag shows as text
        stack.pop_back();
        return true;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    std::vector<int> sizes_;
    int bold_ = 0;
    int italic_ = 0;
};

void appendRun(std::vector<TextRun>& runs, std::string& pending, const TextStyle& style) {
    if (pending.empty()) return;
    // Equal neighbours are joined, so "a<b></b>b" gives the single run "ab".
    if (!runs.empty() && runs.back().style == style)
        runs.back().text += pending;
    else
        runs.push_back({pending, style});
    pending.clear();
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), base});
        return runs;
    }
    Parser parser(base);
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                TextStyle before = parser.style();
                if (parser.apply(text.substr(i + 1, close - i - 1))) {
                    appendRun(runs, pending, before);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so a tag behind a stray '<' is still found: in "a < <b>x"
        // the first '<' is kept and <b> applies.
        pending += text[i++];
    }
    appendRun(runs, pending, parser.style());
    return runs;
}

}  // namespace engine
