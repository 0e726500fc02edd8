/*
 * Feeds pointer, wheel, text and key input to an EventSystem over a small scene and checks which
 * node reacts. Each pointer call hit-tests the scene, topmost node first, and the event goes to
 * the node hit or to an ancestor that handles that kind. The system remembers the press, drag,
 * hover and focus between calls, so the order of calls in a test is part of what it checks. Most
 * tests build their nodes with box and read the outcome from a shared log or from counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Logs "name:kind" for the pointer kinds it is told to handle.
class Listener : public Behaviour {
  public:
    // The node receives just the kinds registered here. The log belongs to the fixture and is only
    // pointed to.
    Listener(Log* log, uint32_t kinds) : log_(log) { handlePointer(kinds); }
    // Optional hooks, run after the event has been logged; an empty one is skipped.
    std::function<void(const PointerEvent&)> onDropped;
    std::function<void(const PointerEvent&)> onEnd;
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
    void onBeginDrag(const PointerEvent&) override { note("begin"); }
    void onDrag(const PointerEvent&) override { note("drag"); }
    void onEndDrag(const PointerEvent& e) override {
        note("end");
        if (onEnd) onEnd(e);
    }
    void onDrop(const PointerEvent& e) override {
        note("drop");
        if (onDropped) onDropped(e);
    }

  private:
    void note(const char* what) { log_->push_back(node().name() + ":" + what); }
    Log* log_;
};

// Enter and the drag kinds are left out, so the logs of press tests hold nothing but the press
// itself.
constexpr uint32_t kPress = PointerKind::Down | PointerKind::Up | PointerKind::Click | PointerKind::Exit;

class InputTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared: scene first, then events and canvas,
    // which both need it. Zero insets stretch the canvas over the whole design area.
    InputTest() : events(scene), canvas(scene.createRoot("Canvas")) { canvas.setInsets(0, 0, 0, 0); }

    // A node with a picture at a design-space rect (relative to its parent).
    Node& box(Node& parent, const std::string& name, RectF r, bool raycast = true) {
        // Zero anchors and pivot make r.x and r.y the offset of the node's top left corner from
        // its parent's, with y growing downwards. The image makes the node a target for the
        // pointer unless raycast is false.
        Node& n = parent.createChild(name);
        n.setAnchors({0, 0}, {0, 0});
        n.setPivot({0, 0});
        n.setPosition({r.x, r.y});
        n.setSize({r.w, r.h});
        n.addComponent<Image>().setRaycastTarget(raycast);
        return n;
    }
    std::string hitTestName(Vec2 p) {
        Node* n = events.hitTest(p);
        return n ? n->name() : "<none>";
    }
    // Sends no move before the press, so the press has to find its target by itself.
    void click(Vec2 p) {
        events.pointerDown(p);
        events.pointerUp(p);
    }

    // Declared before events and canvas, which refer to it, and therefore destroyed after them.
    Scene scene;
    EventSystem events;
    Node& canvas;
    Log log;
};

TEST_F(InputTest, TopmostTargetInDrawOrder) {
    Node& back = box(canvas, "back", {0, 0, 500, 500});
    Node& front = box(canvas, "front", {100, 100, 200, 200});
    // Drawing goes depth first: back, child, front, ghost. At (150, 150) front wins over child
    // although child is nested deeper.
    Node& child = box(back, "child", {120, 120, 50, 50});  // under "front": drawn before it
    Node& ghost = box(canvas, "ghost", {0, 0, 1080, 1920}, /*raycast=*/false);
    (void)ghost;
    EXPECT_EQ(events.hitTest({50, 50}), &back);
    EXPECT_EQ(events.hitTest({150, 150}), &front);
    EXPECT_EQ(events.hitTest({110, 460}), &back);
    // An inactive node is passed over, which uncovers child: it spans 120 to 170 both ways.
    front.setActive(false);
    EXPECT_EQ(events.hitTest({150, 150}), &child);
    // Only ghost covers this point, and it is no raycast target.
    EXPECT_EQ(events.hitTest({900, 900}), nullptr);
}

