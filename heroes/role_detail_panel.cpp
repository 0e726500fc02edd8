/*
 * Draws one hero from the shared CardData and carries out the actions on it. OnEnter collects the
 * socket and equipment views, draws the parts of the card from CardData and binds the buttons. A
 * level-up runs on CardData itself, is saved, and then redraws the labels that depend on it.
 * Panels pushed from here receive the same CardData pointer, so a return action only has to read
 * it again and needs no result handed back.
 */
#include "heroes/role_detail_panel.h"

#include "config/base_data.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/hero_views.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/up_level_long_click.h"
#include "frame/view_helpers.h"
#include "heroes/choice_occ_panel.h"
#include "heroes/role_bag_panel.h"
#include "heroes/role_equ_det_panel.h"
#include "heroes/role_gemstone_panel.h"
#include "heroes/role_skill_panel.h"

namespace NsHeroes {
namespace {

using NS_UF::SetTextAt;
using NsBasic::Format;
using NsBasic::FormatF0;
using NsBasic::FormatFixed1;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// The picture of an empty gem socket.
const std::string kNoGem = "Arts/bs/wu";

// "力量：{0} <size=20>/{1}</size>": the total, and after "/" the hero's own value.
std::string WithOwn(const char* name, float total, float own) {
    return Format("{0}：{1} <size=20>/{2}</size>", name, FormatF0(total), FormatF0(own));
}

}  // namespace

// Root of the relative paths, such as "属性区/力量/Text", that the drawing methods below pass on.
engine::Node* RoleDetailPanel::Card() const { return GetObjectTransform("Middle/总面板"); }

void RoleDetailPanel::OnEnter() {
    CloseBind();
    TopShow();
    // The views gathered here are what ShowGems and ShowEquip draw into, so this comes before the
    // first drawing. The position of a node under 宝石区 is also its index in the hero's gem list.
    if (engine::Node* sockets = GetObjectTransform("Middle/总面板/宝石区"))
        for (size_t i = 0; i < sockets->childCount(); ++i) GemstoneTransforms.push_back(sockets->child(i));
    engine::Node* slots = GetObjectTransform("Middle/总面板/装备区");
    EquipObjects = NS_UF::AddWornEquipViews(slots);
    // A worn item lets the pointer through to its slot, so one binding serves both.
    for (size_t i = 0; slots && i < slots->childCount(); ++i)
        if (auto* b = slots->child(i)->getComponent<engine::Button>())
            b->onClick.add([this, i] { EquipClick(static_cast<int>(i)); });
    ShowSkills();
    ShowCard();
    ShowOcc();
    ShowLevel();
    ShowAttribute();
    // No level has been bought in this view yet, so the gain labels start blank.
    ShowIncrease(nullptr);
    ShowSpecAttribute();
    ShowEquip();
    BindButtons();
    ShowCost();
    ShowGems();
}

void RoleDetailPanel::BindButtons() {
    if (auto* hold = GetUIComponent<NS_UF::UpLevelLongClick>("Middle/按钮区/升级"))
        hold->Init([this] { UpLevel(); }, [this] { UpLevel(); });
    Bind("Middle/按钮区/解雇", &RoleDetailPanel::DismissClick);
    Bind("Middle/按钮区/转职", &RoleDetailPanel::OccClick);
    Bind("Middle/按钮区/技能", &RoleDetailPanel::SkillClick);
    Bind("Middle/按钮区/宝石", &RoleDetailPanel::GemstoneClick);
}

// A path without a button is skipped. The listener keeps a bare `this`, so the panel must exist
// for as long as the button can be clicked.
void RoleDetailPanel::Bind(const char* path, void (RoleDetailPanel::*handler)()) {
    if (auto* b = GetUIComponent<engine::Button>(path)) b->onClick.add([this, handler] { (this->*handler)(); });
}

// --- return actions ---

void RoleDetailPanel::BackShowOcciInfo() {
    ShowOcc();
    ShowAttribute();
}

void RoleDetailPanel::SkillBackShow() {
    ShowSkills();
    ShowAttribute();
    ShowSpecAttribute();
}

void RoleDetailPanel::BsBackShow() {
    ShowGems();
    ShowAttribute();
}

void RoleDetailPanel::BackShowAttribute() {
    ShowAttribute();
    ShowIncrease(nullptr);
    ShowSpecAttribute();
    ShowEquip();
}

// --- the buttons ---

void RoleDetailPanel::UpLevel() {
    // A hold goes on under the refusal it brought up; one refusal is enough.
    if (M().PanelManager->GetCurPanel() != this) return;
    // Filled by UpLevel. A result other than Done returns before the sound, the save and the
    // redraws. ShowIncrease reads the gains during its call and keeps no pointer, so a local is
    // enough.
    NsBasic::LevelUpGains gains;
    const NsBasic::LevelUpResult result = CardData->UpLevel(M().StoreData->GoldCoinNum, &gains);
    if (result != NsBasic::LevelUpResult::Done)
        return NS_Main::ShowRefusal(std::string(NsBasic::CardData::LevelUpRefusalText(result)));
    M().AudioHandler->UpClickAudioSource();
    M().Save();
    ShowCost();
    ShowLevel();
    ShowAttribute();
    ShowIncrease(&gains);
    UpdateGoldCoinText();
}

void RoleDetailPanel::DismissClick() { RoleBagPanel::DismissRole(CardData, IsUse, ReleaseAction); }

void RoleDetailPanel::OccClick() {
    M().AudioHandler->ClickAudioSource();
    // The return action holds a bare `this`: this panel has to stay alive beneath the pushed one
    // until that action has run. The same goes for the three pushes below.
    M().PanelManager->Push(std::make_shared<ChoiceOccPanel>(CardData, [this] { BackShowOcciInfo(); }));
}

void RoleDetailPanel::SkillClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<RoleSkillPanel>(CardData, [this] { SkillBackShow(); }));
}

