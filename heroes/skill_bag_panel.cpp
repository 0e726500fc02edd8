/*
 * Lists the skill bag's skills of one kind at a time and removes those the player chooses to
 * forget. Entering the panel binds the two toggles and draws the active skills; a toggle switched
 * on sets IsAct and redraws. A tap on an entry's button runs ForgetClick, which asks first for
 * high grades, then Forget, which changes the bag in StoreData and redraws from it.
 */
#include "heroes/skill_bag_panel.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/sure_panel.h"
#include "frame/view_helpers.h"
#include "heroes/skill_views.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void SkillBagPanel::OnEnter() {
    CloseBind();
    TopShow();
    contentObjects_ = NS_UF::ViewList(GetObjectTransform("Middle/技能区/Viewport/Content"), itemPath);
    if (auto* act = GetUIComponent<engine::Toggle>("Middle/底部按钮/主动")) {
        act->setIsOnWithoutNotify(true);
        act->onValueChanged.add([this](bool on) { ActListener(on); });
    }
    if (auto* unAct = GetUIComponent<engine::Toggle>("Middle/底部按钮/被动")) {
        unAct->setIsOnWithoutNotify(false);
        unAct->onValueChanged.add([this](bool on) { UnActListener(on); });
    }
    IsAct = true;
    ShowSkills();
}

void SkillBagPanel::ActListener(bool isOn) {
    if (!isOn) return;
    IsAct = true;
    ShowSkills();
}

void SkillBagPanel::UnActListener(bool isOn) {
    if (!isOn) return;
    IsAct = false;
    ShowSkills();
}

void SkillBagPanel::ShowSkills() {
    contentObjects_.Begin();
    const auto& bag = M().StoreData->SkillDataList;
    if (!bag) return;
    for (const auto& skill : *bag) {
        // Type 0 is passive and any other type active, so with IsAct true a skill of type 0 is
        // passed over.
        if (!skill || (skill->GetBaseData().type != 0) != IsAct) continue;
        engine::Node* view = contentObjects_.Next();
        if (!view) return;
        NS_UF::ShowStars(view->find("xin"), skill->grade);
        NS_UF::SetTextAt(view, "name", SkillNameText(*skill));
        NS_UF::SetTextAt(view, "描述", SkillDescription(*skill));
        NS_UF::SetSpriteAt(view, "技能item/icon", skill->GetBaseData().icon);
        if (engine::Node* node = view->find("Button"))
            if (auto* b = node->getComponent<engine::Button>()) {
                // Drops the handler of an earlier fill, so that a tap forgets only the skill now
                // shown.
                b->onClick.removeAll();
                b->onClick.add([this, skill] { ForgetClick(skill); });
            }
    }
}

void SkillBagPanel::ForgetClick(const std::shared_ptr<SkillData>& skill) {
    // Grade 4 is forgotten at once, grade 5 goes through the question below.
    if (skill->grade < kAskFromGrade) return Forget(skill);
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(
        std::make_shared<NS_Main::SurePanel>("确定遗忘完美品级以上的技能吗？", [this, skill] { Forget(skill); }));
}

void SkillBagPanel::Forget(const std::shared_ptr<SkillData>& skill) {
    auto& bag = M().StoreData->SkillDataList;
    if (!bag) return;
    // Matches the object, not its values: a twin with the same grade stays, and a skill already
    // gone changes nothing.
    if (auto it = std::find(bag->begin(), bag->end(), skill); it != bag->end()) bag->erase(it);
    ShowSkills();
}

}  // namespace NsHeroes
