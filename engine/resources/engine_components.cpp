// The template names and properties of the engine's components.
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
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

// readImage and readText call this first for the properties they share. Each local starts from the
// component's current value and its setter runs only when read returns true, so a property the
// template leaves out keeps the component's own default. The other readers follow the same
// pattern.
void readGraphic(Graphic& g, PropReader& p) {
    Color c = g.color();
    if (p.read("color", c)) g.setColor(c);
    bool raycast = g.raycastTarget();
    if (p.read("raycastTarget", raycast)) g.setRaycastTarget(raycast);
}

void readImage(Image& img, PropReader& p) {
    readGraphic(img, p);
    std::shared_ptr<Sprite> sprite;
    if (p.readSprite("sprite", sprite)) img.setSprite(sprite);
    std::array<float, 4> b{};
    if (p.read("border", b)) img.setBorder({b[0], b[1], b[2], b[3]});
    // f serves two reads in turn. A borderScale of 2 is still in f when fillAmount is looked up,
    // but it goes no further because setFillAmount waits for its own read to return true.
    float f = 1;
    if (p.read("borderScale", f)) img.setBorderScale(f);
    if (p.read("fillAmount", f)) img.setFillAmount(f);
    bool keep = false;
    if (p.read("preserveAspect", keep)) img.setPreserveAspect(keep);
}

void readText(Text& t, PropReader& p) {
    readGraphic(t, p);
    std::string s;
    if (p.read("text", s)) t.setText(s);
    int size = 0;
    if (p.read("fontSize", size)) {
        // Checked only when the template gives a size: 1 and 1000 pass, 0 and 1001 are reported.
        if (size <= 0 || size > 1000) p.fail("fontSize", "expected a size from 1 to 1000");
        t.setFontSize(size);
    }
    HAlign h = t.align();
    if (p.readEnum<HAlign>("align", h, {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}))
        t.setAlign(h);
    VAlign v = t.verticalAlign();
    if (p.readEnum<VAlign>("valign", v, {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}}))
        t.setVerticalAlign(v);
    bool on = true;
    if (p.read("wrap", on)) t.setWrap(on);
    if (p.read("richText", on)) t.setRichText(on);
    float spacing = 1;
    if (p.read("lineSpacing", spacing)) t.setLineSpacing(spacing);
    // setOutline takes width and colour together, so both start from the current values and a
    // template may give just one. With outlineWidth 3 and no outline, the text keeps its colour
    // and gets the new width.
    float outline = t.outlineWidth();
    Color outlineColour = t.outlineColor();
    // Read into a variable of its own because || stops at the first true: with the call on its
    // right side, a template giving both properties would never have its width read.
    const bool width = p.read("outlineWidth", outline);
    if (p.read("outline", outlineColour) || width) t.setOutline(outline, outlineColour);
}

void readButton(Button& b, PropReader& p) {
    bool on = true;
    if (p.read("interactable", on)) b.setInteractable(on);
    // The two colours are plain fields, so read writes straight into them and the result needs no
    // test.
    p.read("pressedColor", b.pressedColor);
    p.read("disabledColor", b.disabledColor);
    // The callback holds b by reference, so the button must still exist when the reader calls it
    // with the node. The same goes for the node references in the readers below.
    p.readNodeRef("target", [&b](Node& n) { b.setTarget(&n); });
}

void readToggle(Toggle& t, PropReader& p) {
    bool on = false;
    if (p.read("isOn", on)) t.setIsOnWithoutNotify(on);
    if (p.read("interactable", on)) t.setInteractable(on);
    p.readNodeRef("graphic", [&t](Node& n) { t.setGraphic(&n); });
    // The named node must already carry its ToggleGroup when this callback runs, otherwise the
    // load stops with an Error naming the node.
    p.readNodeRef("group", [&t](Node& n) {
        auto* g = n.getComponent<ToggleGroup>();
        if (!g) throw Error("node '" + n.name() + "' has no ToggleGroup");
        t.setGroup(g);
    });
}

// Order matters here: range first, then whole numbers, then the value, so the value arrives when
// the slider already has the limits and rounding mode of the template.
void readSlider(Slider& s, PropReader& p) {
    float lo = s.minValue(), hi = s.maxValue(), v = s.value();
    p.read("min", lo);
    p.read("max", hi);
    // Compares the final pair, whichever of them the template gave: a min of 5 on a slider whose
    // current max is 1 is reported under "max". Equal ends are accepted.
    if (hi < lo) p.fail("max", "max is below min");
    s.setRange(lo, hi);
    bool on = false;
    if (p.read("wholeNumbers", on)) s.setWholeNumbers(on);
    if (p.read("value", v)) s.setValueWithoutNotify(v);
    if (p.read("interactable", on)) s.setInteractable(on);
    p.readNodeRef("fill", [&s](Node& n) { s.setFill(&n); });
    p.readNodeRef("handle", [&s](Node& n) { s.setHandle(&n); });
}

// The character limit is set before the text, so the start text meets the limit of the template
// and not the earlier one.
void readInputField(InputField& f, PropReader& p) {
    int limit = 0;
    if (p.read("characterLimit", limit)) f.setCharacterLimit(limit);
    std::string text;
    if (p.read("text", text)) f.setTextWithoutNotify(text);
    bool on = true;
    if (p.read("interactable", on)) f.setInteractable(on);
    p.readNodeRef("textComponent", [&f](Node& n) { f.setTextComponent(&n); });
    p.readNodeRef("placeholder", [&f](Node& n) { f.setPlaceholder(&n); });
}

