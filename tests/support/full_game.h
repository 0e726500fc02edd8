/*
 * Builds one StoreData object graph from a pseudo-random stream with a fixed start, so equal
 * arguments to Make give equal games. Each value depends on how many draws came before it, so
 * adding, removing or reordering a draw changes everything after it. The graph shares objects on
 * purpose: card templates, skill templates and job lists are made first and then handed out by
 * pointer, and some heroes hang in two places. Null entries, empty lists and unset fields are
 * mixed in, so code that walks the game meets those cases too.
 */
#pragma once
// A full game for tests and benchmarks: 80 heroes on 20 shared card
// templates, each with equipment, skills and gems; 300 pieces of equipment
// in the bag, material stacks, achievement notes, gift codes and 600 gem
// stacks. Values vary from field to field so that a value written into the
// wrong place shows. Header-only so that the benchmarks can use it too.
#include <cstdint>
#include <memory>
#include <string>

#include "state/store_data.h"

namespace full_game {

// Use one Maker for one game: a second make() on the same object goes on with the stream and the
// piece counter and gives different values.
class Maker {
  public:
    explicit Maker(int bagPieces = 300) : bagPieces_(bagPieces) {}

    std::shared_ptr<StoreData> make() {
        auto s = std::make_shared<StoreData>();
        s->UserId = "velqatfedcba9876543210fedcba9876543210";
        // The fractions used here, .25 and .5, are exact in a float, so these values can be
        // compared without a tolerance.
        s->GoldCoinNum = 987654.25f;
        s->RenownNum = 4321.5f;
        s->BadgeNum = 77;
        s->RankId = 6;
        s->RoleBagPageNum = 7;
        s->EquipBagPageNum = 8;
        s->ChallengeMapId = 9;
        s->CurDiffcultId = 2;
        s->CurTowerLayer = 12;
        s->ChoiceTowerLayer = 11;
        s->GuanGaoNum = 1;
        s->GuanGaoDay = "2024-05-01";
        s->BookFreshDay = "2024-05-01";
        s->TodayDateTimeStr = "2024-05-02";
        s->NetTimeStamp = 1714651200;
        // This stamp and the string below name the same moment, 11:40:00 read as UTC, which is
        // 1200 seconds before NetTimeStamp. Change them together.
        s->GoldGetTimeStamp = 1714650000;
        s->GoldGetTimeStr = "2024-05-02 11:40:00";
        s->MaterialTimeStamp = 1714640000;
        s->GoldLevel = 2;
        s->MaterialLevel = 5;
        s->IsUpdateNetTime = true;
        (*s->BatchSellBools)[1] = (*s->BatchSellBools)[5] = 1;
        (*s->AutoSellBools)[0] = 1;
        s->CurMercenaryData->level = 3;
        s->CurMercenaryData->hurt = 6.5f;
        s->CurMercenaryData->injury = 2.25f;
        s->CurMercenaryData->blood = 9;

        // Twenty templates with ids 200 to 219. The grade is 1 to 6 while the number in gradeName
        // is one lower, so template 7 has grade 2 and the name 品质1.
        for (int i = 0; i < 20; ++i) {
            auto t = std::make_shared<NsBasic::BaseCardData>();
            t->id = 200 + i;
            t->name = "卡牌" + std::to_string(i);
            t->power = real(60);
            t->wisdom = real(60);
            t->color = i % 2 ? "orange" : "purple";
            t->PowerIncrease = real(4);
            t->WisdomIncrease = real(4);
            t->defense = real(25);
            t->boold = 150 + real(100);
            t->BooldIncrease = real(20);
            t->attack = real(35);
            t->price = static_cast<float>(1000 + next(4000));
            t->gradeName = "品质" + std::to_string(i % 6);
            t->cardIcon = "Arts/card/k" + std::to_string(i);
            t->fightIcon = "Arts/fight/k" + std::to_string(i);
            t->seed = 1 + real(2);
            t->grade = 1 + i % 6;
            templates_[i] = t;
        }
        // Skills 0 to 4 have type 1 and a bullet icon; 5 to 14 have type 0 and an empty one. The
        // line break in the description is deliberate content that a writer has to carry through.
        for (int i = 0; i < 15; ++i) {
            auto t = std::make_shared<NsBasic::SkillBaseData>();
            t->id = i;
            t->name = "技能" + std::to_string(i);
            t->type = i < 5 ? 1 : 0;
            t->targetNums = 1 + i % 3;
            t->minValue = real(8);
            t->upValue = real(8);
            t->description = "效果说明\n" + std::to_string(i);
            t->icon = "Arts/skill/k" + std::to_string(i);
            t->bulletIcon = i < 5 ? "Arts/bullet/pb" + std::to_string(i) : "";
            skills_[i] = t;
        }
        // Each piece of equipment points to one of these four lists, so many pieces share the same
        // list object and not just equal contents.
        for (int i = 0; i < 4; ++i) jobs_[i] = std::make_shared<std::vector<int>>();
        *jobs_[0] = {-1};
        *jobs_[1] = {1, 2};
        *jobs_[2] = {3};
        *jobs_[3] = {4, 2, 1};

        std::shared_ptr<NsBasic::CardData> heroes[80];
        for (auto& h : heroes) {
            h = std::make_shared<NsBasic::CardData>();
            h->BaseCardData = templates_[next(20)];
            h->level = next(61);
            h->OccupationId = next(5);
            h->boold = real(2500);
            h->power = real(450);
            h->wisdom = real(450);
            h->seed = h->BaseCardData->seed;
            // About one hero in seven gets -1 here, the rest a whole number from 0 to 79999.
            h->levelExp = next(7) == 0 ? -1.0f : static_cast<float>(next(80000));
            h->EquipDataList = MakeSaveList<NsBasic::ArticleData>(9);
            // Slot e only takes a piece of type e. About a third of the slots are skipped and stay
            // as MakeSaveList left them.
            for (int e = 0; e < 9; ++e)
                if (next(3)) (*h->EquipDataList)[e] = equipment(e);
            h->ActiveSkillDataList = MakeSaveList<SkillData>(1);
            if (next(2)) (*h->ActiveSkillDataList)[0] = skill();
            // Slot 0 is filled for each hero, slot 1 for none and slot 2 for about half, so a gap
            // lies between used slots.
            h->UnActiveSkillDataList = MakeSaveList<SkillData>(3);
            (*h->UnActiveSkillDataList)[0] = skill();
            if (next(2)) (*h->UnActiveSkillDataList)[2] = skill();
            // About a quarter of the heroes skip this block and keep the GemstoneDataList a new
            // CardData starts with.
            if (next(4)) {
                h->GemstoneDataList = MakeSaveList<GemstoneData>(6);
                for (auto& g : *h->GemstoneDataList)
                    if (next(2)) g = gem(1);
            }
        }
        // Hero 2 is left out of the team as a null in the middle. The bag takes heroes 6 to 79,
        // then five nulls, then hero 2, so its last entry follows a run of empty ones.
        for (int i = 0; i < 6; ++i) s->UseCardDatas->push_back(i == 2 ? nullptr : heroes[i]);
        for (int i = 6; i < 80; ++i) s->BagCardData->push_back(heroes[i]);
        s->BagCardData->resize(s->BagCardData->size() + 5);
        s->BagCardData->push_back(heroes[2]);
        (*s->RecruitCardDatas)[0] = std::make_shared<RecruitCardData>(heroes[30]);
        (*s->RecruitCardDatas)[0]->IsRecruited = true;
        // This hero exists only as an offer and has just a template and levelExp, whereas offer 0
        // is hero 30, who is also in the bag. Offer slot 1 is not set.
        auto offer = std::make_shared<NsBasic::CardData>();
        offer->BaseCardData = templates_[5];
        offer->levelExp = 120;
        (*s->RecruitCardDatas)[2] = std::make_shared<RecruitCardData>(offer);

        // Piece 40 is made first and then replaced by null, so its draws are still spent and the
        // later pieces keep their values.
        for (int i = 0; i < bagPieces_; ++i) s->EquipDataList->push_back(equipment(next(9)));
        (*s->EquipDataList)[40] = nullptr;
        // Type 9 lies just past the equipment types 0 to 8. The counts are 99999, 99982 and 99965.
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_shared<NsBasic::ArticleData>();
            m->id = 10001 + i;
            m->type = 9;
            m->name = "材料" + std::to_string(i);
            m->price = 5.0f * static_cast<float>(i + 1);
            m->icon = "Arts/metrail/k" + std::to_string(i);
            m->describe = "材料说明";
            m->grade = 2 + i;
            m->num = 99999 - 17 * i;
            s->MaterialDataList->push_back(m);
        }
        for (int i = 1; i <= 20; ++i) {
            auto note = std::make_shared<AchievementNote>(i * 2);
            note->index = next(5);
            note->total = next(50000);
            s->AcheievementNoteDict->insert(i * 2, note);
        }
        // One list gets four skills and the other stays empty but not null, two states that must
        // not be confused.
        s->BookActivateSkiList = MakeSaveList<SkillData>();
        for (int i = 0; i < 4; ++i) s->BookActivateSkiList->push_back(skill());
        s->BookUnActivateSkiList = MakeSaveList<SkillData>();
        for (int i = 0; i < 20; ++i) s->SkillDataList->push_back(skill());
        for (const char* code : {"73sunny", "VIP888", "新春快乐", "tornq2024", "xyz"})
            s->ExchangeEdDic->insert(code, "2024-04-1" + std::to_string(next(10)));
        for (int i = 0; i < 600; ++i) s->GemstoneDatas->push_back(gem(1 + next(40)));
        return s;
    }

