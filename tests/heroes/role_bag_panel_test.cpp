// The role bag on the running game: its lists, drawing, dragging through the
// input path, compacting, sorting, pages and the return from a panel above.
#include "heroes/role_bag_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/image.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Hero;
using NsBasic::CardData;
using NsHeroes::RoleBagPanel;
using test_support::GameFixture;
using CardRef = std::shared_ptr<CardData>;

// A full-screen panel standing in for the panels the bag opens.
class AbovePanel : public NS_UF::BaseUIPanel {
  public:
    // Borrows an existing prefab so that it can be pushed like a real panel; it adds no behaviour
    // of its own.
    AbovePanel() : BaseUIPanel(NS_UF::UIType("Prefabs/Panel/隐私Panel")) {}
};

// Bag and Team return the list entry itself, so a test can both read and replace a hero. The index
// runs over the whole list, 0 to 79 for the bag and 0 to 5 for the team, whatever page is shown.
// The lists need their lengths first, from InitStoreCardDatas, a first added hero or an opened
// panel.
CardRef& Bag(GameFixture& game, int i) { return (*game.Data().BagCardData)[static_cast<size_t>(i)]; }
CardRef& Team(GameFixture& game, int i) { return (*game.Data().UseCardDatas)[static_cast<size_t>(i)]; }

RoleBagPanel& Open(GameFixture& game) {
    auto panel = std::make_shared<RoleBagPanel>();
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

// Slots count from 0 here and from 1 in the node names. A bag slot is a place on the page shown:
// slot 0 is entry 0 on the first page and entry 8 on the second. The path finds a card only while
// it hangs in its slot, which is not so during a drag.
std::string BagCard(int slot) { return "Middle/角色背包区/背包" + std::to_string(slot + 1) + "/RoleBagItem"; }
std::string TeamCard(int slot) { return "Middle/角色上阵区/上阵" + std::to_string(slot + 1) + "/RoleBagItem"; }

void Drag(GameFixture& game, const std::string& fromPath, const std::string& toPath) {
    engine::Node* from = game.Find(fromPath);
    engine::Node* to = game.Find(toPath);
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a Drag
    // still run and may fail as a consequence.
    ASSERT_TRUE(from && to) << fromPath << " -> " << toPath;
    hero_panels::DragPointer(game, hero_panels::Centre(*from), hero_panels::Centre(*to));
}

TEST(RoleBag, ANewGameOpensWithSixEmptyTeamSlotsAndEightyBagEntries) {
    GameFixture game;
    Open(game);
    ASSERT_EQ(game.Data().UseCardDatas->size(), 6u);
    ASSERT_EQ(game.Data().BagCardData->size(), 80u);
    EXPECT_EQ(game.Data().GetRoleNum(), 0);
    EXPECT_EQ(hero_panels::TextAt(game, "Middle/背包按钮/页码/Text"), "1/2");
    // The card nodes exist for empty slots too and are merely hidden, so the lookup finds them and
    // only their active state tells whether a hero is there.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(game.Find(BagCard(i))->activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(game.Find(TeamCard(i))->activeSelf());
}

TEST(RoleBag, HeroesEnterOnlyTheFirstEmptyEntriesOfTheOpenPages) {
    GameFixture game;  // the lists are still empty: the first hero gives them their lengths
    // Fills exactly the two open pages, 2 × 8. AddRoleCardData takes no game, so it works on the
    // running one and needs the fixture above.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(RoleBagPanel::AddRoleCardData(Hero(game, 1))) << i;
    // A gap in the middle of the full pages: the next hero must land in entry 5 and not be
    // appended after entry 15.
    Bag(game, 5) = nullptr;
    CardRef late = Hero(game, 2);
    EXPECT_TRUE(RoleBagPanel::AddRoleCardData(late));
    EXPECT_EQ(Bag(game, 5), late);
    // Full open pages refuse though the closed ones are empty.
    EXPECT_FALSE(RoleBagPanel::AddRoleCardData(Hero(game, 2)));
    EXPECT_EQ(game.Data().GetRoleNum(), 16);
    EXPECT_EQ(game.Data().BagCardData->size(), 80u);
}

TEST(RoleBag, ACardShowsNameLevelJobAndPictureInItsGradeColour) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    Bag(game, 2) = Hero(game, 2, 7);
    // Only the bag hero gets a job. The team hero keeps its default, which gives the text for a
    // hero without one, so both ways of filling the job line are covered.
    Bag(game, 2)->OccupationId = 1;
    Team(game, 4) = Hero(game, 3, 12);
    Open(game);
    engine::Node* card = game.Find(BagCard(2));
    ASSERT_TRUE(card->activeSelf());
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(2) + "/名字"), "白霜");
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(2) + "/等级"), "Lv.7");
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(2) + "/职业"),
              game.Manager().ReadConfig->OccupationGather().GetOccupationNameById(1));
    EXPECT_EQ(card->getComponent<engine::Image>()->color(), (engine::Color{0, 1, 0, 1}));  // "green"
    EXPECT_NE(card->child(3)->getComponent<engine::Image>()->sprite(), nullptr);
    EXPECT_EQ(hero_panels::TextAt(game, TeamCard(4) + "/职业"), "未转职");
    EXPECT_EQ(game.Find(TeamCard(4))->getComponent<engine::Image>()->color(),
              (engine::Color{0.62f, 0.43f, 0.72f, 1}));  // "purple"
}