TEST_F(InputTest, ClickOnALabelClicksTheButton) {
    Node& node = box(canvas, "button", {100, 100, 300, 100});
    auto& button = node.addComponent<Button>();
    Node& label = box(node, "label", {0, 0, 300, 100});
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    // The label covers the whole button and is the node hit. It handles no click, so the click
    // goes up to its parent.
    EXPECT_EQ(events.hitTest({200, 150}), &label);
    click({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, OverlayBlocksUnlessItsGroupLetsThePointerThrough) {
    Node& node = box(canvas, "button", {100, 100, 300, 100});
    node.addComponent<Listener>(&log, kPress);
    Node& overlay = box(canvas, "overlay", {0, 0, 1080, 1920});
    auto& group = overlay.addComponent<CanvasGroup>();

    // Interactable and blocking are separate settings: an overlay that is not interactable still
    // swallows the click, and only blocksRaycasts opens the way to the button below.
    group.setInteractable(false);  // still catches the pointer
    click({200, 150});
    EXPECT_TRUE(log.empty());
    group.setBlocksRaycasts(false);
    EXPECT_EQ(events.hitTest({200, 150}), &node);
    click({200, 150});
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
}

TEST_F(InputTest, MaskClipsHitsOfScrolledContent) {
    Node& view = box(canvas, "view", {100, 100, 400, 400});
    view.addComponent<RectMask>();
    // In design space the item spans 550 to 650, while the view ends at 500. The point at 620 is
    // inside the item but clipped by the mask. Moved to 300 the item spans 400 to 500, so 420 hits
    // it.
    Node& item = box(view, "item", {0, 450, 400, 100});  // scrolled below the view
    EXPECT_EQ(events.hitTest({150, 620}), nullptr);
    item.setPosition({0, 300});
    EXPECT_EQ(events.hitTest({150, 420}), &item);
}

TEST_F(InputTest, PressMovedOffGetsExitAndNoClick) {
    Node& a = box(canvas, "a", {0, 0, 200, 200});
    a.addComponent<Listener>(&log, kPress);
    Node& b = box(canvas, "b", {300, 0, 200, 200});
    b.addComponent<Listener>(&log, kPress);

    events.pointerDown({100, 100});
    // The exit comes with the move, while the button is still held. The up still goes to the node
    // that was pressed, wherever the pointer is by then.
    events.pointerMove({100, 600});
    events.pointerUp({100, 600});
    EXPECT_EQ(log, (Log{"a:down", "a:exit", "a:up"}));

    log.clear();
    events.pointerDown({100, 100});
    // No move comes in between, so the release itself has to notice that the pointer has left a.
    // Since b was never pressed, it gets neither an up nor a click.
    events.pointerUp({400, 100});  // released on another button
    EXPECT_EQ(log, (Log{"a:down", "a:exit", "a:up"}));
}

TEST_F(InputTest, DragInAScrollViewCancelsTheButtonPress) {
    Node& view = box(canvas, "view", {0, 0, 600, 600});
    Node& content = box(view, "content", {0, 0, 600, 1800});
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setContent(&content);
    scroll.horizontal = false;
    Node& item = box(content, "item", {0, 0, 600, 200});
    auto& button = item.addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });

    events.pointerDown({300, 100});
    // The press becomes a drag once the pointer has gone far enough: 4 pixels are too few, the 40
    // of the next press are enough.
    events.pointerMove({300, 104});  // below the threshold: still a click
    events.pointerUp({300, 104});
    EXPECT_EQ(clicks, 1);

    events.pointerDown({300, 100});
    events.pointerMove({300, 60});
    EXPECT_TRUE(events.isDragging());
    EXPECT_FALSE(button.pressed());  // the press was cancelled
    events.pointerMove({300, 20});
    events.pointerUp({300, 20});
    EXPECT_EQ(clicks, 1);
    // The pointer went from 100 to 20, and the content follows by all 80 pixels, with nothing lost
    // to the threshold.
    EXPECT_FLOAT_EQ(content.worldRect().y, -80);
    // 1800 of content in a view of 600 leaves 1200 to scroll. The position runs from 0 at the top
    // to 1 at the bottom.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 80.f / 1200.f);

    // A notch is worth 60 pixels, so two would move the content by 120; only 80 are left, and it
    // stops at the top.
    events.wheel({0, 2});  // two notches up: back to the top, and no further
    EXPECT_FLOAT_EQ(content.worldRect().y, 0);
}

