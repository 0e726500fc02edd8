/*
 * Builds a fixed page of nodes by a few helpers: box makes and counts a node, image and text put a
 * component on it, and labelButton joins them into a captioned button. build then lays out the top
 * bar, tabs, slot grid, paging and bottom bar in that order. Three sprites painted in memory as
 * the BagPage is made are shared by the pictures that have one. The nodes count only grows, so a
 * second build on the same object adds to it.
 */
#pragma once
// An item-bag page as the game draws it: a framed panel with the top bar, five
// tabs, 36 slots (frame, icon, level, count, grade strip, worn mark, lock),
// paging and buttons. About 300 nodes, built in code so the benchmark needs
// no generated art.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/resources/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace bench {

using namespace engine;

// A rounded frame or a round icon with soft edges, like the generated art.
inline std::shared_ptr<Sprite> makeSprite(const char* name, int size, uint32_t rgb, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the half: at size 48, x = 0 gives dx =
            // -23.5.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // How far the pixel lies inside the outline, cut to 0..1 for the alpha. For the round
            // icon of size 96, x = 0 on row 48 is about 47.503 from the centre, so edge is about
            // 0.497 and alpha 126. On the square shape the outermost centre is 0.5 from the side,
            // doubled to 1, which gives 255.
            float edge = round ? r - std::sqrt(dx * dx + dy * dy)
                               : std::min(std::min(x + 0.5f, size - x - 0.5f), std::min(y + 0.5f, size - y - 0.5f)) * 2;
            uint32_t a = uint32_t(std::clamp(edge, 0.f, 1.f) * 255);
            // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels,
            // not size. The colour must leave its top byte zero, as the alpha is merged in there
            // by OR.
            px[y * (s->pitch / 4) + x] = a << 24 | rgb;
        }
    }
    return Sprite::fromSurface(name, s);
}

struct BagPage {
    std::shared_ptr<Sprite> frame = makeSprite("frame", 48, 0x6a4a2a, false);
    std::shared_ptr<Sprite> icon = makeSprite("icon", 96, 0xc0a060, true);
    std::shared_ptr<Sprite> button = makeSprite("button", 48, 0x8a5a2a, false);
    int nodes = 0;

    // Anchors and pivot all at zero make r an offset from the parent's own corner plus a size. The
    // count covers nodes made here, so the root canvas is not in it.
    Node& box(Node& parent, const std::string& name, RectF r) {
        Node& n = parent.createChild(name);
        n.setAnchors({0, 0}, {0, 0});
        n.setPivot({0, 0});
        n.setPosition({r.x, r.y});
        n.setSize({r.w, r.h});
        ++nodes;
        return n;
    }
    // The sprite may be null, as for the tab marks and grade strips, which are given a colour
    // alone. A sliced picture keeps 12-pixel borders, leaving the middle 24 of a 48-pixel sprite
    // to stretch.
    Image& image(Node& n, const std::shared_ptr<Sprite>& sprite, Color c = Color::white(), bool sliced = false) {
        auto& img = n.addComponent<Image>();
        img.setSprite(sprite);
        img.setColor(c);
        if (sliced) img.setBorder({12, 12, 12, 12});
        return img;
    }
    Text& text(Node& n, const std::string& s, int size, HAlign align = HAlign::Center) {
        auto& t = n.addComponent<Text>();
        t.setText(s);
        t.setFontSize(size);
        t.setAlign(align);
        t.setVerticalAlign(VAlign::Middle);
        // Labels take no pointer hits, so a press on the caption reaches the button beneath it.
        t.setRaycastTarget(false);
        return t;
    }
    Node& labelButton(Node& parent, const std::string& name, RectF r, const std::string& label) {
        Node& b = box(parent, name, r);
        image(b, button, Color::white(), true);
        b.addComponent<Button>();
        // The caption starts at 0, 0 because its rect is relative to the button, not to the
        // button's parent.
        text(box(b, "Text", {0, 0, r.w, r.h}), label, 40);
        return b;
    }