void RoleDetailPanel::GemstoneClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<RoleGemstonePanel>(CardData, [this] { BsBackShow(); }));
}

// The number is the position of the slot node under 装备区. RoleEquDetPanel uses it both as the index
// into the hero's EquipDataList and as the item type to list, so node order, list order and types
// must agree: child 2 opens EquipDataList[2] and offers items of type 2.
void RoleDetailPanel::EquipClick(int eqType) {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<RoleEquDetPanel>(eqType, CardData, [this] { BackShowAttribute(); }));
}

// --- drawing ---

void RoleDetailPanel::ShowSkills() { NS_UF::ShowHeroSkills(GetObjectTransform("Middle/总面板/技能区"), *CardData); }

void RoleDetailPanel::ShowCard() { NS_UF::ShowHeroCard(Card(), *CardData); }

void RoleDetailPanel::ShowOcc() { NS_UF::ShowHeroJob(Card(), *CardData); }

void RoleDetailPanel::ShowLevel() { NS_UF::ShowHeroLevel(Card(), *CardData); }

void RoleDetailPanel::ShowAttribute() {
    const NsBasic::CardData& c = *CardData;
    engine::Node* card = Card();
    SetTextAt(card, "属性区/力量/Text", WithOwn("力量", c.GetPower(), c.power));
    SetTextAt(card, "属性区/智力/Text", WithOwn("智力", c.GetWisdom(), c.wisdom));
    SetTextAt(card, "属性区/血量/Text", Format("血量：{0}", FormatF0(c.GetBoold())));
    SetTextAt(card, "属性区/攻击/Text", Format("攻击：{0}", FormatF0(c.GetAttack())));
    SetTextAt(card, "属性区/防御/Text", Format("防御：{0}", FormatF0(c.GetDefense())));
    SetTextAt(card, "属性区/攻速/Text", Format("攻速：{0}", FormatFixed1(c.GetSeed())));
}

void RoleDetailPanel::ShowIncrease(const NsBasic::LevelUpGains* gains) {
    // A growth step can make a gain negative; it reads "-1", not "+-1".
    auto gain = [gains](float NsBasic::LevelUpGains::*field) {
        if (!gains) return std::string();
        const std::string amount = FormatF0(gains->*field);
        // The sign is taken from the formatted text, so it fits what is printed: 3 reads "+3" and
        // 0 reads "+0".
        return amount.front() == '-' ? amount : "+" + amount;
    };
    engine::Node* card = Card();
    SetTextAt(card, "属性区/力量/inc", gain(&NsBasic::LevelUpGains::power));
    SetTextAt(card, "属性区/智力/inc", gain(&NsBasic::LevelUpGains::wisdom));
    SetTextAt(card, "属性区/血量/inc", gain(&NsBasic::LevelUpGains::boold));
}

void RoleDetailPanel::ShowSpecAttribute() { NS_UF::ShowHeroSpecAttributes(Card(), *CardData); }

void RoleDetailPanel::ShowEquip() { NS_UF::ShowWornEquips(EquipObjects, *CardData); }

void RoleDetailPanel::ShowCost() {
    // Price, coin and the 满级 mark all follow this one flag, so the mark shows exactly when the
    // price is blank.
    const bool more = CardData->level < NsBasic::BaseData::MaxPlayerLevel;
    SetTextAt(PanelObject, "Middle/按钮区/消耗金币", more ? Format("{0}金币", FormatF0(CardData->levelExp)) : "");
    // At the top level the button says so instead of showing a coin without a price.
    if (engine::Node* coin = GetObjectTransform("Middle/按钮区/金币图标")) coin->setActive(more);
    if (engine::Node* top = GetObjectTransform("Middle/按钮区/满级")) top->setActive(!more);
}

void RoleDetailPanel::ShowGems() {
    const SaveList<GemstoneData>& gems = CardData->GemstoneDataList;
    if (!gems) return;
    for (size_t i = 0; i < GemstoneTransforms.size(); ++i) {
        // A view beyond the end of a short list counts as an empty socket: with six views and four
        // entries, views 4 and 5 get the kNoGem picture.
        const GemstoneData* gem = i < gems->size() ? (*gems)[i].get() : nullptr;
        NS_UF::SetSpriteAt(GemstoneTransforms[i], "icon", gem ? gem->icon.str() : kNoGem);
    }
}

}  // namespace NsHeroes