void readScrollRect(ScrollRect& s, PropReader& p) {
    p.read("horizontal", s.horizontal);
    p.read("vertical", s.vertical);
    p.readEnum<ScrollRect::Movement>(
        "movement", s.movement,
        {{"clamped", ScrollRect::Movement::Clamped}, {"unrestricted", ScrollRect::Movement::Unrestricted}});
    p.read("scrollSensitivity", s.scrollSensitivity);
    p.readNodeRef("content", [&s](Node& n) { s.setContent(&n); });
    p.readNodeRef("viewport", [&s](Node& n) { s.setViewport(&n); });
}

void readCanvasGroup(CanvasGroup& g, PropReader& p) {
    float a = 1;
    if (p.read("alpha", a)) g.setAlpha(a);
    bool on = true;
    if (p.read("interactable", on)) g.setInteractable(on);
    if (p.read("blocksRaycasts", on)) g.setBlocksRaycasts(on);
}

// The part common to linear and grid groups; readLinear and readGrid call it before reading their
// own properties. Padding is applied as a whole: four numbers, in the order of the fields of
// g.padding.
void readLayout(LayoutGroup& g, PropReader& p) {
    std::array<float, 4> pad{};
    if (p.read("padding", pad)) g.padding = {pad[0], pad[1], pad[2], pad[3]};
    p.read("fitContent", g.fitContent);
    p.readEnum<Alignment>("childAlignment", g.childAlignment,
                          {{"upperLeft", Alignment::UpperLeft},
                           {"upperCenter", Alignment::UpperCenter},
                           {"upperRight", Alignment::UpperRight},
                           {"middleLeft", Alignment::MiddleLeft},
                           {"middleCenter", Alignment::MiddleCenter},
                           {"middleRight", Alignment::MiddleRight},
                           {"lowerLeft", Alignment::LowerLeft},
                           {"lowerCenter", Alignment::LowerCenter},
                           {"lowerRight", Alignment::LowerRight}});
}

void readLinear(LinearLayoutGroup& g, PropReader& p) {
    readLayout(g, p);
    p.read("spacing", g.spacing);
    p.read("controlChildWidth", g.controlChildWidth);
    p.read("controlChildHeight", g.controlChildHeight);
}

void readGrid(GridLayoutGroup& g, PropReader& p) {
    readLayout(g, p);
    p.read("cellSize", g.cellSize);
    p.read("spacing", g.spacing);
    p.readEnum<GridLayoutGroup::Constraint>("constraint", g.constraint,
                                            {{"flexible", GridLayoutGroup::Constraint::Flexible},
                                             {"fixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                             {"fixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    // read has already stored the count in the group when the test runs, so a rejected 0 is in the
    // field by the time fail is called. The test applies to a "flexible" grid too, but not when
    // the property is left out.
    if (p.read("constraintCount", g.constraintCount) && g.constraintCount < 1)
        p.fail("constraintCount", "expected a count of at least 1");
}

void readAudioSource(AudioSource& a, PropReader& p) {
    std::shared_ptr<AudioClip> clip;
    if (p.readClip("clip", clip)) a.setClip(clip);
    float v = 1;
    if (p.read("volume", v)) a.setVolume(v);
    p.read("loop", a.loop);
    p.read("playOnEnable", a.playOnEnable);
}

void readCollider(Collider& c, PropReader& p) {
    p.read("size", c.size);
    p.read("offset", c.offset);
    p.read("moving", c.moving);
    // Both bit sets are read as signed ints and converted to unsigned with the same bit pattern:
    // -1 gives all 32 bits, and 5 gives bits 0 and 2. Setting the top bit therefore takes a
    // negative number in the template.
    int bits = 0;
    if (p.read("layer", bits)) c.layer = uint32_t(bits);
    if (p.read("mask", bits)) c.mask = uint32_t(bits);
}

}  // namespace

// Ties each name a template may use to a component type and the function that reads its
// properties. The strings are part of the template format, so renaming one breaks the templates
// that use it. Shared bases such as LinearLayoutGroup are not registered and cannot be named in a
// template.
void registerEngineComponents(ComponentRegistry& r) {
    r.add<Image>("Image", readImage);
    r.add<Text>("Text", readText);
    r.add<Button>("Button", readButton);
    r.add<Toggle>("Toggle", readToggle);
    r.add<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, PropReader& p) {
        bool on = false;
        if (p.read("allowSwitchOff", on)) g.setAllowSwitchOff(on);
    });
    r.add<Slider>("Slider", readSlider);
    r.add<InputField>("InputField", readInputField);
    r.add<ScrollRect>("ScrollRect", readScrollRect);
    // Registered without a reader, as it takes no properties from a template.
    r.add<RectMask>("RectMask");
    r.add<CanvasGroup>("CanvasGroup", readCanvasGroup);
    // The vertical and horizontal groups differ in type only; each lambda takes the concrete type
    // and hands it to readLinear as its base.
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, PropReader& p) { readLinear(g, p); });
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                 [](HorizontalLayoutGroup& g, PropReader& p) { readLinear(g, p); });
    r.add<GridLayoutGroup>("GridLayoutGroup", readGrid);
    r.add<AudioSource>("AudioSource", readAudioSource);
    r.add<Collider>("Collider", readCollider);
}

}  // namespace engine
