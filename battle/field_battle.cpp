/*
 * Holds what battles on the field share: building the view and its pools, placing heroes and
 * enemies, paying for kills and layers, and ending or restarting an attempt. BuildField makes all
 * nodes once, switched off; attempts then only fill and switch them. BattleStep, hooked to the
 * Updater by AddStep, drives the fight, and each way out of it goes through RemoveStep. Kills and
 * cleared layers change the StoreData record, are tallied as the difference they made, and are
 * saved at once.
 */
#include "battle/field_battle.h"

#include <algorithm>

#include "battle/battle_result_prompt.h"
#include "battle/battle_settings.h"
#include "battle/enemy.h"
#include "battle/field_picture.h"
#include "battle/hit_feedback.h"
#include "battle/name_band.h"
#include "battle/player.h"
#include "battle/pooled_bullet.h"
#include "config/base_data.h"
#include "config/card_data_gather.h"
#include "config/equip_gather.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/image_scroller.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "items/auto_sell_panel.h"

namespace NsBattle {
namespace {

using NsBasic::BaseData;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

const char* const kBagWarning = "若装备栏满了，将无法获取新装备，请定时整理";
// A missing node gives an empty list, so a view without that area simply gets no places.
std::vector<engine::Node*> ChildrenOf(engine::Node* node) {
    std::vector<engine::Node*> out;
    if (node)
        for (size_t i = 0; i < node->childCount(); ++i) out.push_back(node->child(i));
    return out;
}

void SetTextOf(engine::Node* node, std::string_view text) {
    if (node)
        if (auto* t = node->getComponent<engine::Text>()) t->setText(text);
}

}  // namespace

float FieldBattle::FrameTime() { return engine::Engine::current()->deltaTime(); }

// Throws when the template is missing, since a pool with a null node would fail later, in the
// middle of a fight. The new node starts inactive, which is how the pools hold whatever is not in
// use.
engine::Node* FieldBattle::MakeNode(const std::string& templatePath, engine::Node& parent) {
    auto made = M().ResourceDict->GetResTemplate(templatePath);
    if (!made) throw std::runtime_error("view template \"" + templatePath + "\" not found");
    engine::Node& node = parent.addChild(engine::Engine::current()->resources().instantiate(*made));
    node.setActive(false);
    return &node;
}

// Runs once per panel. Fighters and bullets are later handed the addresses of these pools, so the
// vectors must live as long as the panel does.
void FieldBattle::BuildField(int enemyBulletNum, const std::string& mapIcon) {
    EnemyParentTransforms = ChildrenOf(GetObjectTransform("Middle/敌人区"));
    PlayParentTransforms = ChildrenOf(GetObjectTransform("Middle/角色区"));

    auto bind = [this](const char* at, void (FieldBattle::*handler)()) {
        if (auto* b = GetUIComponent<engine::Button>(at)) b->onClick.add([this, handler] { (this->*handler)(); });
    };
    bind("Down/返回", &FieldBattle::CloseClick);
    bind("Down/再次挑战", &FieldBattle::AgainClick);
    bind("Down/自动出售", &FieldBattle::AutoSellClick);
    AgainBattleTransform = GetObjectTransform("Down/再次挑战");
    GoNextTransform = GetObjectTransform("Down/前往下一层");

    if (engine::Node* strip = GetObjectTransform("Middle/战斗信息"))
        BattleInfoImageScroller = strip->getComponent<NS_UF::ImageScroller>();
    TitleText = GetUIComponent<engine::Text>("Middle/title");

    // A hero place per team slot (a damaged save with more slots than places fights with the places there are).
    const auto& team = M().StoreData->UseCardDatas;
    // The smaller count wins: a team of 6 with 5 places makes 5 heroes, and a missing team makes
    // none.
    const size_t slots = std::min(team ? team->size() : size_t{0}, PlayParentTransforms.size());
    // Grows with the heroes: a pool size of 10 and 5 slots would make 100 bullets.
    const size_t heroBullets = static_cast<size_t>(BaseData::BulletPoolSize) * slots * 2;
    for (size_t i = 0; i < heroBullets; ++i) RoleBulletPool.push_back(MakeNode(roleBulletPath, *PanelObject));
    // The index in RoleObjects is the team slot, which targeting and the report rely on, so the
    // order must not change.
    for (size_t i = 0; i < slots; ++i) RoleObjects.push_back(MakeNode(rolePath, *PlayParentTransforms[i]));

    for (size_t i = 0; i < static_cast<size_t>(BaseData::EnemyPlaneNum) && i < EnemyParentTransforms.size(); ++i)
        EnemyPool.push_back(MakeNode(enemyPath, *EnemyParentTransforms[i]));
    for (int i = 0; i < BaseData::BulletPoolSize * enemyBulletNum; ++i)
        EnemyBulletPool.push_back(MakeNode(enemyBulletPath, *PanelObject));

    BindControls();
    ShowField(mapIcon);
}

// Records the view as built, for Reopen to restore; it has to run before an attempt alters the
// nodes.
void FieldBattle::KeepBuiltLook() {
    if (keepsLook_ && PanelObject) builtLook_.Keep(*PanelObject);
}

// Readies a first attempt but does not hook BattleStep, unlike RestartFrom.
void FieldBattle::StartField() {
    IsGenerateGemstoneEnemy = false;
    if (AgainBattleTransform) AgainBattleTransform->setActive(false);
    if (GoNextTransform) GoNextTransform->setActive(false);
    ShowControls();
    GeneratePlayer();
    IsParpare = true;
    ParpareTime = 0;
    StartPromt();
}

// Puts the field to rest without destroying it: stepping stops first, then every fighter and
// bullet is switched off, so none is left in flight when Reopen brings the panel back.
void FieldBattle::Park() {
    StopRunning();
    for (auto* pool : {&RoleObjects, &EnemyPool, &RoleBulletPool, &EnemyBulletPool})
        for (engine::Node* node : *pool) node->setActive(false);
}

void FieldBattle::Reopen() {
    // Comes before the awake calls below, which would otherwise read their resting values from
    // nodes an earlier attempt had moved or recoloured.
    builtLook_.Restore();
    // What the pooled fighters and bullets took from their template when they
    // were made (a number's place, a picture's rest) is read again from it.
    for (auto* pool : {&RoleBulletPool, &EnemyBulletPool})
        for (engine::Node* bullet : *pool)
            if (auto* b = bullet->getComponent<PooledBullet>()) b->awake();
    for (auto* pool : {&RoleObjects, &EnemyPool})
        for (engine::Node* fighter : *pool)
            if (auto* feedback = fighter->getComponent<HitFeedback>()) feedback->awake();
    // The counts as on a new panel (the opening sets the rest), its totals too.
    ClearAttemptCounts();
    // ClearAttemptCounts only begins a new attempt within the tally; a fresh one drops the totals
    // of earlier attempts as well.
    Tally = BattleTally();
    IsLifeEnemy = 0;
    countdown_ = 0;
    endPrompt_.reset();
    BeginAttempt();
    // A new panel's strip starts when it is first stepped, after the opening's
    // message; the kept one starts again at that point.
    if (BattleInfoImageScroller) BattleInfoImageScroller->InitStart();
}

void FieldBattle::ShowField(const std::string& mapIcon) {
    auto* ground = PanelObject ? PanelObject->getComponent<engine::Image>() : nullptr;
    if (!ground) return;
    // An icon without a picture leaves the ground as it was.
    if (auto sprite = M().ResourceDict->GetResSprite(FieldPicturePath(mapIcon))) ground->setSprite(sprite);
}

void FieldBattle::OnExit() {
    StopRunning();
    BaseBattle::OnExit();
}

void FieldBattle::StopRunning() {
    RemoveStep();
    StopCountdown();
    // Steps per frame belong to the engine, not to this panel; left raised, whatever follows the
    // battle would run fast too.
    engine::Engine::current()->setStepsPerFrame(1);
}

// Enemies still standing from the last attempt are cleared before the heroes are set up again, and
// the step is hooked last, once everything it works on is ready.
void FieldBattle::RestartFrom(int layer) {
    CurLayer = layer;
    CloseEnemyObject();
    GeneratePlayer();
    IsParpare = true;
    ParpareTime = 0;
    StartPromt();
    AddStep();
}

void FieldBattle::AddStep() { M().Updater->Add(NS_UF::Action::Of<FieldBattle>(this, &FieldBattle::BattleStep)); }

// Builds the same object and method pair as AddStep, by which the Updater finds the entry. The
// Updater may be gone by the time a panel closes, hence the test.
void FieldBattle::RemoveStep() {
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<FieldBattle>(this, &FieldBattle::BattleStep));
}

