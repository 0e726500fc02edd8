// Every sprite the shipped configuration names, and every one the code names itself,
// has a picture among the assembled resources. The build draws them from the art
// recipes before the tests are built, so a name without a recipe fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "battle/field_picture.h"
#include "config/config_error.h"
#include "config/read_config.h"

namespace {

// Sprites the game loads by a fixed path: the default bullet, the gem monster, the tower's
// map picture, the empty-slot picture and the empty gem socket.
constexpr std::array kFixedSprites = {"Arts/bullet/pb1", "Arts/enemy/bs", "Arts/backgrounds/slt",
                                      "Arts/backgrounds/bk-bk", "Arts/bs/wu"};

std::string ShippedText() {
    std::ifstream in(TORNQ_SOURCE_DIR "/resources/config.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each sprite path with the first place that names it, for the failure message.
std::map<std::string, std::string> NamedSprites(const NsBasic::ReadConfig& c) {
    std::map<std::string, std::string> named;
    auto add = [&](const std::string& path, const std::string& where) { named.emplace(path, where); };
    for (const auto& map : c.MapDataGather().MapDataList)
        add(NsBattle::FieldPicturePath(map.icon), "map " + std::to_string(map.id) + " battle field");
    add(NsBattle::FieldPicturePath(c.SpecialDataGather().TowerMapData.icon), "the tower's battle field");
    for (const auto& [id, card] : c.CardDataGather().BaseCardDic) {
        add(card->cardIcon, "card " + std::to_string(id) + " cardIcon");
        add(card->fightIcon, "card " + std::to_string(id) + " fightIcon");
    }
    for (const auto& enemy : c.MapDataGather().EnemyBaseInfoList) {
        add(enemy.icon, "enemy " + std::to_string(enemy.id) + " icon");
        add(enemy.bicon, "enemy " + std::to_string(enemy.id) + " bicon");
    }
    for (const auto& map : c.MapDataGather().MapDataList) add(map.icon, "map " + std::to_string(map.id) + " icon");
    for (const auto& job : c.OccupationGather().occupationDataList)
        add(job.bicon, "job " + std::to_string(job.id) + " bicon");
    for (const auto& skill : c.SkillDataGather().SkillBaseDataList) {
        add(skill->icon, "skill " + std::to_string(skill->id) + " icon");
        add(skill->bulletIcon, "skill " + std::to_string(skill->id) + " bulletIcon");
    }
    for (const auto& equip : c.EquipGather().EquipBaseList)
        add(equip.icon, "equipment " + std::to_string(equip.id) + " icon");
    for (const auto& special : c.SpecialDataGather().EquipSpecInfoList)
        add(special.icon, "special equipment " + std::to_string(special.id) + " icon");
    for (const auto& [id, material] : c.MetrailGather().MetrailBaseDataDic)
        add(material.icon, "material " + std::to_string(id) + " icon");
    for (const auto& gem : c.GemstoneGather().GemstoneBaseDataList)
        add(gem.icon, "gem " + std::to_string(gem.id) + " icon");
    add(c.SpecialDataGather().TowerMapData.icon, "the tower's map icon");
    for (const char* path : kFixedSprites) add(path, "the code");
    return named;
}

bool IsPng(const std::filesystem::path& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    return in.read(head, sizeof head) && std::equal(head, head + 8, kSignature, [](char a, unsigned char b) {
               return static_cast<unsigned char>(a) == b;
           });
}

TEST(SpritePaths, EveryNamedSpriteIsAPicture) {
    std::map<std::string, std::string> named;
    try {
        named = NamedSprites(NsBasic::ReadConfig(ShippedText()));
    } catch (const NsBasic::ConfigError& e) {
        FAIL() << e.what();
    }
    ASSERT_GT(named.size(), kFixedSprites.size() + 1) << "the configuration names no sprites";

    std::string missing;
    int count = 0;
    for (const auto& [path, where] : named) {
        std::filesystem::path file = std::filesystem::path(TORNQ_RESOURCES_DIR) / (path + ".png");
        if (!IsPng(file) && ++count <= 20) missing += "\n  " + path + " (" + where + ")";
    }
    EXPECT_EQ(count, 0) << count << " of " << named.size() << " sprites have no picture in " TORNQ_RESOURCES_DIR << ":"
                        << missing;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::path(TORNQ_RESOURCES_DIR) / (path + ".png"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every hero has a figure of its own: no two cards, and no two battle figures,
// are the same picture (the generator writes identical pictures as identical files).
TEST(SpritePaths, EveryHeroHasItsOwnPictures) {
    const NsBasic::ReadConfig config(ShippedText());
    for (auto icon : {&NsBasic::BaseCardData::cardIcon, &NsBasic::BaseCardData::fightIcon}) {
        std::map<std::string, std::string> seen;  // picture bytes -> the first hero that shows them
        for (const auto& [id, card] : config.CardDataGather().BaseCardDic) {
            const std::string& path = (*card).*icon;
            const std::string bytes = FileBytes(path);
            ASSERT_FALSE(bytes.empty()) << path;
            const auto [at, fresh] = seen.emplace(bytes, card->name + " (" + path + ")");
            EXPECT_TRUE(fresh) << card->name << " (" << path << ") shows the same picture as " << at->second;
        }
    }
}

}  // namespace