// Start: team [C, -, -, -, -, -]; page 0 [A, B, -, ...].
struct DragCase {
    const char* what;
    // Node paths: the drag starts at the centre of the first node and ends at the centre of the
    // second.
    std::string from, to;
    std::vector<char> team, page;  // expected, '-' empty
};

TEST(RoleBag, DraggingACardOntoASlotOrAPartOfACardSwapsTheTwoSlots) {
    // A drop on an empty slot is a swap with nothing: A dropped on team slot 3 leaves entry 0
    // empty. A drop on a name, picture or level counts as one on the slot of that card: C dropped
    // on B's picture puts C in entry 1 and B in team slot 1. No hero is ever lost or doubled, and
    // the rest of the bag does not move up.
    const DragCase cases[] = {
        {"bag card onto an empty team slot joins the team",
         BagCard(0),
         "Middle/角色上阵区/上阵3",
         {'C', '-', 'A', '-', '-', '-'},
         {'-', 'B', '-', '-'}},
        {"team card onto an empty bag slot leaves the team",
         TeamCard(0),
         "Middle/角色背包区/背包4",
         {'-', '-', '-', '-', '-', '-'},
         {'A', 'B', '-', 'C'}},
        {"bag card onto another bag card's name",
         BagCard(0),
         BagCard(1) + "/名字",
         {'C', '-', '-', '-', '-', '-'},
         {'B', 'A', '-', '-'}},
        {"team card onto a bag card's picture",
         TeamCard(0),
         BagCard(1) + "/头像",
         {'B', '-', '-', '-', '-', '-'},
         {'A', 'C', '-', '-'}},
        {"bag card onto a team card's level",
         BagCard(1),
         TeamCard(0) + "/等级",
         {'B', '-', '-', '-', '-', '-'},
         {'A', 'C', '-', '-'}},
        {"team card onto an empty team slot",
         TeamCard(0),
         "Middle/角色上阵区/上阵6",
         {'-', '-', '-', '-', '-', 'C'},
         {'A', 'B', '-', '-'}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, since every drag changes the lists and the expectations all
        // start from the same layout.
        GameFixture game;
        RoleBagPanel::InitStoreCardDatas();
        const CardRef a = Hero(game, 1), b = Hero(game, 2), cc = Hero(game, 3);
        // Compares by identity, so a copy of a hero would show as '?' and fail the case even if
        // its id and level were right.
        auto letter = [&](const CardRef& h) { return h == a ? 'A' : h == b ? 'B' : h == cc ? 'C' : h ? '?' : '-'; };
        Bag(game, 0) = a;
        Bag(game, 1) = b;
        Team(game, 0) = cc;
        Open(game);
        Drag(game, c.from, c.to);

        std::vector<char> team, page;
        for (int i = 0; i < 6; ++i) team.push_back(letter(Team(game, i)));
        for (int i = 0; i < 4; ++i) page.push_back(letter(Bag(game, i)));
        EXPECT_EQ(team, c.team);
        EXPECT_EQ(page, c.page);
        // The views follow the lists, and the move was saved.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(game.Find(TeamCard(i))->activeSelf(), Team(game, i) != nullptr) << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(game.Find(BagCard(i))->activeSelf(), Bag(game, i) != nullptr) << i;
        // Compares the number of heroes in the team, not their places. The first case raises it
        // from 1 to 2, the second lowers it to 0; a swap inside the team leaves it unchanged.
        EXPECT_EQ(hero_panels::Saved()->GetUseCount(), game.Data().GetUseCount());
    }
}

TEST(RoleBag, TheDraggedCardFollowsThePointerAboveBothAreasAndSnapsBack) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    Bag(game, 0) = Hero(game, 1);
    Open(game);
    engine::Node* card = game.Find(BagCard(0));
    // Slot and rectangle are remembered before the drag, because the card leaves its slot while it
    // is being dragged.
    engine::Node* slot = card->parent();
    const engine::RectF home = card->worldRect();
    const engine::Vec2 from = hero_panels::Centre(*card);
    const engine::Vec2 to{540, 600};  // over the bag's title, outside every slot

    // The events are sent one by one instead of through DragPointer, because the checks below need
    // the state in the middle of the drag, with the button still down.
    auto& events = game.Engine().events();
    events.pointerMove(from);
    events.pointerDown(from);
    events.pointerMove({from.x + 100, from.y + 50});
    events.pointerMove(to);
    game.Frames(1);
    // Hanging under the common parent as its last child puts the card above both the bag and the
    // team area; left in its slot, it could be covered by whatever is drawn later.
    EXPECT_EQ(card->parent(), game.Find("Middle"));
    EXPECT_EQ(card->siblingIndex(), static_cast<int>(game.Find("Middle")->childCount()) - 1);  // drawn last
    EXPECT_NEAR(hero_panels::Centre(*card).x, to.x, 0.5f);
    EXPECT_NEAR(hero_panels::Centre(*card).y, to.y, 0.5f);
    // If the dragged card caught the pointer, it would hide the slot under it and no drop could
    // find its target. The result may be null when nothing else lies there.
    engine::Node* below = events.hitTest(to);  // it lets the pointer through to what lies below
    EXPECT_FALSE(below && below->isSelfOrDescendantOf(*card));

    // Over a slot, a frame marks where the card would land; elsewhere nothing is marked.
    engine::Node* target = game.Find("Middle/角色上阵区/上阵2");
    events.pointerMove(hero_panels::Centre(*target));
    engine::Node* mark = game.Find("Middle/落点");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_NEAR(hero_panels::Centre(*mark).x, hero_panels::Centre(*target).x, 0.5f);
    // The frame comes before the card among the children, so it is drawn beneath it and never
    // covers what is being dragged.
    EXPECT_LT(mark->siblingIndex(), card->siblingIndex());
    events.pointerMove(to);
    // Leaving the slot has to hide the frame again, as it would otherwise promise a landing place
    // that a drop here does not have.
    EXPECT_FALSE(mark->activeSelf());

    events.pointerUp(to);
    game.Frames(1);
    EXPECT_EQ(card->parent(), slot);
    // The position is checked as well as the parent: a card put back under its slot could still
    // keep the offset from the drag.
    const engine::RectF back = card->worldRect();
    EXPECT_FLOAT_EQ(back.x, home.x);
    EXPECT_FLOAT_EQ(back.y, home.y);
    EXPECT_FLOAT_EQ(back.w, home.w);
    // At its centre the pointer meets a part of the card, not the card node itself, hence the
    // comparison with the parent.
    EXPECT_EQ(events.hitTest(from)->parent(), card);  // it catches the pointer again
}

