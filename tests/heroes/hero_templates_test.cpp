// Every node and control that the pub and role bag code reaches in their view
// templates, so that a renamed or reordered node fails here.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/card_script.h"
#include "heroes/pub_panel.h"
#include "heroes/role_bag_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

std::unique_ptr<engine::Node> Make(GameFixture& game, const std::string& path) {
    auto view = game.Engine().resources().instantiate(path);
    EXPECT_NE(view, nullptr) << path;
    return view;
}

template <class T>
void ExpectControl(const engine::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what << ": no node";
    EXPECT_NE(node->getComponent<T>(), nullptr) << what;
}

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
    ASSERT_EQ(kinds->childCount(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        ExpectControl<engine::Button>(kinds->child(k)->child(0), "kind button " + std::to_string(k));
        ExpectControl<engine::Text>(kinds->child(k)->child(1), "kind cost " + std::to_string(k));
    }

    auto offer = Make(game, NsHeroes::PubPanel::itemPath);
    ASSERT_TRUE(offer);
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
    struct Area {
        const char* path;
        size_t slots;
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
    for (size_t i : {0u, 1u, 2u, 3u, 5u}) ExpectControl<engine::Button>(row->child(i), "button " + std::to_string(i));
    ASSERT_NE(row->child(4), nullptr);
    ExpectControl<engine::Text>(row->child(4)->child(0), "page text");

    auto card = Make(game, NsHeroes::RoleBagPanel::cardPath);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tag(), NsHeroes::kCardTag);
    for (auto check : {&ExpectControl<engine::Image>, &ExpectControl<engine::Button>,
                       &ExpectControl<engine::CanvasGroup>, &ExpectControl<NsHeroes::CardScript>})
        check(card.get(), "card root");
    for (size_t i = 0; i < 3; ++i) ExpectControl<engine::Text>(card->child(i), "card text " + std::to_string(i));
    ExpectControl<engine::Image>(card->child(3), "card icon");
    for (size_t i = 0; i < card->childCount(); ++i) {
        const engine::Node* part = card->child(i);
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
    NS_UF::BaseUIPanel::MissingPaths().clear();
    game.Push(std::make_shared<NsHeroes::PubPanel>());
    ASSERT_TRUE(game.Click("Down/角色"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleBagPanel");
    EXPECT_TRUE(NS_UF::BaseUIPanel::MissingPaths().empty()) << NS_UF::BaseUIPanel::MissingPaths().front();
}

}  // namespace
