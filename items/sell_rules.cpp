/*
 * Picks out and removes bag items for sale. A batch sale takes two steps: SellChosenGrades empties
 * the slots of unlocked items of the chosen grades and returns their total price, and
 * DelteNullEquip closes the gaps. RemoveArticle erases one entry directly.
 */
#include "items/sell_rules.h"

#include <algorithm>

namespace NsItems {

bool IsGradeChosen(const SaveBoolArray& choices, int grade) {
    return choices && grade >= 1 && grade <= static_cast<int>(choices->size()) &&
           (*choices)[static_cast<size_t>(grade - 1)] != 0;
}

float SellChosenGrades(const SaveList<NsBasic::ArticleData>& list, const SaveBoolArray& choices) {
    float sum = 0;
    if (!list) return sum;
    for (auto& item : *list) {
        if (item && !item->IsLock && IsGradeChosen(choices, item->grade)) {
            sum += item->price;
            // Emptied rather than erased, which would upset the running loop.
            item = nullptr;
        }
    }
    return sum;
}

void DelteNullEquip(SaveList<NsBasic::ArticleData>& list) {
    auto kept = MakeSaveList<NsBasic::ArticleData>();
    if (list)
        for (const auto& item : *list)
            if (item) kept->push_back(item);
    list = kept;
}

bool RemoveArticle(const SaveList<NsBasic::ArticleData>& list, const NsBasic::ArticleData* item) {
    if (!list || !item) return false;
    // Matched by address, so another item with equal fields is not taken for this one.
    auto it = std::find_if(list->begin(), list->end(), [item](const auto& entry) { return entry.get() == item; });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

}  // namespace NsItems
