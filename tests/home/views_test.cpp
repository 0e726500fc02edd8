// Every node the home screens, the settings and the rewarded-video overlay
// look up exists in their views with the control it must carry, so that a
// renamed node fails here and not in a player's hands.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/conceal_panel.h"
#include "home/main_panel.h"
#include "home/setting_panel.h"
#include "home/start_panel.h"
#include "services/local_ad_provider.h"
#include "tests/support/game_fixture.h"

namespace {

// Builds each view of the table from its resource path and checks that the paths listed for it
// lead to nodes carrying the component their Kind names. The View table is the data, Has turns a
// Kind into a component lookup, and the test walks the table, looking the paths up from a fresh
// root for each view. A view flagged as a panel must also have a CanvasGroup on its root. The
// paths are plain strings, so an entry has to change together with the node it names.
enum class Kind { Node, Button, Text, Toggle, Slider, Input, Image };

// Takes a reference, so the caller must have ruled out a missing node first; that is why
// Kind::Node can answer true without looking at anything.
bool Has(engine::Node& n, Kind k) {
    switch (k) {
        case Kind::Node:
            return true;
        case Kind::Button:
            return n.getComponent<engine::Button>() != nullptr;
        case Kind::Text:
            return n.getComponent<engine::Text>() != nullptr;
        case Kind::Toggle:
            return n.getComponent<engine::Toggle>() != nullptr;
        case Kind::Slider:
            return n.getComponent<engine::Slider>() != nullptr;
        case Kind::Input:
            return n.getComponent<engine::InputField>() != nullptr;
        case Kind::Image:
            return n.getComponent<engine::Image>() != nullptr;
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler that warns
    // about unhandled enumerators can point here when a Kind is added.
    return false;
}

struct View {
    std::string path;
    bool panel;  // a panel's view: its root carries an input-blocking group
    // Paths are relative to the view's root, which is where find starts.
    std::vector<std::pair<std::string, Kind>> nodes;
};

TEST(HomeViews, EveryPathTheCodeUsesExists) {
    test_support::GameFixture game;
    const std::vector<std::pair<std::string, Kind>> topPanel = {
        {"Top/地位", Kind::Button},    {"Top/地位/Text", Kind::Text}, {"Top/声望/Text", Kind::Text},
        {"Top/徽章/Text", Kind::Text}, {"Top/金币/Text", Kind::Text}, {"Down/返回", Kind::Button}};
    std::vector<View> views = {
        {NS_Main::MainPanel::path,
         true,
         {{"Middle/酒馆", Kind::Button},
          {"Middle/佣兵团", Kind::Button},
          {"Middle/成就栏", Kind::Button},
          {"Middle/铁匠铺", Kind::Button},
          {"Middle/交易市场", Kind::Button},
          {"Middle/挂机池", Kind::Button},
          {"Middle/出征", Kind::Button},
          {"Middle/广告", Kind::Button},
          {"Middle/广告/提示", Kind::Text},
          {"Middle/广告/次数显示", Kind::Text},
          {"Down/角色", Kind::Button},
          {"Down/背包", Kind::Button},
          {"Down/技能", Kind::Button},
          {"Down/宝石", Kind::Button}}},
        {NS_Main::SettingPanel::path,
         true,
         {{"ObjectImage/关闭", Kind::Button},
          {"ObjectImage/音量条", Kind::Slider},
          {"ObjectImage/声音/勾选", Kind::Toggle},
          {"ObjectImage/音效/勾选", Kind::Toggle},
          {"ObjectImage/常亮/勾选", Kind::Toggle},
          {"ObjectImage/兑换码/输入框", Kind::Input},
          {"ObjectImage/兑换码/确定", Kind::Button}}},
        {NS_Main::StartPanel::path,
         true,
         {{"游戏设置", Kind::Button},
          {"退出游戏", Kind::Button},
          {"开始游戏", Kind::Button},
          {"一键加群", Kind::Button},
          {"隐私相关/隐私内容获取", Kind::Button},
          {"隐私相关/隐私勾选Toggle", Kind::Toggle},
          {"Q", Kind::Node}}},
        {NS_Main::ConcealPanel::path, true, {{"ObjectImage/继续", Kind::Button}}},
        {NsHome::LocalAdSdk::OverlayPath,
         false,
         {{"ObjectImage/关闭", Kind::Button},
          {"ObjectImage/关闭/Text", Kind::Text},
          {"ObjectImage/倒计时", Kind::Text},
          {"ObjectImage/提醒", Kind::Text},
          {"ObjectImage/进度/填充", Kind::Image}}},
    };
    // Relies on the main panel being the first entry of the table; if the table is reordered,
    // these nodes are looked for in another view.
    views[0].nodes.insert(views[0].nodes.end(), topPanel.begin(), topPanel.end());
    for (const View& v : views) {
        SCOPED_TRACE(v.path);
        std::unique_ptr<engine::Node> root = game.Engine().resources().instantiate(v.path);
        // Ends the whole test, because root is dereferenced below; views later in the table then
        // go unchecked.
        ASSERT_NE(root, nullptr);
        if (v.panel) {
            EXPECT_NE(root->getComponent<engine::CanvasGroup>(), nullptr);
        }
        for (const auto& [path, kind] : v.nodes) {
            engine::Node* n = root->find(path);
            // The null test comes first because Has dereferences the node. A missing node and a
            // wrong component fail alike, with the path printed, and the loop goes on to the
            // remaining nodes.
            EXPECT_TRUE(n && Has(*n, kind)) << path;
        }
    }
}

}  // namespace
