#pragma once
// Small builders for what a hero wears, shared by the hero and item tests.
#include <memory>

#include "config/skill_base_data.h"
#include "state/article_data.h"
#include "state/gemstone_data.h"
#include "state/skill_data.h"

namespace hero_parts {

// A piece of equipment of this type; the caller sets what it adds.
inline std::shared_ptr<NsBasic::ArticleData> Piece(int type, int level = 1) {
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->type = type;
    piece->grade = 1;
    piece->level = level;
    return piece;
}

// A skill whose template (of this id and kind) is already attached.
inline std::shared_ptr<SkillData> Skill(int templateId, float value, int type = 0) {
    auto skill = std::make_shared<SkillData>();
    skill->id = templateId;
    skill->value = value;
    skill->grade = 1;
    skill->data = std::make_shared<NsBasic::SkillBaseData>();
    skill->data->id = templateId;
    skill->data->type = type;
    return skill;
}

inline std::shared_ptr<GemstoneData> Gem(int kind, float value) {
    auto gem = std::make_shared<GemstoneData>();
    gem->id = kind;
    gem->value = value;
    gem->level = 1;
    gem->num = 1;
    return gem;
}

}  // namespace hero_parts