// Counts the living heroes afresh. A slot without a card keeps its node but switches it off, so
// later slots do not move up.
void FieldBattle::GeneratePlayer() {
    IsLifeRole = 0;
    const auto& team = M().StoreData->UseCardDatas;
    for (size_t i = 0; i < RoleObjects.size(); ++i) {
        const std::shared_ptr<NsBasic::CardData> card = team && i < team->size() ? (*team)[i] : nullptr;
        if (card) {
            GeneratePlayerObject(RoleObjects[i], card);
            RoleObjects[i]->setActive(true);
            IsLifeRole += 1;
        } else {
            RoleObjects[i]->setActive(false);
        }
    }
}

void FieldBattle::GeneratePlayerObject(engine::Node* ro, const std::shared_ptr<NsBasic::CardData>& useCardData) {
    const NsBasic::BaseCardData& card = *useCardData->BaseCardData;
    // The picture, name, occupation and level are found by child position 0 to 3, so reordering
    // the hero template's children would mix them up.
    if (engine::Node* picture = ro->child(0))
        if (auto* image = picture->getComponent<engine::Image>())
            image->setSprite(M().ResourceDict->GetResSprite(card.fightIcon));
    const NsBasic::Color c = NsBasic::CardDataGather::GetColorByString(card.color);
    if (engine::Node* name = ro->child(1)) {
        if (auto* t = name->getComponent<engine::Text>()) {
            t->setText(card.name);
            t->setColor({c.r, c.g, c.b, c.a});
        }
    }
    ShowNameBand(ro->find("图/名字底"), {c.r, c.g, c.b, c.a});
    // The fighter's frame in its grade's light tint, as rich text draws the grade.
    if (engine::Node* rim = ro->find("品框"))
        if (auto* image = rim->getComponent<engine::Image>())
            image->setColor(engine::Color::parse(card.color).value_or(engine::Color::white()));
    SetTextOf(ro->child(2), M().ReadConfig->OccupationGather().GetOccupationNameById(useCardData->OccupationId));
    SetTextOf(ro->child(3), NsBasic::Format("Lv{0}", useCardData->level));
    // Passes the pools by address, so the hero sees the field's own lists rather than copies.
    ro->getComponent<Player>()->InitData(useCardData, &RoleBulletPool, &EnemyPool, &RoleObjects, this);
}

