#pragma once
// The five gem kinds, fixed in the program, and the gem draws.
#include <string>
#include <vector>

#include "config/rolled_items.h"

namespace NsBasic {

struct GemstoneBaseData {
    int id = 0;
    std::string name;
    int level = 1;
    float value = 1;
    float price = 100;
    std::string icon;
};

class GemstoneGather {
  public:
    GemstoneGather();

    std::vector<GemstoneBaseData> GemstoneBaseDataList;

    static int GenerateGemstoneId();  // 0 to 4
    // A gem of kind `id`: value 2^(level - 1), price 100 x 2^(level - 1).
    RolledGem GenerateGemstoneData(int level, int id) const;
    RolledGem GenerateGemstoneData(int level) const;  // of a random kind
    // Whether a kill at this map id or tower layer carries a gem: chance level / 200.
    static bool IsGenerateGemstone(int level);
};

}  // namespace NsBasic
