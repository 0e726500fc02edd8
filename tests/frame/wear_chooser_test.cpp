// The shared bag-and-place shape: the list shows what fits, putting on takes
// off first under the bag's rule, and a refusal changes nothing.
#include "frame/wear_chooser.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/equip_views.h"
#include "tests/support/game_fixture.h"

namespace {

// The kind decides whether a thing fits the place; the id only tells things apart in the checks.
struct Thing {
    int kind = 0;
    int id = 0;
};
using ThingPtr = std::shared_ptr<Thing>;

// A panel whose view is built here: a list content node and the two sides.
class ShelfPanel : public NS_UF::BaseUIPanel {
  public:
    ShelfPanel() : BaseUIPanel(NS_UF::UIType("Tests/Shelf")) {
        view_ = std::make_unique<engine::Node>("Shelf");
        view_->createChild("List");
        for (const char* side : {"可装备", "已装备"}) {
            engine::Node& s = view_->createChild(side);
            s.createChild("id").addComponent<engine::Text>();
            // The candidate's side gets the put-on button and the worn side the take-off button.
            // The comparison goes through std::string because comparing two char pointers would
            // compare addresses and not the text.
            s.createChild(side == std::string("可装备") ? "装备" : "卸下").addComponent<engine::Button>();
        }
        // The base gets a raw pointer while view_ keeps ownership, so the view lives as long as
        // the panel.
        SetPanelObject(view_.get(), nullptr);
    }

    // Wires the chooser to this panel's own bag and place, then draws both the list and the worn
    // side. The rules capture this, so the panel has to stay at the same address while the chooser
    // is in use.
    void Open(size_t capacity, int kind) {
        NS_UF::WearChooser<Thing>::Rules rules;
        // The explicit return type is needed: without it the lambda would return a copy, and the
        // chooser has to change the panel's own bag.
        rules.bag = [this]() -> std::vector<ThingPtr>& { return bag; };
        rules.fits = [kind](const Thing& t) { return t.kind == kind; };
        rules.place = [this]() -> ThingPtr& { return place; };
        // Takes the worn thing into the bag or refuses. The size is checked as it is at the moment
        // of the call, and the comma expression counts the refusal before returning false.
        rules.stow = [this, capacity](const ThingPtr& worn) {
            if (bag.size() >= capacity) return ++refusals, false;
            bag.push_back(worn);
            return true;
        };
        rules.showEntry = [](engine::Node& view, const Thing& t) { view.setName("thing" + std::to_string(t.id)); };
        // A null thing means that the side is empty, and its text is cleared so that no old id
        // remains.
        rules.showSide = [](engine::Node& side, const Thing* t) {
            side.find("id")->getComponent<engine::Text>()->setText(t ? std::to_string(t->id) : "");
        };
        rules.changed = [this] { ++saves; };
        // Marked() reads child 0 of an entry, so the two indexes have to agree.
        rules.markChild = 0;
        chooser.Open(*this, "List", NS_UF::kEquipEntryPath, "可装备", "已装备", std::move(rules));
        chooser.DrawList();
        chooser.ShowWorn();
    }

    // The ids of the entries the list shows, in order.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        // The entry names were set by showEntry as "thing" plus the id. Dropping the first five
        // characters turns "thing10" into 10.
        for (size_t i = 0; i < chooser.List().Shown(); ++i)
            ids.push_back(std::stoi(chooser.List().At(i)->name().substr(5)));
        return ids;
    }
    // The index counts the entries shown and not the places in the bag: with kind 1 and a bag of
    // 10, 20, 11, entry 1 is the thing 11.
    void Choose(size_t entry) { chooser.List().At(entry)->getComponent<engine::Button>()->click(); }
    void Press(const char* path) { PanelObject->find(path)->getComponent<engine::Button>()->click(); }
    std::string Side(const char* side) const {
        return PanelObject->find(std::string(side) + "/id")->getComponent<engine::Text>()->text();
    }
    bool Marked(size_t entry) const { return chooser.List().At(entry)->child(0)->activeSelf(); }

    std::vector<ThingPtr> bag;
    ThingPtr place;
    int refusals = 0;
    int saves = 0;
    NS_UF::WearChooser<Thing> chooser;

  private:
    std::unique_ptr<engine::Node> view_;
};