TEST(RoleBag, ADropOnItsOwnSlotSavesAndADropOnNothingOrACardRootDoesNot) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    const CardRef a = Hero(game, 1), b = Hero(game, 2);
    Bag(game, 0) = a;
    Bag(game, 1) = b;
    Open(game);
    game.Data().GoldCoinNum = 1234;  // only in memory: a save shows it in the file

    engine::Node* other = game.Find(BagCard(1));
    const engine::RectF r = other->worldRect();
    const engine::Vec2 root{r.x + 5, r.y + 5};  // the card's own frame, outside its parts
    // Makes sure that the point hits the card node itself. On one of its parts the drop would
    // count as a swap, and the case meant here would go untested.
    ASSERT_EQ(game.Engine().events().hitTest(root), other);
    hero_panels::DragPointer(game, hero_panels::Centre(*game.Find(BagCard(0))), root);
    EXPECT_EQ(Bag(game, 0), a);
    EXPECT_EQ(Bag(game, 1), b);
    Drag(game, BagCard(0), "Middle/背包标题");
    EXPECT_EQ(Bag(game, 0), a);
    // The file still has the old gold after both drops, so neither of them saved. These checks
    // have to come before the drop on the own slot, which writes 1234 to the file.
    EXPECT_EQ(hero_panels::Saved()->GoldCoinNum, 10000);

    const engine::Vec2 centre = hero_panels::Centre(*game.Find(BagCard(0)));
    // 100 units further down is still the same slot. The swap of the slot with itself changes
    // nothing, but it goes through the normal path and saves.
    hero_panels::DragPointer(game, centre, {centre.x, centre.y + 100});  // still over its own slot
    EXPECT_EQ(Bag(game, 0), a);
    EXPECT_EQ(hero_panels::Saved()->GoldCoinNum, 1234);
}

