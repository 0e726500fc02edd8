// The achievement panel on the running game (the fixture's three enemy kinds
// give rows 1 to 3, the recruiting rows follow as 4 to 10): the notes made on
// the first opening, tiers claimed one click at a time through the buttons,
// the seal after the last tier, and saves with damaged notes.
#include "services/achieve_panel.h"

#include <gtest/gtest.h>

#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "state/save_read_store_data.h"
#include "tests/support/game_fixture.h"

namespace {

using NsHome::AchievePanel;
using test_support::GameFixture;

// Row 1 counts 山贼 (30, 150, 300 ... at 5 gold an event); row 8 招募精英角色 (1, 5, 10 at 100).
constexpr int kCommonKill = 1;
constexpr int kEliteRecruit = 8;

// The reference points into the config of this running game and must not be used after the fixture
// is gone. The list is in id order: index 0 is row 1.
const std::vector<NsBasic::AchievementData>& Rows(GameFixture& game) {
    return game.Manager().ReadConfig->AchievementGather().AchievementDataList;
}

// A view of one row that reads its nodes at each call. A Row taken before a click therefore shows
// the redrawn texts afterwards, as long as its panel is still open. The children count by
// position: name, progress, claim button, seal.
struct Row {
    engine::Node* view;
    std::string Text(size_t child) const { return view->child(child)->getComponent<engine::Text>()->text(); }
    std::string Name() const { return Text(0); }
    std::string Progress() const { return Text(1); }
    engine::Node& Claim() const { return *view->child(2); }
    bool Claimable() const { return view->child(2)->activeInHierarchy(); }
    bool Sealed() const { return view->child(3)->activeInHierarchy(); }
};

// The sounds of opening are dropped at the end, so a later takePlayed returns just what the test
// itself caused. The returned reference is kept valid by the panel stack and ends with the panel's
// pop.
AchievePanel& Open(GameFixture& game) {
    auto panel = std::make_shared<AchievePanel>();
    game.Push(panel);
    game.Frames(1);
    game.Engine().audio().takePlayed();
    return *panel;
}

// Ids start at 1 and the list at 0, so row 8 is element 7; an id outside the list throws instead
// of reading past it.
Row RowOf(AchievePanel& panel, int id) { return {panel.AcheievementItemObjectList.at(static_cast<size_t>(id - 1))}; }

// Needs an entry with a note in it: neither the lookup nor the note is checked for null.
AchievementNote& Note(GameFixture& game, int id) { return **game.Data().AcheievementNoteDict->find(id); }

// Replaces the whole note. Here index is the number of tiers already claimed and total the number
// of events counted. The tests call it before Open, because the panel draws its rows from the
// notes when it opens.
void SetNote(GameFixture& game, int id, int index, int total) {
    auto note = std::make_shared<AchievementNote>(id);
    note->index = index;
    note->total = total;
    (*game.Data().AcheievementNoteDict)[id] = note;
}

// Clicks the row's claim button through the input path, the list scrolled so that the row is on screen.
void ClickClaim(GameFixture& game, AchievePanel& panel, int id) {
    auto* scroll = game.Find("Middle/总面板/Scroll View")->getComponent<engine::ScrollRect>();
    scroll->setVerticalNormalizedPosition(id > 5 ? 1.0f : 0.0f);  // 0 the top, 1 the bottom
    // The frame lets the new scroll position take effect, so that the click hits the row where it
    // now stands.
    game.Frames(1);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails again at its own
    // checks.
    ASSERT_TRUE(game.ClickNode(RowOf(panel, id).Claim())) << "row " << id;
}

std::string TopGold(GameFixture& game) { return game.Find("Top/金币/Text")->getComponent<engine::Text>()->text(); }

TEST(Achievements, ANewGameListsEveryRowAtNoneOfItsFirstTierAndSavesANoteEach) {
    GameFixture game;
    game.Manager().UpdateAcheievementNote("山贼头目");  // counted before the first opening, and kept
    AchievePanel& panel = Open(game);
    const auto& rows = Rows(game);
    ASSERT_EQ(panel.AcheievementItemObjectList.size(), rows.size());
    EXPECT_EQ(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Row view = RowOf(panel, row.id);
        // Only row 2 has an event so far, the one reported before the panel opened. The other rows
        // start from 0.
        const int counted = row.id == 2 ? 1 : 0;
        EXPECT_EQ(view.Name(), row.name);
        EXPECT_EQ(view.Progress(), NsBasic::Format("{0}/{1}", counted, row.ReqNumList.front()));
        EXPECT_EQ(view.Claimable(), row.id == 2 && row.ReqNumList.front() <= 1);
        EXPECT_FALSE(view.Sealed());
    }
    EXPECT_EQ(RowOf(panel, 1).Name(), "击杀 山贼");
    EXPECT_EQ(RowOf(panel, 4).Name(), "普通招募");
    // Nothing was claimed, so the notes found in the save must have been written by the opening
    // itself.
    const auto saved = SaveReadStoreData::Read();
    ASSERT_TRUE(saved && saved->AcheievementNoteDict);
    ASSERT_EQ(saved->AcheievementNoteDict->size(), rows.size());
    for (const auto& row : rows) {
        const auto* note = saved->AcheievementNoteDict->find(row.id);
        ASSERT_TRUE(note && *note) << row.id;
        EXPECT_EQ((*note)->id, row.id);
        EXPECT_EQ((*note)->index, 0);
        EXPECT_EQ((*note)->total, row.id == 2 ? 1 : 0);
    }
}

TEST(Achievements, EachClaimPaysTheEventsBetweenThresholdsAndTheRowMovesOnToTheNextTier) {
    GameFixture game;
    // 200 lies between the second threshold, 150, and the third, 300, so exactly two tiers can be
    // claimed.
    SetNote(game, kCommonKill, 0, 200);
    AchievePanel& panel = Open(game);
    const Row row = RowOf(panel, kCommonKill);
    EXPECT_EQ(row.Progress(), "200/30");
    ASSERT_TRUE(row.Claimable());

    ClickClaim(game, panel, kCommonKill);
    EXPECT_EQ(game.Data().GoldCoinNum, 10000.0f + 150.0f);  // 5 x 30
    EXPECT_EQ(TopGold(game), "10150");
    EXPECT_EQ(row.Progress(), "200/150");
    EXPECT_TRUE(row.Claimable());  // 200 passes the next threshold too
    // One sound for one click: Open has already emptied the list of what was played.
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});

    ClickClaim(game, panel, kCommonKill);
    EXPECT_EQ(game.Data().GoldCoinNum, 10150.0f + 600.0f);  // 5 x (150 - 30)
    EXPECT_EQ(row.Progress(), "200/300");
    // 200 does not reach 300, so the button goes. The seal stays hidden too, because tiers are
    // left.
    EXPECT_FALSE(row.Claimable());
    EXPECT_FALSE(row.Sealed());

    const auto saved = SaveReadStoreData::Read();
    EXPECT_EQ(saved->GoldCoinNum, 10750.0f);
    // Two claims move the index to 2 and leave the total at 200: claiming does not use up the
    // counted events.
    EXPECT_EQ((*saved->AcheievementNoteDict->find(kCommonKill))->index, 2);
    EXPECT_EQ((*saved->AcheievementNoteDict->find(kCommonKill))->total, 200);
}

