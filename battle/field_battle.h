#pragma once
// The common body of the map battle and the trial tower: the field (a hero
// place per team slot, twenty enemy places in four rows of five, the pooled
// bullets, all made once when the panel opens, and its look as built), the
// heroes of an attempt, placing enemies, the rewards of a kill and of a
// cleared layer, the end of an attempt, try again and leaving. The two
// battles say how they prepare and fight a layer, which enemies they make and
// what drops.
//
// While an attempt runs the battle's step is on the Updater; the fighters and
// bullets are stepped by the engine on their own.
#include <memory>
#include <string>
#include <vector>

#include "battle/base_battle.h"
#include "battle/enemy_data.h"
#include "battle/view_look.h"
#include "engine/scene/node.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
namespace NS_UF {
class ImageScroller;
}
namespace NsBasic {
class CardData;
}

namespace NsBattle {

class FieldBattle : public BaseBattle {
  public:
    static inline const std::string path = "Prefabs/Panel/战斗Panel";
    static inline const std::string rolePath = "Prefabs/prefab/战斗角色Item";
    static inline const std::string roleBulletPath = "Prefabs/prefab/角色子弹item";
    static inline const std::string enemyPath = "Prefabs/prefab/敌人Item";
    static inline const std::string enemyBulletPath = "Prefabs/prefab/敌人子弹item";

    FieldBattle() : BaseBattle(NS_UF::UIType(path)) {}
    // Leaving by any way takes the battle's step off the Updater.
    void OnExit() override;

    void AfterEnemyDeath(const EnemyData& enemyData) override;

    void CloseClick();
    void AgainClick();
    void AutoSellClick();
    virtual void Again() = 0;

    // The battle controls: the speed button cycles 1, 2 and 4 steps a frame;
    // the auto-continue toggle; the report button opens the battle report.
    void SpeedClick();
    void AutoContinueListener(bool isOn);
    void ReportClick();
    // Runs the chosen speed from the next frame and shows it on the button.
    void ApplySpeed();
    // Seconds of battle time after the end of an attempt before auto-continue starts the next.
    static constexpr float kAutoContinueWait = 2;
    // Seconds of play since the panel opened (frames, not battle steps), for the report's rates.
    double OpenSeconds() const;

    // Attempts one after another on the same field, for the headless battle:
    // Park() stops the attempt and takes every fighter and bullet off the
    // field; Reopen() then puts the field back as it was built (looks,
    // counters, timers, buttons) and opens it again as pushing a new panel
    // does, so that the next attempt plays exactly as on a new panel. Between
    // the two the caller may run a frame and change the record and the seed.
    // Only a panel told before it opens keeps its built look for Reopen(): the
    // game's own battle, which never reopens, does not pay for it.
    void KeepLookForReopening() { keepsLook_ = true; }
    void Park();
    void Reopen();

    void GeneratePlayer();
    void GeneratePlayerObject(engine::Node* ro, const std::shared_ptr<NsBasic::CardData>& useCardData);
    void CloseEnemyObject();
    void StartPromt();
    void InitCommonEnemy(int i, int grade);
    // enemyNum different places from startIndex to maxIndex - 1, in the order drawn.
    static std::vector<int> GetEnemyIndex(int enemyNum, int startIndex, int maxIndex);
    void CheckRankLevel();
    void AddGemstoneData(const EnemyData& enemyData);

    NS_UF::ImageScroller* BattleInfoImageScroller = nullptr;
    engine::Text* TitleText = nullptr;
    std::vector<engine::Node*> EnemyParentTransforms;
    std::vector<engine::Node*> PlayParentTransforms;
    std::vector<engine::Node*> RoleObjects;
    std::vector<engine::Node*> RoleBulletPool;
    std::vector<engine::Node*> EnemyPool;
    std::vector<engine::Node*> EnemyBulletPool;
    int CurLayer = 1;
    bool IsParpare = false;
    float ParpareTime = 0;
    bool IsGenerateGemstoneEnemy = false;
    engine::Node* AgainBattleTransform = nullptr;
    engine::Node* GoNextTransform = nullptr;

    // What ended the attempt ("挑战成功", "挑战失败" ...); empty while it runs.
    std::string EndMessage;
    // Counts of the running attempt (the simulator reads them).
    int LayersCleared = 0;
    int Kills = 0;

  protected:
    // What opening makes once: the fighter and bullet pools, the buttons bound,
    // the ground of the map whose picture is mapIcon.
    void BuildField(int enemyBulletNum, const std::string& mapIcon);
    // Called by a battle once its view is built: the look Reopen() puts back,
    // when the panel was asked to keep it.
    void KeepBuiltLook();
    // The opening of an attempt on the built field, on a new panel and on a
    // reopened one: the battle's first layer, StartField() and its step.
    virtual void BeginAttempt() = 0;
    // What every attempt opens with: the buttons and controls as on opening,
    // the heroes and the first preparation. The caller has set CurLayer.
    void StartField();
    // A fresh attempt from the given layer: the field cleared, every present
    // hero at full health and energy again, the first preparation.
    void RestartFrom(int layer);
    virtual void BattleStep() = 0;
    virtual void GenerateEnemyBatch() = 0;
    virtual std::shared_ptr<EnemyData> InitEnmeyData(int grade) = 0;
    virtual void EquipGenerate(const EnemyData& enemyData) = 0;

    void AddStep();
    void RemoveStep();
    // Removes the step, shows the message and offers to try again; with
    // auto-continue on, the next attempt follows by itself.
    void EndAttempt(const std::string& message);
    // Try again, as the button does, without its click sound.
    void StartAgain();
    // A layer's clearing pays renown and badges and may raise the rank; saved.
    void PayLayer(float renown, float badge);
    // A drop that is sold instead of kept: when the bag is full (with the red
    // message) or its grade is chosen for automatic selling. True when sold.
    bool SoldInstead(float price, int grade);
    void ShowInfo(const std::string& text);
    void SetTitle(const std::string& text);
    // The preparing title once per preparation, not every frame.
    template <class Make>
    void ShowPreparingTitle(Make make) {
        if (preparingTitleFor_ == CurLayer) return;
        preparingTitleFor_ = CurLayer;
        SetTitle(make());
    }
    void ShowFightingTitle(const std::string& name);
    static float FrameTime();
    // The first enemy made after a gem draw becomes the gem monster.
    void ApplyGemMonster(EnemyData& data);

  private:
    engine::Node* MakeNode(const std::string& templatePath, engine::Node& parent);
    // The ground of the fight: the field drawn for the map whose picture is
    // mapIcon; the common field stays when there is none.
    void ShowField(const std::string& mapIcon);
    // The battle's step and countdown off the Updater, one step a frame.
    void StopRunning();
    // What ended the attempt and what it counted, for the next one.
    void ClearAttemptCounts();
    void BindControls();
    // The speed and auto-continue controls as the settings are, the open time from now.
    void ShowControls();
    void StartCountdown();
    void StopCountdown();
    // Counts the wait after an attempt in battle steps, so that it lasts the same at any speed.
    void CountdownStep();

    int preparingTitleFor_ = -1;
    engine::Text* speedText_ = nullptr;
    engine::Toggle* autoContinue_ = nullptr;
    bool counting_ = false;
    float countdown_ = 0;
    std::weak_ptr<NS_UF::BaseUIPanel> endPrompt_;  // the end message, closed when the next attempt starts by itself
    double openedAt_ = 0;
    bool keepsLook_ = false;
    ViewLook builtLook_;
};

}  // namespace NsBattle