TEST(RoleBag, PagesTurnWithinTheOpenPagesAndBagSlotsMeanThePageOnScreen) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    const CardRef first = Hero(game, 1), ninth = Hero(game, 2), beyond = Hero(game, 3);
    Bag(game, 0) = first;
    Bag(game, 8) = ninth;
    Bag(game, 16) = beyond;  // page 3, not open
    RoleBagPanel& panel = Open(game);

    // Open does not clear the sounds in this file, so those of the opening are dropped here before
    // the click is checked.
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click("Middle/背包按钮/上一页"));
    // Already on the first page, so the number stays at 0 and does not go negative; the button
    // sounds all the same.
    EXPECT_EQ(panel.CurPageNum, 0);
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
    ASSERT_TRUE(game.Click("Middle/背包按钮/下一页"));
    EXPECT_EQ(hero_panels::TextAt(game, "Middle/背包按钮/页码/Text"), "2/2");
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(0) + "/名字"), "白霜");
    ASSERT_TRUE(game.Click("Middle/背包按钮/下一页"));
    // Stops at the second page although the bag has entries beyond it: the limit is the number of
    // open pages, not the length of the list.
    EXPECT_EQ(panel.CurPageNum, 1);

    // Slot 0 on the second page means entry 1 × 8 + 0 = 8. Without the page offset the drag would
    // move the hero in entry 0, which the check below rules out.
    Drag(game, BagCard(0), "Middle/角色上阵区/上阵1");
    EXPECT_EQ(Team(game, 0), ninth);
    EXPECT_EQ(Bag(game, 8), nullptr);
    EXPECT_EQ(Bag(game, 0), first);

    ASSERT_TRUE(game.Click("Middle/背包按钮/上一页"));
    EXPECT_EQ(hero_panels::TextAt(game, "Middle/背包按钮/页码/Text"), "1/2");
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(0) + "/名字"), "青木");
}

TEST(RoleBag, CompactingPacksTheOpenPagesInTheirOrderAndSaves) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    // The fifth hero has the same card as the first but is another object, so the pointer
    // comparisons below can tell the two apart.
    const CardRef a = Hero(game, 1), b = Hero(game, 2), c = Hero(game, 3), d = Hero(game, 4), e = Hero(game, 1);
    Bag(game, 0) = a;
    Bag(game, 2) = b;
    Bag(game, 4) = c;
    Bag(game, 8) = d;
    Bag(game, 20) = e;  // beyond the two open pages: left alone
    Open(game);
    ASSERT_TRUE(game.Click("Middle/背包按钮/整理"));

    const std::vector<CardRef> packed{a, b, c, d};
    // The heroes from entries 0, 2, 4 and 8 move to 0, 1, 2 and 3 in that order. The last one
    // crosses from the second page to the first, so the open pages are packed together and not
    // each on its own.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Bag(game, i), i < 4 ? packed[static_cast<size_t>(i)] : nullptr) << i;
    EXPECT_EQ(Bag(game, 20), e);
    // Slot 4 held a hero before, so its card must now be hidden: the views are redrawn, not just
    // the list.
    EXPECT_TRUE(game.Find(BagCard(3))->activeSelf());
    EXPECT_FALSE(game.Find(BagCard(4))->activeSelf());
    auto saved = hero_panels::Saved();
    EXPECT_NE((*saved->BagCardData)[3], nullptr);
    EXPECT_EQ((*saved->BagCardData)[8], nullptr);
}

