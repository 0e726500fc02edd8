// Every node and control that the hero panels reach in their view templates,
// so that a renamed or reordered node fails here.
#include <gtest/gtest.h>

#include "config/read_config.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/hero_views.h"
#include "frame/up_level_long_click.h"
#include "heroes/card_script.h"
#include "heroes/choice_occ_panel.h"
#include "heroes/pub_panel.h"
#include "heroes/role_bag_panel.h"
#include "heroes/role_detail_panel.h"
#include "heroes/role_equ_det_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// Uses EXPECT because an ASSERT can only return from a void function; callers must therefore test
// the result before using it. The returned pointer owns the whole view, so nodes found in it are
// valid only while it is kept.
std::unique_ptr<engine::Node> Make(GameFixture& game, const std::string& path) {
    auto view = game.Engine().resources().instantiate(path);
    EXPECT_NE(view, nullptr) << path;
    return view;
}

// Takes a pointer so that the result of find can be passed in directly, null included. The ASSERT
// leaves just this helper, so the caller goes on and one run reports several missing controls.
template <class T>
void ExpectControl(const engine::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what << ": no node";
    EXPECT_NE(node->getComponent<T>(), nullptr) << what;
}

// The frame that the pub, the role bag and the slot screen have in common: the player's four
// figures at the top and the way back at the bottom. A change to these nodes has to be made in all
// three views.
void ExpectTopPanelParts(const engine::Node& view, const std::string& name) {
    ExpectControl<engine::CanvasGroup>(&view, name + " root");
    ExpectControl<engine::Button>(view.find("Top/地位"), name + " Top/地位");
    for (const char* path : {"Top/地位/Text", "Top/声望/Text", "Top/徽章/Text", "Top/金币/Text"})
        ExpectControl<engine::Text>(view.find(path), name + " " + path);
    ExpectControl<engine::Button>(view.find("Down/返回"), name + " Down/返回");
}