TEST(Achievements, AfterTheLastTierTheRowIsSealedAndTheCountGoesOnRising) {
    GameFixture game;
    // 12 passes all three thresholds, 1, 5 and 10, so the row can be claimed three times without a
    // new event.
    SetNote(game, kEliteRecruit, 0, 12);
    AchievePanel& panel = Open(game);
    const Row row = RowOf(panel, kEliteRecruit);
    const float paid[] = {100, 400, 500};  // 100 x 1, 100 x (5 - 1), 100 x (10 - 5)
    for (float gold : paid) {
        const float before = game.Data().GoldCoinNum;
        ClickClaim(game, panel, kEliteRecruit);
        EXPECT_EQ(game.Data().GoldCoinNum - before, gold);
    }
    // The index is now equal to the number of tiers, one past the last. The progress text still
    // needs a threshold to show and keeps the last one, 10.
    EXPECT_EQ(Note(game, kEliteRecruit).index, 3);
    EXPECT_EQ(row.Progress(), "12/10");
    EXPECT_FALSE(row.Claimable());
    EXPECT_TRUE(row.Sealed());

    game.Manager().PanelManager->Pop();
    game.Manager().UpdateAcheievementNote("招募精英角色");
    // The pop ends the first panel, so its Row must not be read any more; the rows are looked up
    // again in the new one.
    AchievePanel& again = Open(game);
    EXPECT_EQ(RowOf(again, kEliteRecruit).Progress(), "13/10");
    EXPECT_TRUE(RowOf(again, kEliteRecruit).Sealed());
    EXPECT_FALSE(RowOf(again, kEliteRecruit).Claimable());
}

TEST(Achievements, DamagedNotesAreDrawnSafelyAndNeverPayTwice) {
    struct Case {
        const char* what;
        int index, total;
        const char* progress;
        bool claimable, sealed;
        float claimPays;  // through ClaimClick, whether or not the button shows
    };
    const Case cases[] = {
        {"a negative index counts as nothing claimed", -4, 40, "40/30", true, false, 150},
        {"an index past the last tier is sealed", 99, 40, "40/3000000", false, true, 0},
        {"a negative count reaches no tier", 0, -7, "-7/30", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so the gold starts from 10000 each time and no note carries
        // over.
        GameFixture game;
        SetNote(game, kCommonKill, c.index, c.total);
        AchievePanel& panel = Open(game);
        const Row row = RowOf(panel, kCommonKill);
        EXPECT_EQ(row.Progress(), c.progress);
        EXPECT_EQ(row.Claimable(), c.claimable);
        EXPECT_EQ(row.Sealed(), c.sealed);
        // Calling the handler directly goes past the hidden button, so the handler itself has to
        // refuse the sealed row and the row whose count is too low.
        panel.ClaimClick(*row.view, Rows(game)[0]);
        EXPECT_EQ(game.Data().GoldCoinNum, 10000.0f + c.claimPays);
        if (c.claimPays > 0) {
            // The index -4 is taken as 0 before it moves on, so the claim leaves 1 and not -3.
            // Otherwise the first tier could be claimed again.
            EXPECT_EQ(Note(game, kCommonKill).index, 1);
        }
    }
    // A missing list and an entry without a note: the panel makes what it needs.
    GameFixture game;
    game.Data().AcheievementNoteDict = nullptr;
    // This opening has to create the missing list, since the entry for row 3 is written into it
    // right after the pop.
    Open(game);
    game.Manager().PanelManager->Pop();
    (*game.Data().AcheievementNoteDict)[3] = nullptr;
    AchievePanel& panel = Open(game);
    EXPECT_EQ(RowOf(panel, 3).Progress(), "0/1");
    // Note dereferences the entry, so reaching this line already needs a new note in place of the
    // null one.
    ASSERT_NE(Note(game, 3).id, 0);
    EXPECT_EQ((*SaveReadStoreData::Read()->AcheievementNoteDict->find(3))->id, 3);
}

}  // namespace
