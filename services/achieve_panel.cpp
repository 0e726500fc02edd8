/*
 * Draws the achievement list and pays out tiers. OnEnter pairs each configured row with a view and
 * its saved note, and InitAcheieveItem draws the state and binds the claim button. ClaimClick
 * checks again, adds the gold, moves the note's index on, saves and redraws the same view. The
 * index does double duty as the count of claimed tiers and the position of the next one.
 */
#include "services/achieve_panel.h"

#include <algorithm>

#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsHome {
namespace {

using NsBasic::AchievementData;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

const std::vector<AchievementData>& Rows() { return M().ReadConfig->AchievementGather().AchievementDataList; }

void Show(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

// Sets `created` to true but never back to false, so one flag can gather the result of many calls,
// as OnEnter does. The note returned belongs to the save record, so changes to it are kept by the
// next save.
AchievementNote& AchievePanel::GetAchievementNoteInfo(int id, bool& created) {
    auto& notes = M().StoreData->AcheievementNoteDict;
    if (!notes) notes = std::make_shared<InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>>();
    // An entry without a note (a damaged save) is as good as none.
    std::shared_ptr<AchievementNote>& note = (*notes)[id];
    if (!note) {
        note = std::make_shared<AchievementNote>(id);
        created = true;
    }
    return *note;
}

int AchievePanel::ClaimedTiers(const AchievementNote& note) { return std::max(note.index, 0); }

float AchievePanel::TierReward(const AchievementData& row, int tier) {
    // With thresholds 10 and 30 and GoldBase 5, tier 0 pays 5 * 10 = 50 and tier 1 pays 5 * (30 -
    // 10) = 100. The tier must lie within ReqNumList; ClaimClick checks that beforehand.
    const int previous = tier >= 1 ? row.ReqNumList[static_cast<size_t>(tier - 1)] : 0;
    const int current = row.ReqNumList[static_cast<size_t>(tier)];
    return row.GoldBase * static_cast<float>(current - previous);
}

void AchievePanel::OnEnter() {
    CloseBind();
    TopShow();
    rows_ = NS_UF::ViewList(GetObjectTransform("Middle/总面板/Scroll View/Viewport/Content"), achievePath);
    rows_.Begin();
    // Notes the record lacks are made together and saved once, not once a row.
    bool created = false;
    for (const AchievementData& row : Rows()) {
        engine::Node* view = rows_.Next();
        if (!view) break;
        AcheievementItemObjectList.push_back(view);
        InitAcheieveItem(*view, row, GetAchievementNoteInfo(row.id, created));
    }
    if (created) M().Save();
}

void AchievePanel::InitAcheieveItem(engine::Node& view, const AchievementData& row, const AchievementNote& note) {
    NS_UF::SetTextAt(NS_UF::ChildAt(&view, 0), "", row.name);
    engine::Node* claim = NS_UF::ChildAt(&view, 2);
    engine::Node* done = NS_UF::ChildAt(&view, 3);
    const int tiers = static_cast<int>(row.ReqNumList.size());
    const int claimed = ClaimedTiers(note);
    int target = 0;
    if (claimed < tiers) {
        // With two of three tiers claimed, index 2 is the third threshold, the one still open.
        target = row.ReqNumList[static_cast<size_t>(claimed)];
        const bool reached = note.total >= target;
        Show(claim, reached);
        Show(done, false);
        auto* button = claim ? claim->getComponent<engine::Button>() : nullptr;
        if (reached && button) {
            // ClaimClick draws the same view again, so a handler left from before would run the
            // claim twice on one click and could take two tiers at once.
            button->onClick.removeAll();
            // The row lives in the tables for the whole run, the view as long as the panel.
            button->onClick.add([this, &view, &row] { ClaimClick(view, row); });
        }
    } else {
        Show(claim, false);
        Show(done, true);
        // When all tiers are claimed the count stands against the last threshold; a row with no
        // tiers shows 0.
        if (tiers > 0) target = row.ReqNumList.back();
    }
    NS_UF::SetTextAt(NS_UF::ChildAt(&view, 1), "", NsBasic::Format("{0}/{1}", note.total, target));
    view.setActive(true);
}

void AchievePanel::ClaimClick(engine::Node& view, const AchievementData& row) {
    bool created = false;
    // Looked up afresh rather than captured, so the check below works on the note as it stands at
    // the click.
    AchievementNote& note = GetAchievementNoteInfo(row.id, created);
    const int tier = ClaimedTiers(note);
    // The button shows only for a tier in reach; the check keeps a stale click from paying twice.
    if (tier >= static_cast<int>(row.ReqNumList.size()) || note.total < row.ReqNumList[static_cast<size_t>(tier)])
        return;
    M().AudioHandler->ClickAudioSource();
    M().StoreData->GoldCoinNum += TierReward(row, tier);
    // Written from the clamped tier, so a negative index becomes 1 after the first claim.
    note.index = tier + 1;
    // Gold and index both change before the save, so the record cannot keep the payment without
    // the claim.
    M().Save();
    UpdateGoldCoinText();
    // The next tier may be in reach already; the redraw then leaves the button showing for another
    // click.
    InitAcheieveItem(view, row, note);
}

}  // namespace NsHome