TEST(HeroTemplates, ThePubHasItsOfferAreaFourKindsAndTheRoleButton) {
    GameFixture game;
    auto pub = Make(game, NsHeroes::PubPanel::path);
    ASSERT_TRUE(pub);
    ExpectTopPanelParts(*pub, "pub");
    EXPECT_NE(pub->find("Middle/卡片生产区"), nullptr);
    ExpectControl<engine::Button>(pub->find("Down/角色"), "Down/角色");
    const engine::Node* kinds = pub->find("Middle/招募按钮区");
    ASSERT_NE(kinds, nullptr);
    // The number is asserted before the loop, which reaches into the children by index.
    ASSERT_EQ(kinds->childCount(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        // Within a kind, the button is child 0 and the cost is child 1. They are reached by
        // position and not by name, so swapping the two in the view fails here.
        ExpectControl<engine::Button>(kinds->child(k)->child(0), "kind button " + std::to_string(k));
        ExpectControl<engine::Text>(kinds->child(k)->child(1), "kind cost " + std::to_string(k));
    }

    auto offer = Make(game, NsHeroes::PubPanel::itemPath);
    ASSERT_TRUE(offer);
    // An offer's parts hang under its second child and are also found by position: name, icon,
    // recruit button, price.
    const engine::Node* info = offer->child(1);
    ASSERT_NE(info, nullptr);
    ExpectControl<engine::Text>(info->child(0), "offer name");
    ExpectControl<engine::Image>(info->child(1), "offer icon");
    ExpectControl<engine::Button>(info->child(2), "offer recruit button");
    ExpectControl<engine::Text>(info->child(3), "offer price");
}

TEST(HeroTemplates, TheRoleBagHasTaggedSlotsAButtonRowAndDraggableCards) {
    GameFixture game;
    auto bag = Make(game, NsHeroes::RoleBagPanel::path);
    ASSERT_TRUE(bag);
    ExpectTopPanelParts(*bag, "role bag");
    // One area of slots in the view: the path of its parent, how many slots it must have, and the
    // tag each slot must carry.
    struct Area {
        const char* path;
        size_t slots;
        // A reference to the shared constant. The braced list in the loop below lives until the
        // loop ends, so the elements and what they refer to stay valid.
        const std::string& tag;
    };
    for (const Area& area :
         {Area{"Middle/角色上阵区", 6, NsHeroes::kUseSlotTag}, Area{"Middle/角色背包区", 8, NsHeroes::kBagSlotTag}}) {
        const engine::Node* parent = bag->find(area.path);
        ASSERT_NE(parent, nullptr) << area.path;
        ASSERT_EQ(parent->childCount(), area.slots) << area.path;
        for (size_t i = 0; i < area.slots; ++i) {
            const engine::Node* slot = parent->child(i);
            EXPECT_EQ(slot->tag(), area.tag) << area.path << " " << i;
            ASSERT_NE(slot->getComponent<engine::Image>(), nullptr);
            EXPECT_TRUE(slot->getComponent<engine::Image>()->raycastTarget()) << "a drop must find the slot";
        }
    }
    const engine::Node* row = bag->find("Middle/背包按钮");
    ASSERT_NE(row, nullptr);
    // Child 4 is left out because it is not a button: it holds the page text, which is checked
    // next. A node put into the row before it would shift the indexes after it.
    for (size_t i : {0u, 1u, 2u, 3u, 5u}) ExpectControl<engine::Button>(row->child(i), "button " + std::to_string(i));
    ASSERT_NE(row->child(4), nullptr);
    ExpectControl<engine::Text>(row->child(4)->child(0), "page text");

    auto card = Make(game, NsHeroes::RoleBagPanel::cardPath);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tag(), NsHeroes::kCardTag);
    // These four instantiations have the same signature, so their addresses fit into one list and
    // each control is checked on the card's root in turn.
    for (auto check : {&ExpectControl<engine::Image>, &ExpectControl<engine::Button>,
                       &ExpectControl<engine::CanvasGroup>, &ExpectControl<NsHeroes::CardScript>})
        check(card.get(), "card root");
    // The card's children are in a fixed order, with three texts first and the icon as child 3.
    for (size_t i = 0; i < 3; ++i) ExpectControl<engine::Text>(card->child(i), "card text " + std::to_string(i));
    ExpectControl<engine::Image>(card->child(3), "card icon");
    for (size_t i = 0; i < card->childCount(); ++i) {
        const engine::Node* part = card->child(i);
        // A part is either a text or an image. The cast gives both branches of the conditional the
        // common base type, since two unrelated pointer types would not compile. A part that is
        // neither gives null and fails the next check.
        const auto* graphic = part->getComponent<engine::Text>()
                                  ? static_cast<const engine::Graphic*>(part->getComponent<engine::Text>())
                                  : part->getComponent<engine::Image>();
        ASSERT_NE(graphic, nullptr);
        EXPECT_TRUE(graphic->raycastTarget()) << "card part " << i << " must catch a drop";
    }
}

}  // namespace

