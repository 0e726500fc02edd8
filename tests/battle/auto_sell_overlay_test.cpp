// The auto-sell choice over a running battle: the attempt goes on beneath it,
// and a grade chosen there sells the next drop of that grade.
#include <gtest/gtest.h>

#include "battle/field_battle.h"
#include "frame/manager.h"
#include "tests/battle/battle_flow.h"

namespace battle_test {
namespace {

TEST(AutoSellOverBattle, TheBattleRunsOnBeneathAndTheChoiceCountsFromTheNextDrop) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    ASSERT_TRUE(run.game.Click("Down/自动出售"));
    ASSERT_EQ(run.game.Top()->ClassName(), "AutoSellPanel");
    EXPECT_TRUE(b.PanelObject->activeInHierarchy());
    EXPECT_EQ(run.game.Find("ObjectImage/多选区")->childCount(), 5u);  // no toggle for ultimate pieces

    // The layer is fought and cleared with the dialog open.
    const int kills = b.Kills;
    for (int i = 0; i < 60 * 60 && b.Kills == kills; ++i) run.Frames(1);
    EXPECT_GT(b.Kills, kills);

    for (auto& on : *run.Data().AutoSellBools) on = 0;
    ASSERT_TRUE(
        run.game.ClickNode(*run.game.Find("ObjectImage/多选区")->child(0)->child(0)));  // grade 1, the commonest drop
    EXPECT_EQ((*run.Data().AutoSellBools)[0], 1);
    ASSERT_TRUE(run.game.Click("ObjectImage/关闭"));
    EXPECT_EQ(run.game.Top(), &b);
    const size_t held = run.Data().EquipDataList->size();
    NsBattle::EnemyData lord;  // a lord always drops in the small configuration
    lord.name = "山大王";
    lord.level = 1;
    lord.grade = 3;
    lord.color = "red";
    for (int i = 0; i < 20; ++i) b.AfterEnemyDeath(lord);
    for (const auto& piece : *run.Data().EquipDataList) EXPECT_NE(piece->grade, 1);
    EXPECT_LT(run.Data().EquipDataList->size(), held + 20);
}

}  // namespace
}  // namespace battle_test
