#pragma once
// The battle report ("战斗统计"), an overlay over a running battle: per hero
// of the team the damage dealt, healing done, damage taken and kills, for the
// running attempt or since the battle opened (two tabs), each with a bar
// scaled to the best hero; and what the battle has paid since it opened, with
// the rate per hour. It reads the battle's counts and refreshes twice a second.
#include <string>

#include "battle/battle_tally.h"
#include "frame/base_ui_panel.h"

namespace engine {
class Toggle;
}

namespace NsBattle {

class FieldBattle;

class BattleReportPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/战斗统计Panel";
    static constexpr double kRefreshSeconds = 0.5;

    explicit BattleReportPanel(FieldBattle* battle) : BaseUIPanel(NS_UF::UIType(path, true)), Battle(battle) {}
    void OnEnter() override;
    void OnExit() override;

    void CloseClick();
    void ShowHeroes();
    void ShowEarnings();

    FieldBattle* Battle;
    bool ShowingAttempt = true;  // the running attempt's tab, else since the battle opened

  private:
    void UpdateInfo();
    // The battle below is still open (the report never outlives it, but it checks).
    bool BattleOpen() const;

    double shownAt_ = 0;
};

}  // namespace NsBattle
