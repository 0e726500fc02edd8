/*
 * Builds small node trees by hand, adds widgets to them and calls their click, pointer, key and
 * layout methods directly, with no real input behind them. Results are read from what the widgets
 * change in the tree: image tints, enabled marks, world rectangles, texts and the calls their
 * listeners receive. Most expected positions are plain sums of the sizes set at the top of a test,
 * so changing one of those means working out the numbers again. The last test loads a dialog from
 * the resource folder to check that a template can connect the same widgets.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// Puts both anchors and the pivot at the parent's origin, so r reads directly as an offset from
// that corner and a size. The parent keeps the child; callers only get a reference.
Node& box(Node& parent, const char* name, RectF r) {
    Node& n = parent.createChild(name);
    n.setAnchors({0, 0}, {0, 0});
    n.setPivot({0, 0});
    n.setPosition({r.x, r.y});
    n.setSize({r.w, r.h});
    return n;
}

TEST(ButtonTest, ClicksOnlyWhenInteractableAndShowsThePress) {
    Scene scene;
    Node& panel = scene.createRoot("panel");
    auto& group = panel.addComponent<CanvasGroup>();
    Node& node = panel.createChild("button");
    auto& image = node.addComponent<Image>();
    auto& button = node.addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    // A second listener on the same event: one click must reach both, which takes the count from 0
    // to 2.
    button.onClick.add([&] { ++clicks; });

    button.click();
    EXPECT_EQ(clicks, 2);
    button.onClick.removeAll();
    button.onClick.add([&] { ++clicks; });
    button.click();
    EXPECT_EQ(clicks, 3);

    button.onPointerDown({});
    EXPECT_EQ(image.stateTint(), button.pressedColor);
    button.onPointerExit({});  // held, but moved off: no longer looks pressed
    EXPECT_EQ(image.stateTint(), Color::white());
    // The press is still held, so coming back over the button shows it pressed again without a new
    // onPointerDown().
    button.onPointerEnter({});
    EXPECT_EQ(image.stateTint(), button.pressedColor);
    button.onPointerUp({});
    EXPECT_EQ(image.stateTint(), Color::white());

    group.setInteractable(false);  // a paused panel under an overlay
    button.click();
    EXPECT_EQ(clicks, 3);
    // The click above was refused without any update, but the tint is read only after one, because
    // the look follows a change of the group during the update.
    scene.update(0);
    EXPECT_EQ(image.stateTint(), button.disabledColor);
    group.setInteractable(true);
    // The group is open again and the button's own switch is off: either of the two is enough to
    // block a click.
    button.setInteractable(false);
    button.click();
    EXPECT_EQ(clicks, 3);
}

// A button redraws its look only when a group above may have changed: each
// way of changing one must reach it.
TEST(ButtonTest, TheLookFollowsEveryChangeOfTheGroupsAbove) {
    Scene scene;
    Node& panel = scene.createRoot("panel");
    Node& locked = scene.createRoot("locked");
    auto& lockedGroup = locked.addComponent<CanvasGroup>();
    lockedGroup.setInteractable(false);
    Node& node = panel.createChild("button");
    auto& image = node.addComponent<Image>();
    auto& button = node.addComponent<Button>();
    scene.update(0);
    EXPECT_EQ(image.stateTint(), Color::white());
    node.setParent(&locked);
    scene.update(0);
    EXPECT_EQ(image.stateTint(), button.disabledColor);
    // A disabled group no longer counts, although it is still set to not interactable.
    lockedGroup.setEnabled(false);
    scene.update(0);
    EXPECT_EQ(image.stateTint(), Color::white());
    // A group on the button's own node counts like one above it. The disabled tint must come from
    // this one, since lockedGroup is switched off by now.
    auto& own = node.addComponent<CanvasGroup>();
    own.setInteractable(false);
    scene.update(0);
    EXPECT_EQ(image.stateTint(), button.disabledColor);
}

TEST(ToggleTest, GroupKeepsOneOn) {
    Node root("tabs");
    auto& group = root.addComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Node& n = root.createChild("tab" + std::to_string(i));
        Node& mark = n.createChild("mark");
        auto& markImage = mark.addComponent<Image>();
        (void)markImage;
        auto& t = n.addComponent<Toggle>();
        // The toggle shows its state by enabling or disabling the Image on this node, as the
        // checks on "mark" below rely on.
        t.setGraphic(&mark);
        t.setGroup(&group);
        // The index is captured by value because the listener is called after its turn of the loop
        // has ended.
        t.onValueChanged.add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->setIsOn(true);
    toggles[2]->setIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));  // others go off before the new one reports
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(root.find("tab0/mark")->getComponent<Image>()->enabled());
    EXPECT_TRUE(root.find("tab2/mark")->getComponent<Image>()->enabled());

    log.clear();
    toggles[2]->click();  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // Until here the group refused to let its last toggle go off by a click; from now on all of
    // them may be off.
    group.setAllowSwitchOff(true);
    toggles[2]->click();
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_FALSE(group.anyTogglesOn());
    toggles[1]->setIsOnWithoutNotify(true);
    // Only the allowed click left an entry. The refused click and the silent set on toggle 1
    // reported nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"2-"}));
}

TEST(SliderTest, ClampsRoundsAndMovesItsFill) {
    Node root("root");
    root.setAnchors({0, 0}, {0, 0});
    root.setPivot({0, 0});
    root.setSize({1000, 100});
    Node& area = box(root, "Fill Area", {100, 0, 400, 40});
    Node& fill = area.createChild("Fill");
    // Zero insets tie the fill to the area's edges, so its full width is the area's 400.
    fill.setInsets(0, 0, 0, 0);
    auto& slider = root.addComponent<Slider>();
    slider.setFill(&fill);
    std::vector<float> seen;
    slider.onValueChanged.add([&](float v) { seen.push_back(v); });

    slider.setValue(0.25f);
    slider.setValue(0.25f);  // no change, no call
    slider.setValue(7);      // clamped
    // Three calls give two entries: the repeated 0.25 is dropped, and 7 is cut to the upper end,
    // 1, before it is reported.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
    slider.setValue(0.5f);
    // Half of the fill area's 400.
    EXPECT_FLOAT_EQ(fill.worldRect().w, 200);

    PointerEvent e;
    // The area begins at x = 100 and is 400 wide, so (400 - 100) / 400 = 0.75. The press is
    // measured along the fill area, not along the slider's own node of 1000.
    e.position = {400, 10};  // three quarters along the fill area
    slider.onPointerDown(e);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    slider.setRange(0, 10);
    slider.setWholeNumbers(true);
    // Rounds to the nearest whole number; cutting off the fraction would give 3.
    slider.setValue(3.6f);
    EXPECT_EQ(slider.value(), 4);
}

TEST(InputFieldTest, TypesWholeCharactersUpToTheLimit) {
    Node root("field");
    Node& textNode = root.createChild("Text");
    auto& shown = textNode.addComponent<Text>();
    Node& placeholder = root.createChild("Placeholder");
    auto& field = root.addComponent<InputField>();
    field.setTextComponent(&textNode);
    field.setPlaceholder(&placeholder);
    // Counts characters, not bytes: the two Chinese characters typed below take six bytes in UTF-8
    // but only two of the four places.
    field.setCharacterLimit(4);
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(placeholder.activeSelf());

    field.textInput("ignored");  // not focused
    EXPECT_EQ(field.text(), "");
    field.focusGained();
    field.textInput("兑换");
    // Two places are left, so "<b" is taken and the rest is dropped, rather than the whole input
    // being refused.
    field.textInput("<b>xyz");
    EXPECT_EQ(field.text(), "兑换<b");  // four characters
    EXPECT_FALSE(shown.richText());     // typed tags show as typed
    EXPECT_FALSE(field.keyInput(Key::Backspace));
    EXPECT_FALSE(field.keyInput(Key::Backspace));
    EXPECT_EQ(field.text(), "兑换");
    // One Backspace removes a whole three-byte character, never part of it.
    EXPECT_FALSE(field.keyInput(Key::Backspace));
    EXPECT_EQ(field.text(), "兑");
    // Enter returns true where Backspace returned false. The test then calls focusLost() itself,
    // and the two steps together report the text only once.
    EXPECT_TRUE(field.keyInput(Key::Enter));
    field.focusLost();
    EXPECT_EQ(ended, (std::vector<std::string>{"兑"}));
    EXPECT_EQ(shown.text(), "兑");
    EXPECT_FALSE(placeholder.activeSelf());
    field.setText("");
    EXPECT_TRUE(placeholder.activeSelf());
}

TEST(ScrollRectTest, NormalizedPositionsMoveTheContent) {
    Node root("root");
    root.setAnchors({0, 0}, {0, 0});
    root.setPivot({0, 0});
    root.setSize({1080, 1920});
    Node& view = box(root, "Viewport", {100, 100, 400, 400});
    // Content of 1200 in a view of 400 leaves 800 to travel. Position 0 puts the content's y at
    // 100, position 1 at 100 - 800 = -700, and 0.5 at -300.
    Node& content = box(view, "Content", {0, 0, 400, 1200});
    auto& scroll = root.addComponent<ScrollRect>();
    scroll.setViewport(&view);
    scroll.setContent(&content);
    // Nothing here added a mask, so it comes from connecting the viewport to the ScrollRect.
    EXPECT_TRUE(view.getComponent<RectMask>());

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    scroll.setVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content.worldRect().y, 100 - 800);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    scroll.setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.worldRect().y, 100 - 400);
    scroll.setVerticalNormalizedPosition(3);  // clamped
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    PointerEvent e;
    e.scrollDelta = {0, 1};  // a notch up shows what is above
    // The content stands at its far end, y = -700, so scrolling up moves it back by one step of
    // scrollSensitivity.
    scroll.onScroll(e);
    EXPECT_FLOAT_EQ(content.worldRect().y, 100 - 800 + scroll.scrollSensitivity);

    // A strip that slides its text past the end.
    scroll.movement = ScrollRect::Movement::Unrestricted;
    // The travel across is now 600 - 400 = 200, so position 1.75 means 350 and an x of 100 - 350 =
    // -250. Under the earlier movement mode the vertical position was cut to 1; here the value
    // past the end is kept.
    content.setSize({600, 400});
    scroll.setHorizontalNormalizedPosition(1.75f);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.75f);
    EXPECT_FLOAT_EQ(content.worldRect().x, 100 - 1.75f * 200);
}

TEST(LayoutTest, VerticalListSkipsInactiveChildrenAndFitsItsContent) {
    Node root("root");
    root.setAnchors({0, 0}, {0, 0});
    root.setPivot({0, 0});
    root.setSize({500, 100});
    auto& list = root.addComponent<VerticalLayoutGroup>();
    list.padding = {10, 20, 10, 5};
    list.spacing = 8;
    list.controlChildWidth = true;
    list.fitContent = true;
    for (float h : {50.f, 70.f, 30.f}) root.createChild("row").setSize({10, h});
    // The inactive row of 70 takes up neither its height nor a gap. The third row therefore starts
    // at 20 + 50 + 8 = 78, and the fitted height is 113.
    root.child(1)->setActive(false);

    list.rebuildLayout();
    // The width set on the row, 10, is replaced by what the padding leaves: 500 - 10 - 10 = 480.
    EXPECT_EQ(root.child(0)->worldRect(), (RectF{10, 20, 480, 50}));
    EXPECT_EQ(root.child(2)->worldRect(), (RectF{10, 78, 480, 30}));
    EXPECT_EQ(root.rectSize().y, 20 + 50 + 8 + 30 + 5);
}

TEST(LayoutTest, HorizontalRowAlignsAndGridWraps) {
    Node row("row");
    row.setAnchors({0, 0}, {0, 0});
    row.setPivot({0, 0});
    row.setSize({300, 100});
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = Alignment::MiddleCenter;
    row.createChild("a").setSize({50, 40});
    row.createChild("b").setSize({70, 20});
    // The row needs 50 + 10 + 70 = 130 of 300, so it starts at (300 - 130) / 2 = 85 and the second
    // child at 85 + 50 + 10 = 145. Each child is centred in the height by itself: (100 - 40) / 2 =
    // 30 and (100 - 20) / 2 = 40.
    h.rebuildLayout();
    EXPECT_EQ(row.child(0)->worldRect(), (RectF{85, 30, 50, 40}));
    EXPECT_EQ(row.child(1)->worldRect(), (RectF{145, 40, 70, 20}));

    Node bag("bag");
    bag.setAnchors({0, 0}, {0, 0});
    bag.setPivot({0, 0});
    bag.setSize({330, 10});
    auto& grid = bag.addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 120};
    grid.spacing = {10, 5};
    grid.fitContent = true;
    for (int i = 0; i < 7; ++i) bag.createChild("slot");
    // Three columns take 3 * 100 + 2 * 10 = 320, and a fourth would need 430. Child 4 is in the
    // second row and second column, at x = 110 and y = 125. Child 6 starts the third row at y =
    // 250.
    grid.rebuildLayout();  // three columns fit in 330
    EXPECT_EQ(bag.child(4)->worldRect(), (RectF{110, 125, 100, 120}));
    EXPECT_EQ(bag.child(6)->worldRect(), (RectF{0, 250, 100, 120}));
    EXPECT_EQ(bag.rectSize().y, 3 * 120 + 2 * 5);
}

TEST(WidgetTemplateTest, ExampleDialogConfiguresEveryWidget) {
    // The build must define TORNQ_SOURCE_DIR as a string literal, because it is joined to the path
    // at compile time. The test reads the project's own resources, so renaming a node in that
    // dialog breaks the paths below.
    Resources res(TORNQ_SOURCE_DIR "/resources");
    auto dialog = res.instantiate("Prefabs/Examples/SettingsDialog");
    ASSERT_TRUE(dialog);
    Node& frame = *dialog->find("Frame");
    auto* slider = frame.find("音量条")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(slider->fill(), frame.find("音量条/Fill Area/Fill"));

    auto* sound = frame.find("选项/声音")->getComponent<Toggle>();
    auto* effects = frame.find("选项/音效")->getComponent<Toggle>();
    EXPECT_EQ(sound->group(), frame.find("选项")->getComponent<ToggleGroup>());
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(frame.find("选项/音效/勾选")->getComponent<Image>()->enabled());
    // Shows that the group named in the template really works: switching this toggle on turns the
    // other one off.
    effects->click();
    EXPECT_FALSE(sound->isOn());

    auto* scroll = frame.find("Scroll View")->getComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), frame.find("Scroll View/Viewport/Content"));
    EXPECT_TRUE(frame.find("Scroll View/Viewport")->getComponent<RectMask>());
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(frame.find("输入框/Placeholder")->activeSelf());
    EXPECT_TRUE(frame.find("关闭")->getComponent<Button>()->isInteractable());
}

}  // namespace
}  // namespace engine
