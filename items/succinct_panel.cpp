/*
 * Shows one item in six lockable rows and rerolls the unlocked ones for gold. The chooser calls
 * SetArticleData, which clears the locks and redraws; each lock toggle then runs LockListener,
 * which updates AttrSds and the price. Succinct charges that price, lets the rules change the item
 * in place, redraws and saves. AttrSds is the one record of the locks, read by the price, the
 * permission check and the reroll alike. OnEnter must fetch the views before the other methods
 * have anything to draw on.
 */
#include "items/succinct_panel.h"

#include <algorithm>
#include <vector>

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "items/succinct_eq_panel.h"
#include "state/store_data.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

constexpr NsBasic::Color kLockedColor{0.36f, 0.78f, 0.36f, 1};
constexpr NsBasic::Color kUnlockedColor{1, 1, 1, 1};

const char* const kRowPaths[kSuccinctRows] = {
    "Middle/eq/主属性/item1", "Middle/eq/主属性/item2", "Middle/eq/主属性/item3",
    "Middle/eq/次属性/item1", "Middle/eq/次属性/item2", "Middle/eq/次属性/item3",
};

// The lines of an item text, one a row.
std::vector<std::string> Lines(const std::string& text) {
    // Empty text gives no lines, "a\nb" gives "a" and "b", and a closing newline gives one more,
    // empty line.
    std::vector<std::string> lines;
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        // With no newline left, find returns npos, the largest size_t, so min picks the end of the
        // text. The next start then lies past the size and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void PutText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace

void SuccinctPanel::OnEnter() {
    CloseBind();
    TopShow();
    AttrSds.fill(false);
    EqNameText = GetUIComponent<engine::Text>("Middle/eq/name");
    EqIconBkImage = GetUIComponent<engine::Image>("Middle/eq/装备icon");
    if (auto* b = GetUIComponent<engine::Button>("Middle/eq/装备icon")) b->onClick.add([this] { ChoiceEqClick(); });
    EqIconImage = GetUIComponent<engine::Image>("Middle/eq/装备icon/icon");
    BaseInfoText = GetUIComponent<engine::Text>("Middle/eq/基本信息/Text");
    SpecText = GetUIComponent<engine::Text>("Middle/eq/特殊属性/Text");
    DescribeText = GetUIComponent<engine::Text>("Middle/eq/描述");
    SucGoldText = GetUIComponent<engine::Text>("Middle/洗练/金币");
    for (int row = 0; row < kSuccinctRows; ++row) {
        // The row's node must be stored before AttrItemInit, which looks up the lock through
        // AtrrTransforms.
        AtrrTransforms[static_cast<size_t>(row)] = GetObjectTransform(kRowPaths[row]);
        AttrItemInit(row);
    }
    if (auto* b = GetUIComponent<engine::Button>("Middle/洗练")) b->onClick.add([this] { Succinct(); });
    ShowEqInfo();
}

void SuccinctPanel::AttrItemInit(int row) {
    // Reset comes before the listener is added, so switching the lock off here does not run this
    // panel's LockListener on first entry.
    ResetRow(row);
    engine::Node* item = AtrrTransforms[static_cast<size_t>(row)];
    engine::Node* lock = item ? item->find("锁定") : nullptr;
    if (auto* toggle = lock ? lock->getComponent<engine::Toggle>() : nullptr)
        toggle->onValueChanged.add([this, row](bool on) { LockListener(row, on); });
}

// A row with its text empty, its lock off and drawn off. The lock is switched
// off through its handler, so a lock that was on leaves the price too.
void SuccinctPanel::ResetRow(int row) {
    SetRowText(row, "");
    engine::Node* item = AtrrTransforms[static_cast<size_t>(row)];
    engine::Node* lock = item ? item->find("锁定") : nullptr;
    if (auto* toggle = lock ? lock->getComponent<engine::Toggle>() : nullptr) toggle->setIsOn(false);
    // Drawn directly as well, because on the call from AttrItemInit the toggle has no handler yet
    // that would do it.
    ShowLockLook(row, false);
}

void SuccinctPanel::LockListener(int row, bool on) {
    // The flag is set first, since ShowPrice computes from AttrSds.
    AttrSds[static_cast<size_t>(row)] = on;
    ShowLockLook(row, on);
    ShowPrice();
}

void SuccinctPanel::ShowLockLook(int row, bool on) {
    engine::Node* item = AtrrTransforms[static_cast<size_t>(row)];
    NS_UF::TintAt(item, "锁定/Background", on ? kLockedColor : kUnlockedColor);
    NS_UF::SetTextAt(item, "锁定/Label", on ? "已锁定" : "锁定");
}

void SuccinctPanel::SetRowText(int row, const std::string& text) {
    NS_UF::SetTextAt(AtrrTransforms[static_cast<size_t>(row)], "attText", text);
}

void SuccinctPanel::ShowPrice() {
    PutText(SucGoldText, NsBasic::Format("金币：{0}", NsBasic::FormatF0(GetSuccinctPrice())));
}

// The namespace must be spelled out: the member of the same name hides the free function.
float SuccinctPanel::GetSuccinctPrice() const { return NsItems::GetSuccinctPrice(AttrSds, basePrice); }

// The null test comes first, so without an item the rules are not asked and the answer is false.
bool SuccinctPanel::IsCanChange() const { return articleData && NsItems::IsCanChange(*articleData, AttrSds); }

void SuccinctPanel::SetArticleData(std::shared_ptr<NsBasic::ArticleData> item) {
    // The item is replaced before SdSetFalse, which decides from the new item which rows to show.
    articleData = std::move(item);
    SdSetFalse();
    ShowEqInfo();
}

// Rows the item does not have are hidden, so they can neither be locked nor
// show a text; with no item every row shows.
void SuccinctPanel::SdSetFalse() {
    for (int row = 0; row < kSuccinctRows; ++row) {
        ResetRow(row);
        if (engine::Node* item = AtrrTransforms[static_cast<size_t>(row)])
            item->setActive(!articleData || HasSuccinctRow(*articleData, row));
    }
    // Clears the flags themselves too, so the price drawn next does not depend on each toggle
    // having called its handler.
    AttrSds.fill(false);
    ShowPrice();
}

void SuccinctPanel::ShowEqInfo() {
    const NsBasic::ArticleData* item = articleData.get();
    PutText(EqNameText, item ? item->name.str() : "");
    if (EqIconBkImage) {
        const NsBasic::Color c = item ? NsBasic::EquipGather::GetColorByGrade(item->grade) : NsBasic::Color{0, 0, 0, 1};
        EqIconBkImage->setColor({c.r, c.g, c.b, c.a});
    }
    if (EqIconImage) EqIconImage->setSprite(M().ResourceDict->GetResSprite(item ? item->icon.str() : bkPath));
    PutText(BaseInfoText, item ? item->GetEquipBaseInfo() : "");
    PutText(DescribeText, item ? item->describe.str() : "");
    PutText(SpecText, item ? item->GetEquipSpecInfo() : "");
    // Leaves early without an item, because ShowMetaInfo and ShowOtherInfo dereference articleData
    // unchecked.
    if (!item) {
        for (int row = 0; row < kSuccinctRows; ++row) ResetRow(row);
        ShowPrice();
        return;
    }
    ShowMetaInfo();
    ShowOtherInfo();
}

// The item texts have one line per attribute in the rows' order: main
// attributes by id, secondary ones in list order.
void SuccinctPanel::ShowMetaInfo() { ShowRows(0, kMetaRows, articleData->GetEquipMetaInfo()); }

void SuccinctPanel::ShowOtherInfo() { ShowRows(kMetaRows, kSuccinctRows, articleData->GetEquipOtherInfo()); }

// Rows are overwritten from `first`, not cleared: a row keeps its text until it is filled again or reset.
void SuccinctPanel::ShowRows(int first, int end, const std::string& text) {
    int row = first;
    for (const std::string& line : Lines(text)) {
        // Surplus lines are dropped: a fourth main attribute would otherwise land in row 3, the
        // first secondary row.
        if (row >= end) return;
        SetRowText(row++, line);
    }
}

void SuccinctPanel::Succinct() {
    // This is also the null guard for the item dereferenced below, and it keeps gold from being
    // taken when each row the item has is locked.
    if (!IsCanChange()) return;
    StoreData& s = *M().StoreData;
    const float price = GetSuccinctPrice();
    // Gold equal to the price is enough. With two locks the price is 500 * 2 * 2 = 2000, so 2000
    // gold passes and 1999 does not.
    if (price > s.GoldCoinNum) {
        M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>("金币不足，无法洗练"));
        return;
    }
    s.GoldCoinNum -= price;
    SuccinctItem(*articleData, AttrSds, M().ReadConfig->SpecialDataGather());
    // With an item set this rewrites texts but resets no row, so the locks outlast the reroll and
    // the next one costs the same.
    ShowEqInfo();
    // Saved once after both the payment and the reroll, so the record written here holds both.
    M().Save();
    TopShowText();
}

void SuccinctPanel::ChoiceEqClick() {
    M().AudioHandler->ClickAudioSource();
    // The chooser gets a plain pointer to this panel and calls SetArticleData through it before it
    // pops itself.
    M().PanelManager->Push(std::make_shared<SuccinctEqPanel>(this));
}

}  // namespace NsItems