TEST(RoleBag, SortingOrdersTheWholeBagByGradeOrLevelWithEmptySlotsLast) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    // Grades: card 1 = 1, 3 = 4, 4 = 6.
    const CardRef g4lv12 = Hero(game, 3, 12), g6lv1 = Hero(game, 4, 1), g4lv30 = Hero(game, 3, 30),
                  g1lv50 = Hero(game, 1, 50);
    Bag(game, 1) = g4lv12;
    Bag(game, 3) = g6lv1;
    Bag(game, 6) = g4lv30;
    Bag(game, 40) = g1lv50;  // on a closed page: the sort takes the whole bag
    Open(game);
    // Puts the unsorted bag, whose entry 0 is empty, into the file. Finding that entry empty there
    // later shows that neither sort has saved.
    game.Manager().Save();

    // Reads the first five entries: the four heroes and one more, which must be empty.
    auto front = [&] {
        std::vector<CardRef> out;
        for (int i = 0; i < 5; ++i) out.push_back(Bag(game, i));
        return out;
    };
    ASSERT_TRUE(game.Click("Middle/背包按钮/品级排序"));
    // Highest grade first; within grade 4 the higher level wins, so 30 stands before 12 although
    // it came later in the bag.
    EXPECT_EQ(front(), (std::vector<CardRef>{g6lv1, g4lv30, g4lv12, g1lv50, nullptr}));
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(0) + "/名字"), "玄光");
    ASSERT_TRUE(game.Click("Middle/背包按钮/等级排序"));
    // Highest level first, 50, 30, 12, 1, whatever the grade: the hero that led the grade order is
    // now the last.
    EXPECT_EQ(front(), (std::vector<CardRef>{g1lv50, g4lv30, g4lv12, g6lv1, nullptr}));
    // 80 entries less 4 heroes leave 76 empty ones, so the sort neither drops entries nor shortens
    // the list.
    EXPECT_EQ(std::count(game.Data().BagCardData->begin(), game.Data().BagCardData->end(), nullptr), 76);
    // Sorting does not save by itself; closing the panel does.
    EXPECT_EQ((*hero_panels::Saved()->BagCardData)[0], nullptr);
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ((*hero_panels::Saved()->BagCardData)[0]->level, 50);
}

TEST(RoleBag, ReturningFromAPanelAboveRewritesOnlyLevelsAndJobs) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    Bag(game, 0) = Hero(game, 1, 3);
    Team(game, 0) = Hero(game, 2, 4);
    Open(game);
    game.Push(std::make_shared<AbovePanel>());
    // These changes are made while the other panel covers the bag, and nothing tells the bag about
    // them; the new texts can only come from what it does when it is uncovered.
    Bag(game, 0)->level = 9;
    Team(game, 0)->OccupationId = 2;
    Bag(game, 1) = Hero(game, 3);  // not drawn: only level and job change above
    game.Data().GoldCoinNum = 777;
    game.Manager().PanelManager->Pop();
    game.Frames(1);
    EXPECT_EQ(hero_panels::TextAt(game, BagCard(0) + "/等级"), "Lv.9");
    EXPECT_EQ(hero_panels::TextAt(game, TeamCard(0) + "/职业"),
              game.Manager().ReadConfig->OccupationGather().GetOccupationNameById(2));
    // The entry holds a hero now, but its card stays hidden: the return rewrites texts and does
    // not redraw the page. A panel that adds or removes heroes while above would therefore leave
    // the bag showing its old cards.
    EXPECT_FALSE(game.Find(BagCard(1))->activeSelf());
    EXPECT_EQ(hero_panels::TextAt(game, "Top/金币/Text"), "777");
}

}  // namespace
