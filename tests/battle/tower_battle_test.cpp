// The trial tower: the frontier, moving on, what a layer pays, the top layer,
// and the tower's enemies.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/player.h"
#include "battle/tower_battle_panel.h"
#include "engine/ui/text.h"
#include "tests/battle/battle_flow.h"

namespace battle_test {
namespace {

bool GoNextShown(NsBattle::FieldBattle& b) { return b.GoNextTransform->activeSelf(); }

TEST(Tower, ClearingTheFrontierOpensTheNextLayerAndOffersToMoveOn) {
    BattleFlow run;
    StoreData& data = run.Data();
    // The chosen layer equals the highest one reached, so this fight is at the frontier.
    data.CurTowerLayer = data.ChoiceTowerLayer = 5;
    NsBattle::FieldBattle& b = run.OpenTower();
    run.UntilFighting();
    EXPECT_FALSE(GoNextShown(b));
    run.ClickGoNext();  // at the frontier it does nothing
    EXPECT_EQ(b.CurLayer, 5);

    run.ClearLayer();
    EXPECT_EQ(data.CurTowerLayer, 6);
    EXPECT_FLOAT_EQ(data.RenownNum, 29);  // layer + 24
    EXPECT_FLOAT_EQ(data.BadgeNum, 1);
    EXPECT_TRUE(b.IsParpare);
    EXPECT_FLOAT_EQ(b.ParpareTime, -1);  // two seconds before the layer comes again
    run.Frames(1);
    EXPECT_FALSE(GoNextShown(b));  // hidden while preparing
    // Moving on is refused while a layer is being prepared, even though layer 6 is open by now.
    run.ClickGoNext();
    EXPECT_EQ(b.CurLayer, 5);

    run.UntilFighting();
    run.Frames(1);
    EXPECT_EQ(b.CurLayer, 5);  // the same layer again, with the heroes as they are
    EXPECT_TRUE(GoNextShown(b));
    auto* hero = b.RoleObjects[0]->getComponent<NsBattle::Player>();
    // Half the blood is taken away so that the healing below can be seen.
    hero->CurBlood = hero->MaxBlood / 2;
    run.ClickGoNext();
    EXPECT_EQ(b.CurLayer, 6);
    EXPECT_EQ(data.ChoiceTowerLayer, 6);
    EXPECT_EQ(hero->CurBlood, hero->MaxBlood);  // moving on heals the team
    EXPECT_TRUE(b.IsParpare);
    // The enemies of layer 5 are put away at once, so none is left standing while layer 6 is
    // prepared.
    for (engine::Node* enemy : b.EnemyPool) EXPECT_FALSE(enemy->activeSelf());
}

TEST(Tower, ALayerBelowTheFrontierPaysAndOpensNothing) {
    BattleFlow run;
    StoreData& data = run.Data();
    data.CurTowerLayer = 12;
    data.ChoiceTowerLayer = 10;
    NsBattle::FieldBattle& b = run.OpenTower();
    run.ClearLayer();
    // The same rule as at the frontier: 10 + 24 = 34. Only the opening of a new layer is left out.
    EXPECT_FLOAT_EQ(data.RenownNum, 34);
    EXPECT_FLOAT_EQ(data.BadgeNum, 2);
    EXPECT_EQ(data.CurTowerLayer, 12);
    run.UntilFighting();
    run.Frames(1);
    EXPECT_TRUE(GoNextShown(b));
}

TEST(Tower, TheTopLayerEndsTheClimbAndTryingAgainStartsFromTheChosenLayer) {
    BattleFlow run;
    StoreData& data = run.Data();
    data.CurTowerLayer = data.ChoiceTowerLayer = 50;
    NsBattle::FieldBattle& b = run.OpenTower();
    run.ClearLayer();
    EXPECT_EQ(b.EndMessage, "您已经通关了试炼塔！");
    // Layer 50 is the top, so the number does not go on to 51.
    EXPECT_EQ(data.CurTowerLayer, 50);
    EXPECT_FALSE(GoNextShown(b));
    EXPECT_TRUE(b.AgainBattleTransform->activeSelf());

    // Changed only after the attempt has ended: the restart must read the choice again instead of
    // going back to 50.
    data.ChoiceTowerLayer = 48;
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/再次挑战"));
    EXPECT_EQ(b.CurLayer, 48);
}

TEST(Tower, EnemiesGrowWithTheLayerAndKeepToTheirGrades) {
    BattleFlow run;
    StoreData& data = run.Data();
    data.CurTowerLayer = data.ChoiceTowerLayer = 11;
    NsBattle::FieldBattle& b = run.OpenTower();
    run.UntilFighting();
    int placed = 0;
    for (engine::Node* node : b.EnemyPool) {
        if (!node->activeSelf()) continue;
        ++placed;
        const NsBattle::EnemyData& e = *node->getComponent<NsBattle::Enemy>()->EnemyData;
        const float grade = e.grade == 1 ? 1 : e.grade == 2 ? 1.2f : 1.5f;
        const float layer = 2.5937424601f;  // 1.1^10
        EXPECT_EQ(e.level, 60);
        // For a common, 5000 x 2.5937 is about 12969, so its blood lies between roughly 12320 and
        // 13617. The factor 0.999 leaves room for float rounding at the lower end.
        EXPECT_GE(e.blood, 5000 * layer * grade * 0.95f * 0.999f);
        EXPECT_LT(e.blood, 5000 * layer * grade * 1.05f);
        // Holds for every enemy despite the spread of 5 percent, so attack and blood must share
        // one drawn factor.
        EXPECT_FLOAT_EQ(e.attack / e.blood, 0.6f);
        const float base = e.grade == 1 ? 2 : e.grade == 2 ? 1.8f : 1.5f;
        // The spread is uneven, 0.8 down and 0.7 up: a common lies between 1.2 and 2.7.
        EXPECT_GE(e.seed, base - 0.8f - 1e-4f);
        EXPECT_LE(e.seed, base + 0.7f + 1e-4f);
    }
    EXPECT_GE(placed, 8);
    EXPECT_LE(placed, 15);
    // The battle's own count of living enemies must agree with the active nodes, since a layer is
    // cleared when none is left.
    EXPECT_EQ(b.IsLifeEnemy, placed);
}

}  // namespace
}  // namespace battle_test
