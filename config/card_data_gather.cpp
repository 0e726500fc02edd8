/*
 * Turns the rows of the hero card section into shared templates keyed by id, and maps colour names
 * to tints. Each row is read by column position, so the order of the fields in the text must match
 * the indices here.
 */
#include "config/card_data_gather.h"

#include <map>

#include "config/config_text.h"

namespace NsBasic {

CardDataGather::CardDataGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("BaseCardDataList");
    std::map<int, int> firstLine;
    for (const ConfigRow& row : section.rows) {
        // The 17 fits the indices 0 to 16 read below; a new column changes both.
        RowFields f(section, row, 17);
        auto card = std::make_shared<BaseCardData>();
        card->id = f.Int(0);
        // emplace changes nothing when the id is taken, so at->second still holds the line of its
        // first row for the message.
        if (auto [at, added] = firstLine.emplace(card->id, row.line); !added)
            f.Fail(0, "expected a hero id not used before, found " + std::to_string(card->id) + " (first on line " +
                          std::to_string(at->second) + ")");
        card->name = f.Text(1);
        card->power = f.Real(2);
        card->wisdom = f.Real(3);
        card->color = f.Text(4);
        card->PowerIncrease = f.Real(5);
        card->WisdomIncrease = f.Real(6);
        card->defense = f.Real(7);
        card->boold = f.Real(8);
        card->BooldIncrease = f.Real(9);
        card->attack = f.Real(10);
        card->price = f.Real(11);
        card->gradeName = f.Text(12);
        card->cardIcon = f.Text(13);
        card->fightIcon = f.Text(14);
        card->seed = f.Real(15);
        card->grade = f.Int(16);
        // std::move is only a cast here, so card->id is read before the assignment empties card.
        BaseCardDic[card->id] = std::move(card);
    }
}

// Alpha is 1 on every path; "Red" or an empty string matches nothing and ends at the white.
Color CardDataGather::GetColorByString(std::string_view colorStr) {
    if (colorStr == "red") return {1, 0, 0, 1};
    if (colorStr == "yellow") return {1, 0.9215686f, 0.0156863f, 1};
    if (colorStr == "purple") return {0.62f, 0.43f, 0.72f, 1};
    if (colorStr == "blue") return {0, 0, 1, 1};
    if (colorStr == "green") return {0, 1, 0, 1};
    return {1, 1, 1, 1};
}

}  // namespace NsBasic
