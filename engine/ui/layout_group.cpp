/*
 * Sizes and positions a node's active children in a row, a column or a grid. rebuildLayout() first
 * fits the node itself to preferredSize() if asked to, then hands the resulting size to place(),
 * which sets the children's rects. preferredSize() and place() each work out the children's sizes,
 * so a change to the rules in one has to be made in the other, or a fitted node no longer matches
 * its content.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

std::vector<Node*> laidOutChildren(const Node& node) {
    std::vector<Node*> out;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (node.child(i)->activeSelf()) out.push_back(node.child(i));
    return out;
}

// Places a child with its top-left corner at (x, y) of the parent's rect.
void placeChild(Node& child, float x, float y, float w, float h) {
    // With both anchors at the top left, position is where the pivot lies, so the pivot's share of
    // the size is added: x = 10, w = 100 and a pivot of 0.5 give 60 for an unscaled child.
    Vec2 pivot = child.rectTransform().pivot;
    child.setAnchors({0, 0}, {0, 0});
    child.setSize({w, h});
    child.setPosition({x + w * pivot.x, y + h * pivot.y});
}

LayoutGroup* fittingGroup(const Node& node) {
    for (auto& c : node.components()) {
        if (!(c->traits() & kTraitLayout) || !c->isLive()) continue;
        auto* g = static_cast<LayoutGroup*>(c.get());
        if (g->fitContent) return g;
    }
    return nullptr;
}

// A child's size along one axis when the group controls it.
float preferredAlong(Node& child, bool vertical, float across) {
    // Parents are laid out before their children, so a child that fits its own content may still
    // have an old size; its group is asked for the size it is going to take. This comes before the
    // text check, so the group wins on a node with both.
    if (LayoutGroup* g = fittingGroup(child)) {
        Vec2 s = g->preferredSize(vertical ? across : child.rectSize().x);
        return vertical ? s.y : s.x;
    }
    if (Text* t = child.getComponent<Text>()) {
        // A text's height depends on the width it wraps to, so callers must settle the width
        // first.
        return vertical ? t->layoutFor(across).height : t->preferredWidth();
    }
    return vertical ? child.rectSize().y : child.rectSize().x;
}

}  // namespace

Vec2 LayoutGroup::alignment() const {
    // Relies on the order of the Alignment values, three to a row: MiddleRight is 5, so 5 % 3 = 2
    // gives 1 across and 5 / 3 = 1 gives 0.5 down.
    int a = int(childAlignment);
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

void LayoutGroup::rebuildLayout() {
    Node& n = node();
    Vec2 size = n.rectSize();
    if (fitContent) {
        Vec2 want = preferredSize(size.x);
        // Only the main axis is fitted: x for a row or a grid with fixed rows, y otherwise.
        // Whatever is not a grid is cast to LinearLayoutGroup unchecked, so a new kind of group
        // needs its own case here.
        auto* grid = dynamic_cast<GridLayoutGroup*>(this);
        bool alongX = grid ? grid->constraint == GridLayoutGroup::Constraint::FixedRowCount
                           : !static_cast<LinearLayoutGroup*>(this)->isVertical();
        if (alongX)
            size.x = want.x;
        else
            size.y = want.y;
        n.setRectSize(size);
    }
    place(size);
}

// Sums the sizes along the axis and takes the largest across it. The given width matters only to a
// vertical group that controls its children's width.
Vec2 LinearLayoutGroup::preferredSize(float width) {
    auto children = laidOutChildren(node());
    float innerW = width - padding.left - padding.right;
    float along = 0, across = 0;
    for (Node* c : children) {
        Vec2 cs = c->rectSize();
        if (vertical_) {
            float w = controlChildWidth ? innerW : cs.x;
            along += controlChildHeight ? preferredAlong(*c, true, w) : cs.y;
            across = std::max(across, w);
        } else {
            along += controlChildWidth ? preferredAlong(*c, false, cs.x) : cs.x;
            across = std::max(across, cs.y);
        }
    }
    // Three children have two gaps. With none, the unsigned size() - 1 would wrap round to a huge
    // number.
    if (!children.empty()) along += spacing * float(children.size() - 1);
    return vertical_ ? Vec2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                     : Vec2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LinearLayoutGroup::place(Vec2 size) {
    auto children = laidOutChildren(node());
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 align = alignment();
    // Sizes are settled in a first pass because the starting point depends on their total.
    std::vector<Vec2> sizes;
    float total = 0;
    for (Node* c : children) {
        Vec2 cs = c->rectSize();
        if (vertical_) {
            // Width before height: the preferred height below is asked for this new width.
            if (controlChildWidth) cs.x = inner.x;
            if (controlChildHeight) cs.y = preferredAlong(*c, true, cs.x);
            total += cs.y;
        } else {
            if (controlChildHeight) cs.y = inner.y;
            if (controlChildWidth) cs.x = preferredAlong(*c, false, cs.x);
            total += cs.x;
        }
        sizes.push_back(cs);
    }
    if (!children.empty()) total += spacing * float(children.size() - 1);
    // The free space is shared out by the alignment: 300 inside with a total of 200 starts 0, 50
    // or 100 after the padding. If the children need more than there is, the offset turns negative
    // and centred ones overhang both ends equally.
    float at = vertical_ ? padding.top + (inner.y - total) * align.y : padding.left + (inner.x - total) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 cs = sizes[i];
        if (vertical_) {
            placeChild(*children[i], padding.left + (inner.x - cs.x) * align.x, at, cs.x, cs.y);
            at += cs.y + spacing;
        } else {
            placeChild(*children[i], at, padding.top + (inner.y - cs.y) * align.y, cs.x, cs.y);
            at += cs.x + spacing;
        }
    }
}

void GridLayoutGroup::grid(float width, int count, int& cols, int& rows) const {
    // At least 1, since the count divides below.
    int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = k;
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (count + k - 1) / k;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = k;
        cols = (count + k - 1) / k;
    } else {
        float inner = width - padding.left - padding.right;
        // n cells have n - 1 gaps, so one gap is added to the width before dividing: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. A width too small for one cell still
        // gets one column.
        cols = std::max(1, int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
        rows = (count + cols - 1) / cols;
    }
}

Vec2 GridLayoutGroup::preferredSize(float width) {
    int count = int(laidOutChildren(node()).size()), cols = 0, rows = 0;
    grid(width, count, cols, rows);
    // Zero cells take no room; without the check they would come out as minus one gap.
    auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
    return {extent(cols, cellSize.x, spacing.x) + padding.left + padding.right,
            extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::place(Vec2 size) {
    auto children = laidOutChildren(node());
    int count = int(children.size()), cols = 0, rows = 0;
    grid(size.x, count, cols, rows);
    if (count == 0) return;
    // Fixed rows fill column by column, the other modes row by row.
    bool columnsFirst = constraint == Constraint::FixedRowCount;
    // A short last block aligns by what it really uses.
    int usedCols = columnsFirst ? cols : std::min(cols, count);
    int usedRows = columnsFirst ? std::min(rows, count) : rows;
    Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 align = alignment();
    float x0 = padding.left + (inner.x - block.x) * align.x;
    float y0 = padding.top + (inner.y - block.y) * align.y;
    for (int i = 0; i < count; ++i) {
        // Child 5 goes to column 1, row 2 with three fixed rows, but to column 2, row 1 with three
        // columns.
        int col = columnsFirst ? i / rows : i % cols;
        int row = columnsFirst ? i % rows : i / cols;
        placeChild(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
                   cellSize.y);
    }
}

}  // namespace engine
