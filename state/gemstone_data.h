#pragma once
// A stack of equal gems (kind 0 to 4: attack, defense, blood, power, wisdom).
#include <memory>
#include <string>

#include "config/rolled_items.h"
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

    // A new owned gem from what a recipe rolled (`num` 0: the gem bag counts it as one).
    static std::shared_ptr<GemstoneData> FromRolled(const NsBasic::RolledGem& rolled);

    // "等级：{level}\n{kind}：{value}\n单价：{price}": one gem.
    std::string GetEachInfo() const;
    // GetEachInfo() + "\n数量：{num}": the stack.
    std::string GetInfo() const;
};
