#pragma once
// The selling steps the bag and its detail panels share. Nothing here saves.
#include "state/article_data.h"
#include "state/save_types.h"

namespace NsItems {

// True when the per-grade choice (index grade - 1) takes this grade; a grade
// outside the choices, as a damaged save may hold, is never taken.
bool IsGradeChosen(const SaveBoolArray& choices, int grade);

// Walks the list in order: every unlocked piece of a chosen grade is set to
// null and its price added to the sum returned. The list keeps its length.
float SellChosenGrades(const SaveList<NsBasic::ArticleData>& list, const SaveBoolArray& choices);

// Replaces the list by a new one of its present entries, in order.
void DelteNullEquip(SaveList<NsBasic::ArticleData>& list);

// Takes the item out of the list; false when it is not there.
bool RemoveArticle(const SaveList<NsBasic::ArticleData>& list, const NsBasic::ArticleData* item);

}  // namespace NsItems
