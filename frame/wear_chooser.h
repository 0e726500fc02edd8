#pragma once
// The shape of the panels that move the player's things between a bag and the
// places something is worn in (a hero's equipment slot, skill slot or gem
// socket): a list of the bag entries that fit the place, the chosen candidate
// on one side ("可装备", button "装备") and what the place holds on the other
// ("已装备", button "卸下").
//
// Putting on always takes off first: what is worn goes back to the bag before
// the candidate leaves it, so a full bag refuses a swap although the candidate
// would free a place in the same step. The panel gives the rules of its kind of
// thing; the chooser keeps the order of the steps.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "frame/base_ui_panel.h"
#include "frame/view_list.h"

namespace NS_UF {

template <class T>
class WearChooser {
  public:
    using Ptr = std::shared_ptr<T>;

    struct Rules {
        // The bag the list walks, and which of its entries fit the place.
        std::function<std::vector<Ptr>&()> bag;
        std::function<bool(T&)> fits;
        // The place worked on now.
        std::function<Ptr&()> place;
        // Puts a worn thing back into the bag, or refuses with the kind's
        // message and changes nothing.
        std::function<bool(const Ptr& worn)> stow;
        // Takes the candidate (or one of its stack) out of the bag and gives
        // what goes into the place. Unset: the entry itself leaves the bag.
        std::function<Ptr(const Ptr& candidate)> take;
        // Draws a list entry, and a side (null: the side is empty). Not const:
        // a thing may look up and keep its template on first use.
        std::function<void(engine::Node& view, T& item)> showEntry;
        std::function<void(engine::Node& side, T* item)> showSide;
        // After a move: save, and redraw what else shows the places.
        std::function<void()> changed;
        // The child of an entry view that marks the chosen one; -1 for none.
        int markChild = -1;
    };

    // Finds the list and the two sides under the panel's view and binds the
    // two buttons; draws nothing yet.
    void Open(BaseUIPanel& panel, std::string_view listContent, const std::string& entryTemplate,
              std::string_view candidateSide, std::string_view wornSide, Rules rules) {
        rules_ = std::move(rules);
        list_ = ViewList(panel.GetObjectTransform(listContent), entryTemplate);
        candidateSide_ = panel.GetObjectTransform(candidateSide);
        wornSide_ = panel.GetObjectTransform(wornSide);
        Bind(candidateSide_, "装备", [this] { Equip(); });
        Bind(wornSide_, "卸下", [this] { Remove(); });
    }

    // Hides every entry view, then shows each fitting bag entry in bag order;
    // a tap makes it the candidate. The marks are all hidden.
    void DrawList() {
        list_.Begin();
        for (const Ptr& item : rules_.bag()) {
            if (!item || (rules_.fits && !rules_.fits(*item))) continue;
            engine::Node* view = list_.Next();
            if (!view) return;
            rules_.showEntry(*view, *item);
            SetMark(view, false);
            if (auto* button = view->getComponent<engine::Button>()) {
                button->onClick.removeAll();
                button->onClick.add([this, item, view] { Select(item, view); });
            }
        }
    }

    void Select(const Ptr& item, engine::Node* view) {
        SetMark(chosenView_, false);
        SetMark(view, true);
        chosenView_ = view;
        candidate_ = item;
        ShowCandidate();
    }
    void ClearCandidate() {
        chosenView_ = nullptr;
        candidate_.reset();
        ShowCandidate();
    }
    void ShowCandidate() {
        if (candidateSide_) rules_.showSide(*candidateSide_, candidate_.get());
    }
    void ShowWorn() {
        if (wornSide_) rules_.showSide(*wornSide_, rules_.place().get());
    }
    // Another place is worked on now: its fitting list, what it holds, no choice.
    void PlaceChanged() {
        DrawList();
        ShowWorn();
        ClearCandidate();
    }

    // "装备": nothing without a candidate; else take off what is worn (a
    // refusal stops here), put the candidate on, clear the choice.
    void Equip() {
        if (!candidate_ || !TakeOff()) return;
        rules_.place() = rules_.take ? rules_.take(candidate_) : TakeEntry(candidate_);
        ClearCandidate();
        Redraw();
    }

    // "卸下": the candidate stays chosen.
    void Remove() {
        if (!rules_.place() || !TakeOff()) return;
        Redraw();
    }

    // Empties the place into the bag; true when the place is empty after.
    bool TakeOff() {
        Ptr& place = rules_.place();
        if (!place) return true;
        if (!rules_.stow(place)) return false;
        place.reset();
        return true;
    }

    const Ptr& Candidate() const { return candidate_; }
    const ViewList& List() const { return list_; }

  private:
    Ptr TakeEntry(const Ptr& item) {
        auto& bag = rules_.bag();
        if (auto it = std::find(bag.begin(), bag.end(), item); it != bag.end()) bag.erase(it);
        return item;
    }
    void Redraw() {
        if (rules_.changed) rules_.changed();
        DrawList();
        ShowWorn();
    }
    void SetMark(engine::Node* view, bool shown) const {
        if (engine::Node* mark = view && rules_.markChild >= 0 ? view->child(size_t(rules_.markChild)) : nullptr)
            mark->setActive(shown);
    }
    static void Bind(engine::Node* side, std::string_view button, std::function<void()> action) {
        engine::Node* node = side ? side->find(button) : nullptr;
        if (auto* b = node ? node->getComponent<engine::Button>() : nullptr) {
            b->onClick.removeAll();
            b->onClick.add(std::move(action));
        }
    }

    Rules rules_;
    ViewList list_;
    engine::Node* candidateSide_ = nullptr;
    engine::Node* wornSide_ = nullptr;
    engine::Node* chosenView_ = nullptr;
    Ptr candidate_;
};

}  // namespace NS_UF
