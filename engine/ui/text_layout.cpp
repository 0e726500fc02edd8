/*
 * Breaks styled runs into measured lines. layoutText has atomize cut the runs into characters with
 * a width and a break flag, groups these into units that must stay together, and feeds them to a
 * LineBuilder. The builder joins neighbours into pieces and, at each finish, trims and measures
 * the line and stacks it under the ones before. Widths come from the metrics the caller passes in.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"

namespace engine {
namespace {

class EstimatedMetrics : public FontMetrics {
  public:
    float advance(uint32_t cp, const TextStyle& style) override {
        float k = cp < 0x80 ? 0.5f : utf8::isWideBreakable(cp) ? 1.f : 0.6f;
        return style.size * k;
    }
    float lineHeight(int size) override { return std::ceil(size * 1.3f); }
    float ascent(int size) override { return std::ceil(size * 1.05f); }
};

// The metrics are per thread, as the engine that sets them.
thread_local EstimatedMetrics estimated;
thread_local FontMetrics* active = nullptr;
// Starts at 1, so a cache that remembers generation 0 counts as stale.
thread_local uint64_t generation = 1;

enum class AtomKind { Word, Wide, Space, Newline };

// One character, with where it came from and whether a line may break before it.
struct Atom {
    size_t run;
    size_t begin, end;  // bytes in the run's text
    float width;
    AtomKind kind;
    bool breakBefore;
};

std::vector<Atom> atomize(const std::vector<TextRun>& runs, FontMetrics& m) {
    std::vector<Atom> atoms;
    // Kept across runs, so a word that is partly bold is still one unbroken word.
    AtomKind prev = AtomKind::Newline;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t pos = 0;
        while (pos < t.size()) {
            size_t begin = pos;
            uint32_t cp = utf8::next(t, pos);
            // A carriage return makes no atom, so "\r\n" counts as one line end.
            if (cp == '\r') continue;
            AtomKind kind = cp == '\n'                  ? AtomKind::Newline
                            : cp == ' ' || cp == '\t'   ? AtomKind::Space
                            : utf8::isWideBreakable(cp) ? AtomKind::Wide
                                                        : AtomKind::Word;
            bool breakBefore = kind == AtomKind::Wide || kind == AtomKind::Space || prev == AtomKind::Space ||
                               prev == AtomKind::Wide || prev == AtomKind::Newline;
            // Overrides the rule above: the mark stays in one unit with the character before it.
            if (utf8::isClosingPunctuation(cp)) breakBefore = false;
            float w = kind == AtomKind::Newline ? 0 : m.advance(cp == '\t' ? ' ' : cp, runs[r].style);
            atoms.push_back({r, begin, pos, w, kind, breakBefore});
            prev = kind;
        }
    }
    return atoms;
}

class LineBuilder {
  public:
    LineBuilder(const std::vector<TextRun>& runs, float spacing, FontMetrics& m, TextLayout& out)
        : runs_(runs), spacing_(spacing), m_(m), out_(out) {}

    void add(const Atom& a) {
        lastRun_ = a.run;
        const TextRun& run = runs_[a.run];
        auto& pieces = line_.pieces;
        // A piece is one unbroken stretch of bytes from one run; a new run or a gap, such as a
        // skipped '\r', begins another.
        if (pieces.empty() || pieceRun_ != a.run || pieceEnd_ != a.begin) {
            pieces.push_back({"", run.style, width_, 0});
            pieceRun_ = a.run;
        }
        pieces.back().text.append(run.text, a.begin, a.end - a.begin);
        pieces.back().width += a.width;
        pieceEnd_ = a.end;
        width_ += a.width;
    }
    float width() const { return width_; }
    bool empty() const { return line_.pieces.empty(); }

    void finish() {
        TextLine line = std::move(line_);
        // Trailing spaces take no width at the end of a line.
        while (!line.pieces.empty()) {
            auto& p = line.pieces.back();
            size_t keep = p.text.find_last_not_of(" \t");
            // A piece of nothing but spaces goes as a whole, and the loop then trims the piece
            // before it.
            if (keep == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            if (keep + 1 < p.text.size()) {
                float cut = 0;
                // atomize measured tabs as spaces too, so the cut takes off just what these
                // characters had added.
                for (size_t i = keep + 1; i < p.text.size(); ++i) cut += m_.advance(' ', p.style);
                p.text.erase(keep + 1);
                p.width -= cut;
            }
            break;
        }
        float lh = 0, asc = 0;
        for (auto& p : line.pieces) {
            lh = std::max(lh, m_.lineHeight(p.style.size));
            asc = std::max(asc, m_.ascent(p.style.size));
        }
        // A blank line has no piece to measure and takes its height from the run of the last
        // character added, or from the first run if there was none.
        if (line.pieces.empty()) {
            int size = runs_.empty() ? 0 : runs_[std::min(lastRun_, runs_.size() - 1)].style.size;
            lh = m_.lineHeight(size);
            asc = m_.ascent(size);
        }
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
        line.height = lh * spacing_;
        line.ascent = asc;
        line.y = out_.height;
        out_.height += line.height;
        out_.width = std::max(out_.width, line.width);
        out_.lines.push_back(std::move(line));
        line_ = {};
        width_ = 0;
        pieceRun_ = SIZE_MAX;
    }

  private:
    const std::vector<TextRun>& runs_;
    float spacing_;
    FontMetrics& m_;
    TextLayout& out_;
    TextLine line_;
    float width_ = 0;
    size_t pieceRun_ = SIZE_MAX;
    size_t pieceEnd_ = 0;
    size_t lastRun_ = 0;
};

}  // namespace

FontMetrics& textMetrics() { return active ? *active : estimated; }

// Only the pointer is kept, so the metrics must live until they are replaced; null returns to the
// estimate. Setting the same pointer again still raises the generation and so renews cached
// layouts.
void setTextMetrics(FontMetrics* metrics) {
    active = metrics;
    ++generation;
}

uint64_t textMetricsGeneration() { return generation; }

TextLayout layoutText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing, FontMetrics& m) {
    TextLayout out;
    std::vector<Atom> atoms = atomize(runs, m);
    if (atoms.empty()) return out;
    LineBuilder line(runs, lineSpacing, m, out);
    bool wrapped = false;  // the current line began at a wrap: leading spaces are dropped
    size_t i = 0;
    while (i < atoms.size()) {
        if (atoms[i].kind == AtomKind::Newline) {
            line.finish();
            // Spaces after a real line end are kept as an indent; only those after a wrap are
            // dropped.
            wrapped = false;
            ++i;
            continue;
        }
        // The unit is this atom and every following atom that may not break before.
        size_t end = i + 1;
        while (end < atoms.size() && !atoms[end].breakBefore && atoms[end].kind != AtomKind::Newline) ++end;
        float unit = 0;
        for (size_t k = i; k < end; ++k) unit += atoms[k].width;
        bool space = atoms[i].kind == AtomKind::Space;
        if (space && wrapped && line.empty()) {
            ++i;
            continue;
        }
        // A space never causes a wrap; it may pass the edge, and finish trims it. With 10 per
        // character and maxWidth 50, "abc " takes 40 and "def" would make 70, so the line ends and
        // is trimmed to 30.
        if (maxWidth > 0 && !space && !line.empty() && line.width() + unit > maxWidth) {
            line.finish();
            wrapped = true;
        }
        if (maxWidth > 0 && unit > maxWidth) {
            // Wider than a whole line: break it per character.
            for (size_t k = i; k < end; ++k) {
                // An empty line takes a character even if that is wider than maxWidth, so the loop
                // always moves on. With 10 per character and maxWidth 50, "abcdefg" gives "abcde"
                // and "fg".
                if (!line.empty() && line.width() + atoms[k].width > maxWidth) {
                    line.finish();
                    wrapped = true;
                }
                line.add(atoms[k]);
            }
        } else {
            for (size_t k = i; k < end; ++k) line.add(atoms[k]);
        }
        i = end;
    }
    // Closes the last line even if it is empty, so "a\n" has two lines.
    line.finish();
    return out;
}

}  // namespace engine