void FieldBattle::CloseEnemyObject() {
    for (engine::Node* enemy : EnemyPool)
        if (enemy->activeSelf()) enemy->setActive(false);
}

void FieldBattle::StartPromt() {
    // Warns early, while there is still time to tidy up: the bag is asked for ten places here, but
    // for only one when something drops.
    if (!M().StoreData->IsNeedEquipColNum(10)) ShowInfo(kBagWarning);
}

void FieldBattle::InitCommonEnemy(int i, int grade) {
    std::shared_ptr<EnemyData> data = InitEnmeyData(grade);
    engine::Node* enemy = EnemyPool[static_cast<size_t>(i)];
    // Enemy expects its node to be active before InitData, the reverse of the order used for
    // heroes.
    enemy->setActive(true);
    enemy->getComponent<Enemy>()->InitData(std::move(data), &EnemyBulletPool, &RoleObjects, this);
}

// Draws places until enough different ones are found, dropping repeats: 7, 3, 7, 12 gives 7, 3, 12
// for three enemies. The number of draws therefore varies, and with it how far the game's random
// sequence advances.
std::vector<int> FieldBattle::GetEnemyIndex(int enemyNum, int startIndex, int maxIndex) {
    std::vector<int> places;
    // More enemies than places could never be drawn; the tables keep within the field.
    enemyNum = std::min(enemyNum, maxIndex - startIndex);
    while (static_cast<int>(places.size()) < enemyNum) {
        const int p = NsBasic::RandomNum::GenerateInt(startIndex, maxIndex);
        if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    }
    return places;
}

// Turns the next enemy built into the gem monster. The flag is cleared on use, so one request
// makes one monster; the new name is also the one its kill is noted under.
void FieldBattle::ApplyGemMonster(EnemyData& data) {
    if (!IsGenerateGemstoneEnemy) return;
    data.icon = "Arts/enemy/bs";
    data.gemstone = GemstoneData::FromRolled(M().ReadConfig->GemstoneGather().GenerateGemstoneData(1));
    data.name = "普通宝石怪";
    IsGenerateGemstoneEnemy = false;
}

// The balance is read before anything is paid, so the difference covers every credit. With 1000
// gold, a kill worth 25 and a gem sold for 300, the tally gets 325. Saving comes last so that the
// record holds the gold, the note and the drops together.
void FieldBattle::AfterEnemyDeath(const EnemyData& enemyData) {
    Kills += 1;
    const float gold = M().StoreData->GoldCoinNum;
    M().StoreData->GoldCoinNum += enemyData.exp;
    M().UpdateAcheievementNote(enemyData.name);
    EquipGenerate(enemyData);
    AddGemstoneData(enemyData);
    // What was credited: the kill's gold and any drop sold instead of kept.
    Tally.Paid(M().StoreData->GoldCoinNum - gold, 0, 0);
    M().Save();
}

// True means the price has been paid and the caller must not store the item as well. A full bag is
// checked first and announced; a sale by the player's own choice is silent.
bool FieldBattle::SoldInstead(float price, int grade) {
    StoreData& data = *M().StoreData;
    if (!data.IsNeedEquipColNum(1)) {
        data.GoldCoinNum += price;
        ShowInfo("<color=red>背包已满，装备被出售</color>");
        return true;
    }
    const auto& autoSell = data.AutoSellBools;
    // Grades count from 1 and the list from 0, so grade 3 reads entry 2. A grade outside the list
    // is kept.
    if (autoSell && grade >= 1 && grade <= static_cast<int>(autoSell->size()) && (*autoSell)[grade - 1]) {
        data.GoldCoinNum += price;
        return true;
    }
    return false;
}