    // One run adds 302 to nodes, 252 of them from the 36 slots with seven nodes each. Changing the
    // layout changes the load being measured.
    void build(Scene& scene) {
        Node& canvas = scene.createRoot("Canvas");
        canvas.setInsets(0, 0, 0, 0);
        Node& panel = box(canvas, "物品背包Panel", {0, 0, 1080, 1920});
        panel.addComponent<Image>().setColor(Color::rgba8(30, 22, 16));

        Node& top = box(panel, "Top", {0, 0, 1080, 140});
        image(top, frame, Color::rgba8(60, 40, 25), true);
        const char* names[] = {"地位", "声望", "徽章", "金币"};
        for (int i = 0; i < 4; ++i) {
            // Items start at 20, 285, 550 and 815, each 250 wide, so the last ends at 1065 within
            // the 1080 bar.
            Node& item = box(top, names[i], {20.f + i * 265, 30, 250, 80});
            image(box(item, "icon", {0, 10, 60, 60}), icon, Color::rgba8(255, 215, 0));
            text(box(item, "Text", {70, 0, 180, 80}), std::to_string(10000 * (i + 1)), 38, HAlign::Left)
                .setColor(Color::rgba8(255, 215, 0));
        }

        Node& middle = box(panel, "Middle", {30, 160, 1020, 1560});
        image(middle, frame, Color::rgba8(70, 50, 32), true);
        text(box(middle, "标题", {0, 10, 1020, 80}), "物品背包", 56).setColor(Color::rgba8(255, 215, 0));
        Node& tabs = box(middle, "顶部按钮", {20, 100, 980, 90});
        auto& group = tabs.addComponent<ToggleGroup>();
        const char* tabNames[] = {"武器", "防具", "饰品", "材料", "全部"};
        for (int i = 0; i < 5; ++i) {
            Node& tab = box(tabs, tabNames[i], {i * 196.f, 0, 186, 90});
            image(tab, button, Color::white(), true);
            Node& mark = box(tab, "选中", {0, 80, 186, 10});
            image(mark, nullptr, Color::rgba8(255, 215, 0));
            auto& toggle = tab.addComponent<Toggle>();
            toggle.setGraphic(&mark);
            toggle.setGroup(&group);
            text(box(tab, "Label", {0, 0, 186, 80}), tabNames[i], 40);
        }
        // Follows the loop, because the group must hold a toggle before its first can be switched
        // on.
        group.toggles()[0]->setIsOn(true);

        Node& grid = box(middle, "物品区", {20, 210, 980, 1000});
        auto& layout = grid.addComponent<GridLayoutGroup>();
        layout.cellSize = {150, 160};
        layout.spacing = {16, 10};
        layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Six columns of 150 with five gaps of 16 fill the grid's width of 980 exactly. The slots
        // are made at 0, 0, as the layout group places them.
        layout.constraintCount = 6;
        for (int i = 0; i < 36; ++i) {
            Node& slot = box(grid, "slot", {0, 0, 150, 160});
            // Red runs through 120, 145, 170, 195 and 220, so neighbouring slots differ in tint.
            image(slot, frame, Color::rgba8(120 + i % 5 * 25, 90, 60), true);
            slot.addComponent<Button>();
            image(box(slot, "icon", {15, 10, 120, 120}), icon);
            text(box(slot, "level", {0, 120, 150, 40}), std::string("+").append(std::to_string(i % 10)), 30);
            text(box(slot, "num", {90, 0, 60, 40}), std::to_string(i * 3 + 1), 26, HAlign::Right);
            image(box(slot, "品级", {10, 150, 130, 6}), nullptr, Color::rgba8(160, 90, 200));
            Node& worn = box(slot, "装备中", {0, 40, 150, 36});
            text(worn, "装备中", 26).setColor(Color::rgba8(120, 220, 120));
            // Slots 1, 5, 9 up to 33 show the mark, nine in all. In the others the node exists but
            // is off, and it still counts in nodes.
            worn.setActive(i % 4 == 1);
            Node& lock = box(slot, "锁定", {0, 0, 40, 40});
            image(lock, icon, Color::rgba8(200, 60, 60));
            // Locks show on slots 0, 7, 14, 21, 28 and 35; slot 21 shows the worn mark as well.
            lock.setActive(i % 7 == 0);
        }
        // The width of 620 is two buttons of 180, the page number's 220 and two gaps of 20.
        Node& paging = box(middle, "翻页", {200, 1230, 620, 100});
        labelButton(paging, "上一页", {0, 0, 180, 100}, "上一页");
        text(box(paging, "页码", {200, 0, 220, 100}), "1/3", 44);
        labelButton(paging, "下一页", {440, 0, 180, 100}, "下一页");
        Node& actions = box(middle, "按钮区", {20, 1360, 980, 110});
        labelButton(actions, "整理", {0, 0, 300, 110}, "整理");
        labelButton(actions, "批量出售", {340, 0, 300, 110}, "批量出售");
        labelButton(actions, "自动出售", {680, 0, 300, 110}, "自动出售");

        Node& down = box(panel, "Down", {0, 1740, 1080, 180});
        labelButton(down, "返回", {390, 30, 300, 120}, "返回");
        // The hint is 30 high and the button above starts at 30, so the two do not overlap. Its
        // colour tag makes the text renderer handle markup too.
        text(box(down, "提示", {20, 0, 1040, 30}), "<color=red>背包已满时新装备将自动出售</color>", 24);
    }
};

}  // namespace bench
