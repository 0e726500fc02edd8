#pragma once
// A hero card template: one row of "BaseCardDataList". Heroes keep a shared
// pointer to their template, and the save file carries it with them.
#include <string>

namespace NsBasic {

struct BaseCardData {
    int id = 0;
    std::string name;
    float power = 0;
    float wisdom = 0;
    std::string color;
    float PowerIncrease = 0;
    float WisdomIncrease = 0;
    float defense = 0;
    float boold = 0;
    float BooldIncrease = 0;
    float attack = 0;
    float price = 0;
    std::string gradeName;
    std::string cardIcon;
    std::string fightIcon;
    float seed = 0;
    int grade = 0;
};

}  // namespace NsBasic
