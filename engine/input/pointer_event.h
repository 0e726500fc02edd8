#pragma once
// What a behaviour is told about the pointer. Positions are in design space.
#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

class Node;

enum class PointerKind : uint32_t {
    Down = 1 << 0,
    Up = 1 << 1,
    Click = 1 << 2,
    Enter = 1 << 3,
    Exit = 1 << 4,
    BeginDrag = 1 << 5,
    Drag = 1 << 6,
    EndDrag = 1 << 7,
    Drop = 1 << 8,
    Scroll = 1 << 9,
};

constexpr uint32_t operator|(PointerKind a, PointerKind b) { return uint32_t(a) | uint32_t(b); }
constexpr uint32_t operator|(uint32_t a, PointerKind b) { return a | uint32_t(b); }
// A node that handles any of these is a drag handler.
constexpr uint32_t kDragKinds = PointerKind::BeginDrag | PointerKind::Drag | PointerKind::EndDrag;

struct PointerEvent {
    Vec2 position;            // where the pointer is now
    Vec2 delta;               // movement since the previous pointer event
    Vec2 pressPosition;       // where the current press started
    Vec2 scrollDelta;         // wheel notches (y > 0 = away from the user), Scroll only
    Node* hit = nullptr;      // the topmost node taking input under the pointer now
    Node* pressed = nullptr;  // the node that received the press, if any
    bool dragging = false;
};

}  // namespace engine
