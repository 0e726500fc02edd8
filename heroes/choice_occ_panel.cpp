/*
 * Lets four toggles set CurChoice, which the confirm button tests against the hero's power and
 * wisdom before writing it to the card and saving. Picking a job changes only the text shown, so
 * closing without a confirm leaves the hero's job as it was. The panel shares the card object with
 * its opener, so a new job is seen there at once.
 */
#include "heroes/choice_occ_panel.h"

#include "config/occupation_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

const NsBasic::OccupationGather& Jobs() { return M().ReadConfig->OccupationGather(); }

}  // namespace

void ChoiceOccPanel::OnEnter() {
    // The hero's own values are what a requirement is tested on, so the player sees them here.
    NS_UF::SetTextAt(PanelObject, "ObjectImage/当前属性",
                     NsBasic::Format("当前职业：{0}\n力量 {1}　智力 {2}（不含装备）",
                                     Jobs().GetOccupationNameById(CardData->OccupationId),
                                     NsBasic::FormatF0(CardData->power), NsBasic::FormatF0(CardData->wisdom)));
    // Starts with the hint showing; if the hero already has one of the four jobs, Choose replaces
    // it in the loop below.
    ShowDescription("");
    if (engine::Node* toggles = GetObjectTransform("ObjectImage/职业区/职业")) {
        for (int k = 0; k < kJobNum; ++k) {
            engine::Node* node = toggles->child(static_cast<size_t>(k));
            auto* toggle = node ? node->getComponent<engine::Toggle>() : nullptr;
            if (!toggle) continue;
            // Job ids start at 1 and toggles at 0, so the third toggle stands for job 3.
            const int job = k + 1;
            NS_UF::SetTextAt(node, "Label", Jobs().GetOccupationNameById(job));
            // The toggle is set silently, so the hero's present job is picked by the direct call
            // below. A job outside 1 to 4 leaves CurChoice at 0.
            toggle->setIsOnWithoutNotify(CardData->OccupationId == job);
            if (CardData->OccupationId == job) Choose(job);
            toggle->onValueChanged.add([this, job](bool on) {
                // A toggle going off is ignored, so it cannot take the pick from the one going on.
                if (on) Choose(job);
            });
        }
    }
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/确定")) b->onClick.add([this] { SureClick(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/关闭")) b->onClick.add([this] { CloseClick(); });
}

void ChoiceOccPanel::Choose(int job) {
    CurChoice = job;
    ShowDescription(Jobs().GetOccupationDetail(job));
}

void ChoiceOccPanel::ShowDescription(const std::string& text) {
    NS_UF::SetTextAt(PanelObject, "ObjectImage/职业区/职业描述/info/Text", text);
    if (engine::Node* hint = GetObjectTransform("ObjectImage/职业区/职业描述/提示")) hint->setActive(text.empty());
}

void ChoiceOccPanel::SureClick() {
    // Stops while nothing is picked, before 0 could be used as a job id in the look-up.
    if (CurChoice < 1 || CurChoice > kJobNum) return;
    const NsBasic::OccupationData& job = Jobs().GetOccupationDataById(CurChoice);
    if (NsBasic::JobBaseData::CheckAttribute(CurChoice, CardData->power, CardData->wisdom)) {
        CardData->OccupationId = CurChoice;
        M().Save();
        M().PanelManager->Push(
            std::make_shared<NS_Main::PromptPanel>(NsBasic::Format("转职成功，当前职业：\n{0}", job.name)));
        return;
    }
    NS_Main::ShowRefusal(NsBasic::Format("不满足要求，无法转职：\n{0}", job.require));
}

void ChoiceOccPanel::CloseClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Pop();
    if (BackAction) BackAction();
}

}  // namespace NsHeroes
