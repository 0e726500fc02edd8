/*
 * Puts a team into the running game's data, pushes a map or tower panel and drives it frame by
 * frame. Opening sets `battle`, a plain pointer that the layer helpers use, so OpenMap or
 * OpenTower has to come first. ClearAll repeats ClearLayer, which waits through UntilFighting
 * before it strikes.
 */
#include "tests/battle/battle_flow.h"

#include <stdexcept>

#include "battle/battle_panel.h"
#include "battle/enemy.h"
#include "battle/hero_description.h"
#include "battle/tower_battle_panel.h"
#include "config/read_config.h"

namespace battle_test {

BattleFlow::BattleFlow(int heroes) {
    for (int i = 0; i < heroes; ++i) {
        std::string error;
        NsBattle::HeroSpec spec;
        spec.cardId = 4;
        spec.level = 20;
        NsBattle::PlaceInTeam(Data(), i, NsBattle::MakeHero(spec, error));
    }
    // Room for every drop, and no automatic selling, unless a test says otherwise.
    Data().EquipBagPageNum = 10;
}

NsBattle::FieldBattle& BattleFlow::OpenMap(int mapId) {
    auto panel = std::make_shared<NsBattle::BattlePanel>(
        NS_UF::Manager::Instance().ReadConfig->MapDataGather().GetMapDataById(mapId));
    battle = panel.get();
    game.Push(panel);
    return *battle;
}

NsBattle::FieldBattle& BattleFlow::OpenTower() {
    auto panel = std::make_shared<NsBattle::TowerBattlePanel>();
    battle = panel.get();
    game.Push(panel);
    return *battle;
}

void BattleFlow::UntilFighting() {
    for (int i = 0; i < 300 && (battle->IsParpare || battle->IsLifeEnemy <= 0); ++i) game.Frames(1);
    if (battle->IsParpare) throw std::runtime_error("the layer was never placed");
}

void BattleFlow::ClearLayer() {
    UntilFighting();
    const int cleared = battle->LayersCleared;
    // Only the health is set here; the deaths and the rise of LayersCleared are left to the frames
    // below, so the battle's own code does them.
    for (engine::Node* enemy : battle->EnemyPool)
        if (enemy->activeSelf()) enemy->getComponent<NsBattle::Enemy>()->CurBlood = 0;
    for (int i = 0; i < 10 && battle->LayersCleared == cleared; ++i) game.Frames(1);
    if (battle->LayersCleared == cleared) throw std::runtime_error("the layer was not cleared");
}

// The cast holds only for a battle from OpenTower, so do not call this on a map whose button is
// hidden.
void BattleFlow::ClickGoNext() {
    if (battle->GoNextTransform->activeInHierarchy())
        game.Click("Down/前往下一层");
    else
        static_cast<NsBattle::TowerBattlePanel*>(battle)->GoToNext();
}

std::string BattleFlow::ClearAll() {
    for (int layer = 0; layer < 60 && battle->EndMessage.empty(); ++layer) ClearLayer();
    return battle->EndMessage;
}

}  // namespace battle_test