void FieldBattle::AddGemstoneData(const EnemyData& enemyData) {
    if (!enemyData.gemstone) return;
    const GemstoneData& gem = *enemyData.gemstone;
    // The placeholders are numbered, not in order: {3} is the enemy's colour and comes first, and
    // {1} is the colour of grade 4, used for the gem.
    ShowInfo(NsBasic::Format("战胜<color={3}>{0}</color>，获得<color={1}>{2} Lv{4}</color>", enemyData.name,
                             NsBasic::EquipGather::GetColorStrByGrade(4), gem.name.str(), enemyData.color, gem.level));
    // A refused gem is paid for at its price, so a full gem store still yields something; the gain
    // has been announced by then, and the sale follows as a second message.
    if (!M().StoreData->AddGemstoneData(enemyData.gemstone)) {
        M().StoreData->GoldCoinNum += gem.price;
        ShowInfo("<color=red>宝石已满，宝石被出售</color>");
    }
}

// Climbs at most one rank a call, and renown is compared, not spent. The last rank stays where it
// is.
void FieldBattle::CheckRankLevel() {
    StoreData& data = *M().StoreData;
    const auto& ranks = M().ReadConfig->RankDataGather();
    if (ranks.GetRankRenownNum(data.RankId) <= data.RenownNum && data.RankId < NsBasic::RankDataGather::MaxRankId)
        data.RankId += 1;
}

// Tallies what the record really gained rather than the amounts asked for. The rank is checked
// after the renown is added and before the save, so a promotion is stored with the layer that
// earned it.
void FieldBattle::PayLayer(float renown, float badge) {
    StoreData& data = *M().StoreData;
    const float renownBefore = data.RenownNum, badgesBefore = data.BadgeNum;
    data.RenownNum += renown;
    data.BadgeNum += badge;
    Tally.Paid(0, data.RenownNum - renownBefore, data.BadgeNum - badgesBefore);
    CheckRankLevel();
    M().Save();
    LayersCleared += 1;
}

void FieldBattle::EndAttempt(const std::string& message) {
    RemoveStep();
    EndMessage = message;
    // The outcome is read from the text itself: only this exact message counts as a loss, and any
    // other shows as a win.
    const bool lost = message == "挑战失败";
    auto prompt = MakeResultPrompt(message, !lost, Kills, LayersCleared);
    // Kept before the pointer is moved into the panel stack, as prompt is empty afterwards.
    endPrompt_ = prompt;
    M().PanelManager->Push(std::move(prompt));
    if (AgainBattleTransform) AgainBattleTransform->setActive(true);
    if (BattleSettings::AutoContinue) StartCountdown();
}

// Unhooks the step before the panel is popped, so no step can run on a panel that is going away.
void FieldBattle::CloseClick() {
    RemoveStep();
    M().Save();
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Pop();
}

void FieldBattle::AgainClick() {
    M().AudioHandler->ClickAudioSource();
    StartAgain();
}

// The restart itself, without the click sound. The countdown is stopped first so that it cannot
// start another attempt on top of this one, and the counts are cleared before Again() begins to
// add to them.
void FieldBattle::StartAgain() {
    StopCountdown();
    if (AgainBattleTransform) AgainBattleTransform->setActive(false);
    ClearAttemptCounts();
    Again();
}

void FieldBattle::ClearAttemptCounts() {
    EndMessage.clear();
    LayersCleared = 0;
    Kills = 0;
    Tally.NewAttempt();
    preparingTitleFor_ = -1;
}

void FieldBattle::AutoSellClick() {
    M().AudioHandler->ClickAudioSource();
    // An overlay: the attempt goes on beneath it, and the choice counts from the next drop.
    M().PanelManager->Push(std::make_shared<NsItems::AutoSellPanel>());
}

// A view without the message strip drops the text, so callers need no check of their own.
void FieldBattle::ShowInfo(const std::string& text) {
    if (BattleInfoImageScroller) BattleInfoImageScroller->SetInfo(text);
}

void FieldBattle::SetTitle(const std::string& text) {
    if (TitleText) TitleText->setText(text);
}

// For a map named X on layer 3 this writes X followed by a smaller 第3层.
void FieldBattle::ShowFightingTitle(const std::string& name) {
    preparingTitleFor_ = -1;
    SetTitle(NsBasic::Format("{0} <size=45>第{1}层</size>", name, CurLayer));
}

}  // namespace NsBattle
