#pragma once
// A set bonus of grade-6 special equipment. The four bonuses are fixed in
// SpecialDataGather; a piece of equipment carries its own copy into the save.
#include <string>
#include <utility>

namespace NsBasic {

struct BatterInfo {
    int id = 0;
    std::string name;
    float value = 0;
    std::string valueStr;
    float num = 0;
    std::string numStr;

    BatterInfo() = default;
    BatterInfo(int id, std::string name, float value, std::string valueStr, float num, std::string numStr)
        : id(id),
          name(std::move(name)),
          value(value),
          valueStr(std::move(valueStr)),
          num(num),
          numStr(std::move(numStr)) {}
};

}  // namespace NsBasic
