#pragma once
// A special (tower) equipment template, one row of "EquipSpeInfoList", with
// the draws that pick its attributes. metaList holds main-attribute ids 0 to 5,
// otherList extra-attribute ids 6 to 10, batterList set-bonus ids 0 to 3.
#include <memory>
#include <string>
#include <vector>

namespace NsBasic {

struct EquipSpecInfo {
    int id = 0;
    int type = 0;
    std::string name;
    int level = 0;
    std::string icon;
    float price = 0;  // written as an integer
    std::shared_ptr<std::vector<int>> occupationIds = std::make_shared<std::vector<int>>();
    std::vector<int> metaList;
    std::vector<int> otherList;
    std::vector<int> batterList;
    std::string describe;

    // The main attributes of a piece with `num` of them. With exactly four
    // entries the first always comes, and num 2 adds one of the other three,
    // num 3 (or more) two of them in list order; otherwise num distinct
    // entries in the order drawn, none when the list is too short.
    std::vector<int> ChoiceMeta(int num) const;
    // `num` distinct values from 0 to MaxNum - 1 in the order drawn; empty
    // when MaxNum < num.
    static std::vector<int> TheChoice(int num, int MaxNum);
    int ChoiceOneOther() const;  // any entry of otherList, repeats allowed
    int GetBatterId() const;     // any entry of batterList
};

}  // namespace NsBasic
