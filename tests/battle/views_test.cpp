// Every node the battle code looks up exists in its view template, with the
// component the code expects there, so a renamed node fails here and not in play.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/enemy_bullet.h"
#include "battle/player.h"
#include "battle/player_bullet.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/image_scroller.h"
#include "tests/support/game_fixture.h"

namespace battle_test {
namespace {

// Node asks only that the path leads somewhere; the other three name a component that has to sit
// on that very node, not on a child.
enum class Has { Node, Text, Image, Button };

// One template and the nodes to look for in it, with paths relative to the template's root. Both
// strings are literals, so the raw pointers stay valid for the whole run.
struct View {
    const char* path;
    std::vector<std::pair<const char*, Has>> nodes;
};

// Has::Node has no case of its own and ends in the default, which accepts the node because the
// caller has already found it. A new enumerator needs a case here, or the default would accept it
// unchecked.
bool Holds(engine::Node& n, Has what) {
    switch (what) {
        case Has::Text:
            return n.getComponent<engine::Text>() != nullptr;
        case Has::Image:
            return n.getComponent<engine::Image>() != nullptr;
        case Has::Button:
            return n.getComponent<engine::Button>() != nullptr;
        default:
            return true;
    }
}

TEST(BattleViews, EveryPathTheCodeUsesIsThere) {
    test_support::GameFixture game;
    const View views[] = {
        {"Prefabs/Panel/战斗Panel",
         {{"Middle/敌人区", Has::Node},
          {"Middle/角色区", Has::Node},
          {"Middle/战斗信息/战斗信息区", Has::Node},
          {"Middle/title", Has::Text},
          {"Down/返回", Has::Button},
          {"Down/再次挑战", Has::Button},
          {"Down/前往下一层", Has::Button},
          {"Down/自动出售", Has::Button},
          {"Down/相关说明", Has::Button}}},
        {"Prefabs/prefab/战斗角色Item",
         {{"", Has::Button},
          {"血条/fill", Has::Image},
          {"蓝量/fill", Has::Image},
          {"攻击进度/fill", Has::Image},
          {"技能", Has::Image},
          {"技能/xin", Has::Node}}},
        {"Prefabs/prefab/敌人Item",
         {{"", Has::Button},
          {"icon", Has::Image},
          {"name", Has::Text},
          {"等级", Has::Text},
          {"血条/fill", Has::Image},
          {"攻击进度/fill", Has::Image}}},
        {"Prefabs/prefab/角色子弹item", {{"", Has::Image}, {"hurt", Has::Text}}},
        {"Prefabs/prefab/敌人子弹item", {{"", Has::Image}, {"hurt", Has::Text}}},
        {"Prefabs/Panel/地图Panel",
         {{"Top/地位", Has::Button},
          {"Top/地位/Text", Has::Text},
          {"Top/声望/Text", Has::Text},
          {"Top/徽章/Text", Has::Text},
          {"Top/金币/Text", Has::Text},
          {"Down/返回", Has::Button},
          {"Middle/地图区域", Has::Node},
          {"all", Has::Button},
          {"all/ObjectImage/难度信息", Has::Text},
          {"all/ObjectImage/减", Has::Button},
          {"all/ObjectImage/加", Has::Button},
          {"all/ObjectImage/开始", Has::Button},
          {"tower", Has::Button},
          {"tower/ObjectImage/装备品质加成", Has::Text},
          {"tower/ObjectImage/层数", Has::Text},
          {"tower/ObjectImage/减", Has::Button},
          {"tower/ObjectImage/加", Has::Button},
          {"tower/ObjectImage/减10", Has::Button},
          {"tower/ObjectImage/加10", Has::Button},
          {"tower/ObjectImage/开始", Has::Button},
          {"tower/ObjectImage/关闭", Has::Button}}},
        {"Prefabs/prefab/地图item", {{"", Has::Button}}},
        {"Prefabs/Panel/战斗角色详情Panel",
         {{"Middle", Has::Button},
          {"Middle/总面板/name", Has::Text},
          {"Middle/总面板/品级", Has::Text},
          {"Middle/总面板/角色icon", Has::Image},
          {"Middle/总面板/角色icon/icon", Has::Image},
          {"Middle/总面板/职业", Has::Text},
          {"Middle/总面板/等级", Has::Text},
          {"Middle/总面板/属性区/力量/Text", Has::Text},
          {"Middle/总面板/属性区/智力/Text", Has::Text},
          {"Middle/总面板/属性区/血量/Text", Has::Text},
          {"Middle/总面板/属性区/攻击/Text", Has::Text},
          {"Middle/总面板/属性区/防御/Text", Has::Text},
          {"Middle/总面板/属性区/攻速/Text", Has::Text},
          {"Middle/总面板/特殊属性区/伤害增益/Text", Has::Text},
          {"Middle/总面板/特殊属性区/血量加成/Text", Has::Text},
          {"Middle/总面板/特殊属性区/受到治疗/Text", Has::Text},
          {"Middle/总面板/特殊属性区/治疗增益/Text", Has::Text},
          {"Middle/总面板/特殊属性区/减少受伤/Text", Has::Text},
          {"Middle/总面板/特殊属性区/能量/Text", Has::Text},
          {"Middle/总面板/装备区", Has::Node},
          {"Middle/总面板/技能区", Has::Node},
          {"Middle/佣兵团/level", Has::Text},
          {"Middle/佣兵团/收益", Has::Text}}},
        {"Prefabs/prefab/身上装备item", {{"", Has::Image}, {"锁", Has::Node}}},
        {"Prefabs/Panel/敌人详情Panel",
         {{"Middle", Has::Button},
          {"Middle/总面板/name", Has::Text},
          {"Middle/总面板/品级", Has::Text},
          {"Middle/总面板/敌人icon", Has::Image},
          {"Middle/总面板/敌人icon/icon", Has::Image},
          {"Middle/总面板/等级", Has::Text},
          {"Middle/总面板/属性区/携带金币/Text", Has::Text},
          {"Middle/总面板/属性区/血量/Text", Has::Text},
          {"Middle/总面板/属性区/攻击/Text", Has::Text},
          {"Middle/总面板/属性区/防御/Text", Has::Text},
          {"Middle/总面板/属性区/攻速/Text", Has::Text}}},
    };
    // A missing template or node ends the whole test, while a wrong component is noted and the
    // loop goes on. One run can therefore list several wrong components but only the first missing
    // path.
    for (const View& v : views) {
        // Adds the template's path to the failures of this round. A node path such as "Down/返回"
        // occurs in two panels and would not tell them apart.
        SCOPED_TRACE(v.path);
        // The tree is owned here and freed at the end of the round, so node pointers found in it
        // must not leave the loop body.
        std::unique_ptr<engine::Node> root = game.Engine().resources().instantiate(v.path);
        ASSERT_TRUE(root);
        for (const auto& [path, what] : v.nodes) {
            engine::Node* n = root->find(path);
            // This has to be fatal, because the next line dereferences the pointer.
            ASSERT_TRUE(n) << path;
            EXPECT_TRUE(Holds(*n, what)) << path;
        }
    }
}

// Checks what the path table does not: the number and order of children, tags, positions and the
// battle components. Many children are reached by index, so reordering nodes in a template can
// break this test even when every name stays the same.
TEST(BattleViews, TheFieldHasItsPlacesAndTheFightersTheirPartsAndBodies) {
    test_support::GameFixture game;
    // The engine behind this reference lives in game, which is declared first and so destroyed
    // last, after the trees made below.
    auto& res = game.Engine().resources();
    auto panel = res.instantiate("Prefabs/Panel/战斗Panel");
    EXPECT_TRUE(panel->getComponent<engine::CanvasGroup>());
    // Twenty places make four rows of five: row 3 starts at child 3 * 5 = 15 and ends at child 19.
    EXPECT_EQ(panel->find("Middle/敌人区")->childCount(), 20u);
    EXPECT_EQ(panel->find("Middle/角色区")->childCount(), 6u);
    EXPECT_TRUE(panel->find("Middle/战斗信息")->getComponent<NS_UF::ImageScroller>());
    EXPECT_TRUE(panel->find("Middle/战斗信息")->getComponent<engine::ScrollRect>());
    // Row 3 stands nearest the heroes, and the heroes below every enemy.
    engine::Node* places = panel->find("Middle/敌人区");
    // y is the top edge and grows downwards, so a smaller value stands higher on the screen.
    const float heroesTop = panel->find("Middle/角色区")->worldRect().y;
    EXPECT_LT(places->child(0)->worldRect().y, places->child(15)->worldRect().y);
    // The last place has to end above the hero area's top edge, not merely start above it, so the
    // two cannot overlap there.
    EXPECT_LT(places->child(19)->worldRect().bottom(), heroesTop);

    auto hero = res.instantiate("Prefabs/prefab/战斗角色Item");
    EXPECT_EQ(hero->tag(), "role");
    EXPECT_TRUE(hero->getComponent<NsBattle::Player>());
    EXPECT_TRUE(hero->getComponent<engine::Collider>());
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(hero->child(i));
    // Child 0 is the picture and children 1 to 3 are texts; a swapped order fails here although
    // all four children exist.
    EXPECT_TRUE(hero->child(0)->getComponent<engine::Image>());
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(hero->child(i)->getComponent<engine::Text>());

    auto enemy = res.instantiate("Prefabs/prefab/敌人Item");
    EXPECT_EQ(enemy->tag(), "enemy");
    EXPECT_TRUE(enemy->getComponent<NsBattle::Enemy>());
    EXPECT_TRUE(enemy->getComponent<engine::Collider>());
    auto shot = res.instantiate("Prefabs/prefab/角色子弹item");
    EXPECT_TRUE(shot->getComponent<NsBattle::PlayerBullet>());
    EXPECT_TRUE(shot->getComponent<engine::Collider>()->moving);
    EXPECT_FALSE(shot->getComponent<engine::Image>()->raycastTarget());  // bullets never catch the pointer
    auto enemyShot = res.instantiate("Prefabs/prefab/敌人子弹item");
    EXPECT_TRUE(enemyShot->getComponent<NsBattle::EnemyBullet>());

    auto entry = res.instantiate("Prefabs/prefab/地图item");
    EXPECT_TRUE(entry->child(0)->getComponent<engine::Image>());
    EXPECT_TRUE(entry->child(1)->getComponent<engine::Text>());
    auto map = res.instantiate("Prefabs/Panel/地图Panel");
    // The two boxes share one layout: their first child is a frame whose first two children are
    // texts. The box name in the message tells which one failed.
    for (const char* box : {"all", "tower"}) {
        engine::Node* frame = map->find(box)->child(0);
        EXPECT_TRUE(frame->child(0)->getComponent<engine::Text>()) << box;
        EXPECT_TRUE(frame->child(1)->getComponent<engine::Text>()) << box;
    }
    auto item = res.instantiate("Prefabs/prefab/身上装备item");
    EXPECT_TRUE(item->child(0)->getComponent<engine::Image>());
    // The texts follow the picture at index 0, the same order as in the hero's template.
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(item->child(i)->getComponent<engine::Text>());
}

}  // namespace
}  // namespace battle_test