namespace {

TEST(HeroTemplates, BothPanelsFindEveryControlTheyAskFor) {
    test_support::GameFixture game;
    // The list is static and shared by all panels, so paths left by panels opened earlier are
    // cleared to keep them out of this result.
    NS_UF::BaseUIPanel::MissingPaths().clear();
    game.Push(std::make_shared<NsHeroes::PubPanel>());
    // Opens the role bag through the pub's own button, so the lookups of both panels are recorded
    // in one run.
    ASSERT_TRUE(game.Click("Down/角色"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleBagPanel");
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(NS_UF::BaseUIPanel::MissingPaths().empty()) << NS_UF::BaseUIPanel::MissingPaths().front();
}

}  // namespace

namespace {

using test_support::GameFixture;

// Looks up under + path, so the prefix has to end with a slash. The first missing node ends this
// call, and the paths after it are not reported.
void ExpectNodes(const engine::Node& view, const std::string& name, const std::string& under,
                 std::initializer_list<const char*> texts) {
    for (const char* path : texts) {
        const engine::Node* node = view.find(under + path);
        ASSERT_NE(node, nullptr) << name << ": " << under << path;
        EXPECT_NE(node->getComponent<engine::Text>(), nullptr) << name << ": " << under << path;
    }
}

TEST(HeroTemplates, TheDetailScreenHasItsTextsNineSlotsFourSkillsSixSocketsAndButtons) {
    GameFixture game;
    auto view = game.Engine().resources().instantiate(NsHeroes::RoleDetailPanel::path);
    ASSERT_TRUE(view);
    const std::string card = "Middle/总面板/";
    ExpectNodes(*view, "detail", card,
                {"name", "品级", "职业", "等级", "属性区/力量/Text", "属性区/智力/Text", "属性区/血量/Text",
                 "属性区/攻击/Text", "属性区/防御/Text", "属性区/攻速/Text", "属性区/力量/inc", "属性区/智力/inc",
                 "属性区/血量/inc", "特殊属性区/伤害增益/Text", "特殊属性区/血量加成/Text", "特殊属性区/受到治疗/Text",
                 "特殊属性区/治疗增益/Text", "特殊属性区/减少受伤/Text", "特殊属性区/能量/Text"});
    ExpectNodes(*view, "detail", "Middle/按钮区/", {"消耗金币", "满级"});
    EXPECT_NE(view->find(card + "角色icon")->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(view->find(card + "角色icon/icon")->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(view->find("Middle/按钮区/金币图标"), nullptr);
    const engine::Node* slots = view->find(card + "装备区");
    ASSERT_EQ(slots->childCount(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        // A slot needs both: the button to answer a tap and an image that takes the pointer, since
        // the item drawn over it lets taps through.
        EXPECT_NE(slots->child(i)->getComponent<engine::Button>(), nullptr) << i;
        EXPECT_TRUE(slots->child(i)->getComponent<engine::Image>()->raycastTarget()) << i;
    }
    const engine::Node* skills = view->find(card + "技能区");
    ASSERT_EQ(skills->childCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(skills->child(i)->find("icon")->getComponent<engine::Image>(), nullptr);
        EXPECT_EQ(skills->child(i)->find("xin")->childCount(), 5u);  // grade 6 shows five stars
    }
    const engine::Node* sockets = view->find(card + "宝石区");
    ASSERT_EQ(sockets->childCount(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NE(sockets->child(i)->find("icon")->getComponent<engine::Image>(), nullptr);
    // The upgrade node is checked for its long-click control, unlike the four nodes below, which
    // need a plain button.
    EXPECT_NE(view->find("Middle/按钮区/升级")->getComponent<NS_UF::UpLevelLongClick>(), nullptr);
    for (const char* b : {"解雇", "转职", "技能", "宝石"})
        EXPECT_NE(view->find(std::string("Middle/按钮区/") + b)->getComponent<engine::Button>(), nullptr) << b;

    // The worn item lets a tap through to its slot and has its parts in the order the code fills them.
    auto worn = game.Engine().resources().instantiate(NS_UF::kWornEquipPath);
    ASSERT_TRUE(worn);
    EXPECT_FALSE(worn->getComponent<engine::Image>()->raycastTarget());
    EXPECT_NE(worn->child(0)->getComponent<engine::Image>(), nullptr);
    // Child 0 is the icon and children 1 to 3 are texts, reached by position. The lock is looked
    // up by name, so its place among the children is free.
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(worn->child(i)->getComponent<engine::Text>(), nullptr) << i;
    EXPECT_NE(worn->find("锁"), nullptr);
}

TEST(HeroTemplates, TheJobDialogHasFourExclusiveJobsADescriptionAndItsButtons) {
    GameFixture game;
    auto view = game.Engine().resources().instantiate(NsHeroes::ChoiceOccPanel::path);
    ASSERT_TRUE(view);
    const engine::Node* jobs = view->find("ObjectImage/职业区/职业");
    ASSERT_NE(jobs, nullptr);
    ASSERT_EQ(jobs->childCount(), 4u);
    const auto* group = jobs->getComponent<engine::ToggleGroup>();
    ASSERT_NE(group, nullptr);
    // With this set to true, a second tap on the picked job would switch it off and leave the
    // dialog with no choice.
    EXPECT_FALSE(group->allowSwitchOff());
    for (size_t k = 0; k < 4; ++k) {
        const auto* toggle = jobs->child(k)->getComponent<engine::Toggle>();
        ASSERT_NE(toggle, nullptr) << k;
        // Toggles exclude each other only within one group, so each must point to the group on
        // their parent; one without it could stay on beside another.
        EXPECT_EQ(toggle->group(), group) << k;
        // The view must start with nothing on, or a hero without a job would open the dialog with
        // one already picked.
        EXPECT_FALSE(toggle->isOn()) << k;
    }
    ExpectNodes(*view, "job dialog", "ObjectImage/", {"职业区/职业描述/info/Text", "职业区/职业描述/提示", "当前属性"});
    for (const char* b : {"ObjectImage/确定", "ObjectImage/关闭"})
        EXPECT_NE(view->find(b)->getComponent<engine::Button>(), nullptr) << b;
}

TEST(HeroTemplates, TheSlotScreenHasItsListAndTwoSidesWithEveryText) {
    GameFixture game;
    auto view = game.Engine().resources().instantiate(NsHeroes::RoleEquDetPanel::path);
    ASSERT_TRUE(view);
    ExpectTopPanelParts(*view, "slot");
    EXPECT_NE(view->find("Middle/装备区/Scroll View")->getComponent<engine::ScrollRect>(), nullptr);
    EXPECT_NE(view->find("Middle/装备区/Scroll View/Viewport/Content"), nullptr);
    ExpectNodes(*view, "slot", "Middle/装备区/", {"标题"});
    // Both sides have the same parts under the same names, so one loop checks them; they differ in
    // their button alone.
    for (const char* side : {"可装备", "已装备"}) {
        const std::string under = std::string("Middle/装备详情区/") + side + "/";
        ExpectNodes(
            *view, "slot", under,
            {"name", "基础信息/Text", "描述", "主属性/Text", "次属性/Text", "特殊属性/Text", "强化等级", "强化属性"});
        EXPECT_NE(view->find(under + "装备item")->getComponent<engine::Image>(), nullptr);
        EXPECT_NE(view->find(under + "装备item/icon")->getComponent<engine::Image>(), nullptr);
        EXPECT_NE(view->find(under + "主属性-线"), nullptr);
        // The std::string makes this a comparison of the text. Two plain char pointers would be
        // compared by address.
        const char* button = side == std::string("可装备") ? "装备" : "卸下";
        EXPECT_NE(view->find(under + button)->getComponent<engine::Button>(), nullptr) << button;
    }
}

TEST(HeroTemplates, TheDetailScreensFindEveryControlTheyAskFor) {
    GameFixture game;
    NS_UF::BaseUIPanel::MissingPaths().clear();
    // The hero is built straight from card 1 and is in neither the team nor the bag, which is
    // enough for the screens opened here.
    auto hero = std::make_shared<NsBasic::CardData>(game.Manager().ReadConfig->CardDataGather().BaseCardDic.at(1));
    game.Push(std::make_shared<NsHeroes::RoleDetailPanel>(hero, true, nullptr));
    ASSERT_TRUE(game.Click("Middle/按钮区/转职"));
    EXPECT_EQ(game.Top()->ClassName(), "ChoiceOccPanel");
    // The dialog has to be closed first, so that the next tap reaches a slot on the detail screen
    // again.
    ASSERT_TRUE(game.Click("ObjectImage/关闭"));
    ASSERT_TRUE(game.Click("Middle/总面板/装备区/4"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleEquDetPanel");
    // Covers the detail screen, the job dialog and the slot screen together, as all three were
    // opened since the list was cleared.
    EXPECT_TRUE(NS_UF::BaseUIPanel::MissingPaths().empty()) << NS_UF::BaseUIPanel::MissingPaths().front();
}

}  // namespace