std::vector<ThingPtr> Things(std::initializer_list<std::pair<int, int>> kindIds) {
    std::vector<ThingPtr> things;
    for (auto [kind, id] : kindIds) things.push_back(std::make_shared<Thing>(Thing{kind, id}));
    return things;
}

TEST(WearChooser, ListsWhatFitsAndMarksTheChoice) {
    test_support::GameFixture game;
    ShelfPanel shelf;
    shelf.bag = Things({{1, 10}, {2, 20}, {1, 11}});
    shelf.Open(3, 1);
    EXPECT_EQ(shelf.Listed(), (std::vector<int>{10, 11}));
    EXPECT_EQ(shelf.Side("可装备"), "");
    shelf.Choose(0);
    shelf.Choose(1);
    // Choosing the second entry has to take the mark off the first, since there is only one
    // candidate at a time.
    EXPECT_FALSE(shelf.Marked(0));
    EXPECT_TRUE(shelf.Marked(1));
    EXPECT_EQ(shelf.Side("可装备"), "11");
}

TEST(WearChooser, PuttingOnTakesOffFirstUnderTheBagsRule) {
    struct Case {
        const char* name;
        bool worn;
        size_t capacity;  // the bag holds three things
        bool refused;
        std::vector<int> bagAfter;
    };
    const Case cases[] = {
        {"an empty place takes the candidate from a full bag", false, 3, false, {20, 11}},
        {"a swap into a full bag is refused", true, 3, true, {10, 20, 11}},
        {"a swap with one free place sends the worn thing to the end", true, 4, false, {20, 11, 99}},
    };
    // Each case builds a new game and shelf, so refusals and saves count from 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::GameFixture game;
        ShelfPanel shelf;
        shelf.bag = Things({{1, 10}, {2, 20}, {1, 11}});
        if (c.worn) shelf.place = std::make_shared<Thing>(Thing{1, 99});
        shelf.Open(c.capacity, 1);
        shelf.Choose(0);
        // In a swap the worn thing is stowed before the candidate leaves the bag. At capacity 3
        // the three things leave no room, so the swap is refused although the candidate would have
        // freed a place. At capacity 4 the bag becomes 10, 20, 11, 99 and, once 10 is put on, 20,
        // 11, 99. With an empty place nothing is stowed, so a full bag does not matter.
        shelf.Press("可装备/装备");
        std::vector<int> ids;
        for (auto& t : shelf.bag) ids.push_back(t->id);
        EXPECT_EQ(ids, c.bagAfter);
        EXPECT_EQ(shelf.refusals, c.refused ? 1 : 0);
        EXPECT_EQ(shelf.saves, c.refused ? 0 : 1);
        EXPECT_EQ(shelf.place->id, c.refused ? 99 : 10);
        EXPECT_EQ(shelf.Side("已装备"), c.refused ? "99" : "10");
        // A refusal keeps the choice; a move clears it.
        EXPECT_EQ(shelf.Side("可装备"), c.refused ? "10" : "");
    }
}

TEST(WearChooser, RemovingListsTheThingLastAndKeepsTheChoice) {
    test_support::GameFixture game;
    ShelfPanel shelf;
    shelf.bag = Things({{1, 10}});
    shelf.place = std::make_shared<Thing>(Thing{1, 99});
    shelf.Open(5, 1);
    shelf.Choose(0);
    shelf.Press("已装备/卸下");
    EXPECT_EQ(shelf.place, nullptr);
    // The thing taken off goes to the end of the bag, and the list is drawn again at once to
    // include it. The candidate 10 is still in the bag, so its side keeps showing it.
    EXPECT_EQ(shelf.Listed(), (std::vector<int>{10, 99}));
    EXPECT_EQ(shelf.Side("已装备"), "");
    EXPECT_EQ(shelf.Side("可装备"), "10");
    // Nothing to remove and nothing chosen: both buttons do nothing.
    shelf.chooser.ClearCandidate();
    shelf.Press("已装备/卸下");
    shelf.Press("可装备/装备");
    // The one save comes from the removal above; the two idle presses add none.
    EXPECT_EQ(shelf.saves, 1);
    EXPECT_EQ(shelf.bag.size(), 2u);
}

}  // namespace
