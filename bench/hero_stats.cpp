// A hero's battle values are computed on demand, every shot: what one shot
// and one hit cost for a fully dressed hero (nine enhanced pieces, one with a
// set bonus, three passive skills, six gems).
#include <benchmark/benchmark.h>

#include "config/read_config.h"
#include "state/card_data.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;

// Built once per benchmark, before the timed loop, so the cost of allocating the pieces, skills
// and gems never enters a figure.
std::shared_ptr<CardData> DressedHero() {
    auto t = std::make_shared<BaseCardData>();
    t->attack = 45;
    t->power = 60;
    t->wisdom = 25;
    t->defense = 8;
    t->boold = 300;
    t->seed = 1.2f;
    auto hero = std::make_shared<CardData>(t);
    // Set after construction, replacing whatever the constructor left there. The power of 430 lies
    // above the 400 named in the set bonus below, even without the pieces' own power.
    hero->power = 430;
    hero->wisdom = 120;
    hero->OccupationId = 3;
    // Fills every slot by index, and must run before the bonus is attached, which dereferences the
    // piece in slot 2. Values vary with the slot: type 8 gets level 1 + 8 % 7 = 2, num 13 and
    // attack 10.5 * 9 = 94.5.
    for (int type = 0; type < CardData::EquipSlotNum; ++type) {
        auto piece = std::make_shared<ArticleData>();
        piece->type = type;
        piece->level = 1 + type % 7;
        piece->num = 5 + type;
        piece->attack = 10.5f * static_cast<float>(type + 1);
        piece->defense = 4.25f;
        piece->power = 3;
        piece->blood = 55;
        piece->seed = 2;
        piece->hurt = 1.5f;
        piece->bloodUp = 2;
        piece->treat = 3;
        (*hero->EquipDataList)[static_cast<size_t>(type)] = piece;
    }
    (*hero->EquipDataList)[2]->batterInfo =
        std::make_shared<BatterInfo>(0, "力量专精", 400, "力量>400", 2, "血量增幅2");
    for (int slot = 0; slot < CardData::UnActiveSkillSlotNum; ++slot) {
        auto skill = std::make_shared<SkillData>();
        skill->data = std::make_shared<SkillBaseData>();
        // Ids run upwards from 7, one for each slot, and the skill's own id is copied from its
        // base data so that the two agree.
        skill->data->id = 7 + slot;
        skill->id = skill->data->id;
        skill->value = 12;
        (*hero->UnActiveSkillDataList)[static_cast<size_t>(slot)] = skill;
    }
    // The list needs its six entries first, since the loop assigns by index and does not append.
    hero->GemstoneDataList = MakeSaveList<GemstoneData>(6);
    for (int socket = 0; socket < 6; ++socket) {
        auto gem = std::make_shared<GemstoneData>();
        // Gives 0, 1, 2, 3, 4, 0: the sixth gem repeats the first one's id.
        gem->id = socket % 5;
        gem->value = 8;
        (*hero->GemstoneDataList)[static_cast<size_t>(socket)] = gem;
    }
    return hero;
}

void BM_HeroShot(benchmark::State& state) {
    // Declared before the hero, so it is in place while the hero is built and, as locals go in
    // reverse order, is released after it.
    test_support::ScopedFixtureConfig config;
    const auto hero = DressedHero();
    // One iteration makes both calls, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(hero->GetAttack(6.5f));
        benchmark::DoNotOptimize(hero->GetSeed());
    }
}
BENCHMARK(BM_HeroShot);

void BM_HeroHitAndHeal(benchmark::State& state) {
    test_support::ScopedFixtureConfig config;
    const auto hero = DressedHero();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hero->GetDefense());
        benchmark::DoNotOptimize(hero->GetUnhurtBatter());
        benchmark::DoNotOptimize(hero->GetTreatNum(6.5f));
    }
}
BENCHMARK(BM_HeroHitAndHeal);

void BM_HeroAttributeText(benchmark::State& state) {
    test_support::ScopedFixtureConfig config;
    const auto hero = DressedHero();
    for (auto _ : state) benchmark::DoNotOptimize(hero->GetCardAttributeInfo());
}
BENCHMARK(BM_HeroAttributeText);

}  // namespace