// A list of entries with gaps between them and a view that draws nothing
// itself: the wheel and a drag scroll from a gap as from an entry; outside
// the view they do nothing.
TEST_F(InputTest, AScrollViewScrollsFromItsGapsToo) {
    Node& view = box(canvas, "view", {0, 0, 600, 600}, false);
    Node& content = box(view, "content", {0, 0, 600, 1800}, false);
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setContent(&content);
    scroll.horizontal = false;
    // The entries start every 300 pixels and are 200 high, so y = 250 lies in the first gap.
    for (int i = 0; i < 6; ++i) box(content, "item", {0, 300.f * i, 600, 200});  // 100-pixel gaps
    Node& outside = box(canvas, "outside", {0, 700, 600, 200});
    (void)outside;

    struct Case {
        const char* what;
        Vec2 at;
        float moved;  // how far the content goes up
    };
    const std::vector<Case> cases = {
        {"wheel over an entry", {300, 100}, 60},
        {"wheel over a gap", {300, 250}, 60},
        {"wheel outside the view", {300, 750}, 0},
    };
    for (const Case& c : cases) {
        // Back to the top, so that no case depends on the one before.
        scroll.setVerticalNormalizedPosition(0);
        // The wheel carries no position of its own; it acts where the pointer was last moved to.
        events.pointerMove(c.at);
        events.wheel({0, -1});
        // Content scrolled up has a negative y, hence the sign.
        EXPECT_FLOAT_EQ(-content.worldRect().y, c.moved) << c.what;
    }

    scroll.setVerticalNormalizedPosition(0);
    events.pointerDown({300, 250});  // in a gap
    events.pointerMove({300, 200});
    events.pointerMove({300, 150});
    events.pointerUp({300, 150});
    // From 250 to 150: the content follows the whole way, just as when an entry is dragged.
    EXPECT_FLOAT_EQ(content.worldRect().y, -100);
}

// The indicator sits at the right edge, sized to the share of the content in
// view, and moves with the content; with nothing to scroll it is hidden.
TEST_F(InputTest, AScrollIndicatorShowsWhereTheViewIs) {
    Node& view = box(canvas, "view", {0, 0, 600, 600}, false);
    Node& content = box(view, "content", {0, 0, 600, 2400}, false);
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setContent(&content);
    scroll.horizontal = false;
    // The indicator is placed during update, so each change below needs one before it can be
    // checked. A step of 0 lets no time pass.
    scene.update(0);
    Node* bar = scroll.indicator();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->activeSelf());
    // The view's image takes no pointer, yet the view is hit: its ScrollRect makes the whole area
    // a target.
    EXPECT_EQ(hitTestName({595, 10}), "view");  // a decoration: the pointer goes to the list
    // The view shows 600 of 2400, a quarter, so the bar is a quarter of 600 high.
    EXPECT_FLOAT_EQ(bar->worldRect().h, 150);
    EXPECT_FLOAT_EQ(bar->worldRect().y, 0);
    EXPECT_LE(bar->worldRect().right(), 600);
    scroll.setVerticalNormalizedPosition(1);
    scene.update(0);
    EXPECT_FLOAT_EQ(bar->worldRect().bottom(), 600);
    // 500 of content fits into the view of 600, so there is nothing to scroll.
    content.setSize({600, 500});
    scene.update(0);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(InputTest, DropGoesToTheSlotUnderTheReleasedCard) {
    Node& slotA = box(canvas, "slotA", {0, 0, 200, 200});
    Node& slotB = box(canvas, "slotB", {400, 0, 200, 200});
    slotA.addComponent<Listener>(&log, uint32_t(PointerKind::Drop));
    slotB.addComponent<Listener>(&log, uint32_t(PointerKind::Drop));
    Node& card = box(slotA, "card", {20, 20, 160, 160});
    auto& group = card.addComponent<CanvasGroup>();
    // Listens for clicks too, so that the log would show one if the drag ended in a click.
    auto& drag = card.addComponent<Listener>(&log, kDragKinds | PointerKind::Click);
    Node& cardLabel = box(card, "label", {0, 0, 160, 40});
    (void)cardLabel;
    // A second behaviour on the same node: both receive the begin and the end of the drag. It lets
    // the pointer through the card for the length of the drag and restores that in onEndDrag,
    // which also has to run after a drop.
    struct CardLifter : Behaviour {
        CanvasGroup* group;
        explicit CardLifter(CanvasGroup* g) : group(g) { handlePointer(PointerKind::BeginDrag | PointerKind::EndDrag); }
        void onBeginDrag(const PointerEvent&) override { group->setBlocksRaycasts(false); }
        void onEndDrag(const PointerEvent&) override { group->setBlocksRaycasts(true); }
    };
    card.addComponent<CardLifter>(&group);
    Node* underAtEnd = nullptr;
    // Keeps the node that was under the pointer when the drag ended.
    drag.onEnd = [&](const PointerEvent& e) { underAtEnd = e.hit; };

    events.pointerDown({100, 100});
    events.pointerMove({300, 100});
    events.pointerMove({500, 100});
    events.pointerUp({500, 100});
    // The first move already passes the threshold and brings both begin and drag. The drop comes
    // before the end, so the slot acts while the card still counts as dragged. No click follows.
    EXPECT_EQ(log, (Log{"card:begin", "card:drag", "card:drag", "slotB:drop", "card:end"}));
    EXPECT_EQ(underAtEnd, &slotB);
    EXPECT_TRUE(group.blocksRaycasts());
}