  private:
    // Gives 0 to n - 1; n must be above zero. The low bits of such a generator repeat quickly, so
    // the lowest eight are dropped. The first call turns 777 into 2307240148, shifted to 9012656;
    // with n = 6000 that gives 656, so the first template's power is 6.56.
    int next(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
    }
    float real(int n) { return static_cast<float>(next(n * 100)) / 100.0f; }

    std::shared_ptr<SkillData> skill() {
        auto s = std::make_shared<SkillData>();
        const auto& t = skills_[next(15)];
        s->id = t->id;
        s->value = real(90);
        s->grade = 1 + next(6);
        s->goldNum = static_cast<float>(next(8000));
        // About one skill in four has an id but no link to its template.
        if (next(4)) s->data = t;
        return s;
    }

    std::shared_ptr<GemstoneData> gem(int num) {
        auto g = std::make_shared<GemstoneData>();
        // Only five ids exist, so many stacks share id, name and icon and differ in level, value
        // or price.
        g->id = next(5);
        g->name = "宝石" + std::to_string(g->id);
        g->level = 1 + next(10);
        g->value = real(70);
        g->price = static_cast<float>(next(1500));
        g->icon = "Arts/gem/k" + std::to_string(g->id);
        g->num = num;
        return g;
    }

    std::shared_ptr<NsBasic::ArticleData> equipment(int type) {
        const int k = pieces_++;
        auto a = std::make_shared<NsBasic::ArticleData>();
        a->type = type;
        a->name = "装备" + std::to_string(k % 40);
        a->price = real(2500);
        a->icon = "Arts/equip/k" + std::to_string(type);
        // Three cases by piece number: 6 leaves describe unset, 5 makes it empty and 7 gives a
        // text ending in 7. A multiple of both, such as 30, stays unset.
        if (k % 6) a->describe = k % 5 ? "装备说明\n" + std::to_string(k % 30) : "";
        a->grade = 1 + next(6);
        a->num = next(21);
        a->level = 1 + next(7);
        a->occupationIds = jobs_[next(4)];
        a->attack = real(90);
        a->power = real(40);
        a->wisdom = real(40);
        a->blood = real(250);
        a->defense = real(50);
        a->seed = real(12);
        a->attackRatio = real(1);
        a->powerRatio = real(1);
        a->wisdomRatio = real(1);
        a->bloodRatio = real(1);
        a->defenseRatio = real(1);
        a->seedRatio = real(1);
        a->IsLock = next(3) == 0;
        if (next(2)) {
            a->OtherIds = std::make_shared<std::vector<int>>();
            a->OtherValues = std::make_shared<std::vector<float>>();
            a->OtherRatios = std::make_shared<std::vector<float>>();
            // The three lists grow together, so entry i of each belongs to the same bonus. There
            // are one to three entries, with ids from 6 to 10 that may repeat.
            for (int n = 1 + next(3); n > 0; --n) {
                a->OtherIds->push_back(6 + next(5));
                a->OtherValues->push_back(real(15));
                a->OtherRatios->push_back(real(1));
            }
            a->BeTreated = real(8);
            a->hurt = real(8);
            a->treat = real(8);
            a->bloodUp = real(8);
            a->reduceHurt = real(8);
        }
        if (next(10) == 0)
            a->batterInfo =
                std::make_shared<NsBasic::BatterInfo>(next(4), "智力专精", 400.0f, "智力超过400", 3.0f, "每点加成3%");
        return a;
    }

    int bagPieces_;
    uint32_t state_ = 777;
    int pieces_ = 0;
    std::shared_ptr<NsBasic::BaseCardData> templates_[20];
    std::shared_ptr<NsBasic::SkillBaseData> skills_[15];
    SaveIntList jobs_[4];
};

// bagPieces: the equipment in the bag, which sets the size of the record
// (about 60 for 100 KB, 300 for 220 KB, 3000 for 1 MB); at least 41.
inline std::shared_ptr<StoreData> Make(int bagPieces = 300) { return Maker(bagPieces).make(); }

}  // namespace full_game
