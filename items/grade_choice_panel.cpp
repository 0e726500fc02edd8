/*
 * Ties each row's toggle to one byte of a saved per-grade array. Opening binds the two buttons,
 * brings the array up to six entries, then walks the rows, painting each from the configuration
 * and its stored choice; a later change writes its entry and saves. Row i, counted from 0, stands
 * for grade i + 1 and entry i.
 */
#include "items/grade_choice_panel.h"

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsItems {
namespace {

constexpr size_t kGradeNum = 6;

}  // namespace

void GradeChoicePanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/关闭")) b->onClick.add([this] { CloseClick(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/确定")) b->onClick.add([this] { SureClick(); });
    InitToggles();
}

void GradeChoicePanel::InitToggles() {
    SaveBoolArray& choices = Choices();
    if (!choices) choices = std::make_shared<std::vector<uint8_t>>(kGradeNum);
    // A shorter array from a save, say of 4 entries, grows to 6 with the new grades unchosen;
    // without this the indexing below could run past its end.
    if (choices->size() < kGradeNum) choices->resize(kGradeNum);
    engine::Node* area = GetObjectTransform("ObjectImage/多选区");
    const auto& equips = NS_UF::Manager::Instance().ReadConfig->EquipGather();
    for (int i = 0; i < gradeCount_; ++i) {
        engine::Node* row = NS_UF::ChildAt(area, static_cast<size_t>(i));
        engine::Node* node = NS_UF::ChildAt(row, 0);
        auto* toggle = node ? node->getComponent<engine::Toggle>() : nullptr;
        if (!toggle) {
            GetObjectTransform("ObjectImage/多选区/#" + std::to_string(i) + " (no toggle)");
            continue;
        }
        // The grade's name on a plate of its colour, as the item slots are tinted.
        NS_UF::TintAt(row, "品级", NsBasic::EquipGather::GetColorByGrade(i + 1));
        NS_UF::SetTextAt(row, "品级/Text", equips.GetEquipGradeByGrade(i + 1).name);
        // The stored choice is shown before the handler is bound, so opening writes nothing.
        toggle->setIsOnWithoutNotify((*choices)[static_cast<size_t>(i)] != 0);
        // The array is fetched anew on each change, so the handler keeps no reference to one that
        // may have been replaced since.
        toggle->onValueChanged.add([this, i](bool on) {
            (*Choices())[static_cast<size_t>(i)] = on ? 1 : 0;
            NS_UF::Manager::Instance().Save();
        });
    }
}

}  // namespace NsItems
