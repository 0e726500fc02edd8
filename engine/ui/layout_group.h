#pragma once
// Layout groups place their active children each frame (inactive children
// take no place). With fitContent the group also sizes its own node along its
// main axis to what the children need, so a scroll view's content is as long
// as its list.
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class Node;

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
  public:
    LayoutGroup() : Component(kTraitLayout) {}

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitContent = false;

    void rebuildLayout() override;
    // The size the group's node needs for its children, given its width.
    virtual Vec2 preferredSize(float width) = 0;

  protected:
    virtual void place(Vec2 size) = 0;
    Vec2 alignment() const;  // 0, 0.5 or 1 on each axis
};

class LinearLayoutGroup : public LayoutGroup {
  public:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    float spacing = 0;
    // Sets the children's size across (width in a vertical group) or along the axis
    // (their preferred size: a text's height for its width).
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool isVertical() const { return vertical_; }

    Vec2 preferredSize(float width) override;

  protected:
    void place(Vec2 size) override;

  private:
    bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;

    Vec2 preferredSize(float width) override;

  protected:
    void place(Vec2 size) override;

  private:
    void grid(float width, int count, int& cols, int& rows) const;
};

}  // namespace engine
