// The two gem entry templates differ in their names only by letter case. A
// checkout on a file system that folds case keeps one file for both, so each
// must serve both lists: the same children, in the same order, with the
// selection mark first.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "heroes/gemstone_bag_panel.h"
#include "heroes/role_gemstone_panel.h"
#include "tests/support/game_fixture.h"

namespace {

std::vector<std::string> ChildNames(const engine::Node& node) {
    std::vector<std::string> names;
    for (size_t i = 0; i < node.childCount(); ++i) names.push_back(node.child(i)->name());
    return names;
}

TEST(GemTemplates, BothEntryTemplatesServeEitherList) {
    test_support::GameFixture game;
    auto socketList = game.Engine().resources().instantiate(NsHeroes::RoleGemstonePanel::itemPath);
    auto bagList = game.Engine().resources().instantiate(NsHeroes::GemstoneBagPanel::itemPath);
    ASSERT_NE(socketList, nullptr);
    ASSERT_NE(bagList, nullptr);
    EXPECT_EQ(ChildNames(*socketList), (std::vector<std::string>{"选中", "icon", "level", "num"}));
    EXPECT_EQ(ChildNames(*bagList), ChildNames(*socketList));
    for (const auto* view : {socketList.get(), bagList.get()}) EXPECT_NE(view->getComponent<engine::Button>(), nullptr);
}

}  // namespace