// A button that acts on a tap and repeats while held, as the game's level-up button does.
class HoldButton : public Behaviour {
  public:
    HoldButton() { handlePointer(PointerKind::Down | PointerKind::Up | PointerKind::Exit | PointerKind::Click); }
    int presses = 0, clicks = 0;
    // Starting from 0 on each press keeps time held earlier from counting towards this one.
    void onPointerDown(const PointerEvent&) override { down = true, held = 0; }
    void onPointerUp(const PointerEvent&) override { down = false; }
    void onPointerExit(const PointerEvent&) override { down = false; }
    void onPointerClick(const PointerEvent&) override { ++clicks; }
    void update(float dt) override {
        if (!down) return;
        held += dt;
        // The first repeat comes after 0.8 s. Going back to 0.7 rather than 0 makes the following
        // ones come about every 0.1 s.
        if (held > 0.8f) ++presses, held = 0.7f;
    }

  private:
    bool down = false;
    float held = 0;
};

TEST_F(InputTest, PressAndHoldSequences) {
    Node& node = box(canvas, "升级", {100, 100, 200, 100});
    auto& hold = node.addComponent<HoldButton>();
    auto run = [&](float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
        // falls just below a whole number, as 0.3 * 60 may.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) scene.update(1.f / 60);
    };

    events.pointerDown({150, 150});  // a tap
    // 18 frames are 0.3 s, well short of the first repeat.
    run(0.3f);
    events.pointerUp({150, 150});
    EXPECT_EQ(hold.presses, 0);
    EXPECT_EQ(hold.clicks, 1);

    events.pointerDown({150, 150});  // a one-second hold, released on the button
    run(1.0f);
    events.pointerUp({150, 150});
    EXPECT_EQ(hold.presses, 2);  // at 0.82 s and 0.93 s of 60 fps frames
    EXPECT_EQ(hold.clicks, 2);

    events.pointerDown({150, 150});  // a hold that slides off stops repeating and never clicks
    run(0.5f);
    // The button ends at y = 200, so this is an exit. Without it the hold would reach 1.5 s and
    // repeat.
    events.pointerMove({150, 400});
    run(1.0f);
    events.pointerUp({150, 400});
    EXPECT_EQ(hold.presses, 2);
    EXPECT_EQ(hold.clicks, 2);
}

TEST_F(InputTest, FocusFollowsThePressAndEndsEditing) {
    Node& fieldNode = box(canvas, "field", {0, 0, 400, 100});
    auto& field = fieldNode.addComponent<InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& s) { ended.push_back(s); });
    std::vector<bool> textInput;
    // Called when editing starts and when it ends.
    events.onTextInputActive = [&](bool on) { textInput.push_back(on); };
    std::vector<Key> keys;
    events.onKey.add([&](Key k) { keys.push_back(k); });

    click({100, 50});
    EXPECT_TRUE(field.focused());
    events.textInput("礼包码");
    // Removes the whole last character, which is three bytes in UTF-8.
    events.key(Key::Backspace);
    EXPECT_EQ(field.text(), "礼包");
    events.pointerDown({700, 700});  // a press elsewhere ends editing
    events.pointerUp({700, 700});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"礼包"}));
    // With no field in focus the key goes to onKey. The Backspace above was used up by the field
    // and is not in the list.
    events.key(Key::Escape);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));

    // Focusing again keeps the text, so the X is added after what is there.
    events.focus(&fieldNode);  // as a script types
    events.textInput("X");
    // Enter ends editing just as a press elsewhere does, and reports the text through onEndEdit.
    events.key(Key::Enter);
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended.back(), "礼包X");
}

TEST_F(InputTest, HandlerMayDestroyItsOwnPanel) {
    Node& panel = box(canvas, "panel", {0, 0, 500, 500});
    Node& close = box(panel, "close", {0, 0, 100, 100});
    auto& button = close.addComponent<Button>();
    // The handler destroys the parent of the button whose click is still being delivered. The
    // panel leaves the tree at once, but its memory has to last until the step, as the button's
    // own code is still running.
    button.onClick.add([&] { panel.destroy(); });
    click({50, 50});
    EXPECT_EQ(canvas.childCount(), 0u);
    scene.step(1.f / 60);  // frees the panel
    // The nodes pressed before are freed by now, so the event system must have let go of them. The
    // second click and the move find nothing at that place.
    click({50, 50});
    events.pointerMove({60, 60});
    EXPECT_EQ(events.hovered(), nullptr);
}

}  // namespace
}  // namespace engine
