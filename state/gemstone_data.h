#pragma once
// A stack of equal gems (kind 0 to 4: attack, defense, blood, power, wisdom).
#include "state/nullable_text.h"

class GemstoneData {
  public:
    int id = 0;
    NullableText name;
    int level = 0;
    float value = 0;
    float price = 0;
    NullableText icon;
    int num = 0;
};
