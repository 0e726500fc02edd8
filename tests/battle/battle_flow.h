#pragma once
// The map battle and the tower as panels of the running game (small
// configuration: twelve maps of three layers), with a team in the battle team
// and helpers that end layers at will.
#include <memory>
#include <string>

#include "battle/field_battle.h"
#include "tests/support/game_fixture.h"

namespace battle_test {

class BattleFlow {
  public:
    // A team of `heroes` strong heroes in the first places.
    explicit BattleFlow(int heroes = 6);

    // Pushes the map battle (or the tower) and returns it.
    NsBattle::FieldBattle& OpenMap(int mapId);
    NsBattle::FieldBattle& OpenTower();
    // Frames until the current layer's enemies stand (at most 5 s).
    void UntilFighting();
    // Brings every standing enemy down and runs frames until the layer is paid.
    void ClearLayer();
    // Clears layers until the attempt ends; the end message.
    std::string ClearAll();
    void Frames(int n) { game.Frames(n); }
    // "Down/前往下一层" as the player presses it (it may be hidden: then its handler is called as a stray tap would).
    void ClickGoNext();

    StoreData& Data() { return game.Data(); }
    NsBattle::FieldBattle* battle = nullptr;
    test_support::GameFixture game;
};

}  // namespace battle_test
