// Checks the facts the game's content must hold, on resources/config.txt as shipped.
// It splits the text with its own few lines, by the rules of the format, so that it
// can run before and beside the real reader; the reader's start-up checks replace it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// Splits at every sep, keeping empty pieces so that an empty field shows up.
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    // The piece after the last separator is added even when empty, so n separators give n + 1
    // pieces: "a$|$" gives "a" and "", and an empty string gives one empty piece. The separator
    // must not be empty, or the search would never move on.
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

struct Config {
    std::map<std::string, Rows> sections;
    std::vector<std::string> faults;  // each names the section, the row and what is wrong

    // Unlike the map's own operator[], this works on a const Config and adds nothing for an
    // unknown name. It returns a shared empty table, static so that the reference stays valid, and
    // a loop over a missing section simply runs zero times.
    const Rows& operator[](const std::string& name) const {
        static const Rows none;
        auto it = sections.find(name);
        return it == sections.end() ? none : it->second;
    }
};

Config Load() {
    Config c;
    // Binary mode leaves the line ends as they are on disk, and the loop below turns each CR LF
    // into LF itself. A file that cannot be opened gives empty text and no faults; the section
    // count in FollowsTheTextFormat then catches it.
    std::ifstream in(TORNQ_SOURCE_DIR "/resources/config.txt", std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    // Points at the rows of the section being read. Inserting into a std::map does not move its
    // other elements, so the pointer holds while sections are added.
    Rows* cur = nullptr;
    std::string name;
    for (const std::string& line : Split(text, "\n")) {
        if (line.empty()) continue;
        if (line.rfind("$start$", 0) == 0) {
            // 7 is the length of "$start$"; the rest of the line is the section name.
            name = line.substr(7);
            // A repeated name is only recorded as a fault. Its rows are then appended to those of
            // the earlier section.
            if (c.sections.count(name)) c.faults.push_back(name + ": section named twice");
            cur = &c.sections[name];
            continue;
        }
        if (!cur) {
            c.faults.push_back("text before the first section marker");
            continue;
        }
        // The three separators nest, and none occurs inside another, so splitting at one level
        // leaves the deeper ones whole: "a$|$b$||$c" gives "a" and "b$||$c".
        Row fields = Split(line, "$|$");
        for (const std::string& f : fields) {
            // Looks for an empty piece at every depth, but reports a field once however many of
            // its pieces are empty.
            bool empty = f.empty();
            for (const std::string& e : Split(f, "$||$"))
                for (const std::string& part : Split(e, "$|||$")) empty = empty || part.empty();
            // The row has not been stored yet, so size() + 1 is its number counted from 1. It is
            // stored even when faulty.
            if (empty) c.faults.push_back(name + " row " + std::to_string(cur->size() + 1) + ": empty field");
        }
        cur->push_back(fields);
    }
    return c;
}

// Reads the file on the first call and keeps the result for the other tests in this process. It is
// const, so no test can change what the next one sees.
const Config& Cfg() {
    static const Config c = Load();
    return c;
}

// Succeeds only if strtol consumed the whole string, so "12a" fails. The empty string needs its
// own check because there the end pointer also rests on the terminator. The size of the number is
// not checked.
bool IsInt(const std::string& s) {
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}
// strtod also takes exponents, hexadecimal, inf and nan. Refusing the letters e, x and n rules
// these out and leaves plain decimals.
bool IsReal(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && s.find_first_of("eExXnN") == std::string::npos;
}
// atoi gives 0 for text that is no number and stops at the first odd character, so the shape of
// the fields is left to FollowsTheTextFormat.
int Int(const std::string& s) { return std::atoi(s.c_str()); }
double Real(const std::string& s) { return std::atof(s.c_str()); }
std::vector<int> Ints(const std::string& s) {
    std::vector<int> out;
    for (const std::string& e : Split(s, "$||$")) out.push_back(Int(e));
    return out;
}

// Field kinds by position: i int, r real, t text, l int list, p recruit groups.
const std::map<std::string, std::string> kLayouts = {
    {"BaseCardDataList", "itrrtrrrrrrrtttri"},
    {"EquipTypeList", "it"},
    {"EquipGradeList", "itr"},
    {"EquipBaseList", "iitiilrrrrrrrrrrtrt"},
    {"EnemyLevelDataList", "irrrrtr"},
    {"PlayerLevelDataList", "ir"},
    {"MapDataList", "itiiiiiirrt"},
    {"LayerEnemyNumList", "iiiii"},
    {"MapDiffcultRatioList", "itrr"},
    {"EnemyGradeRatioList", "itrrrt"},
    {"EnemyBaseInfoList", "ititrt"},
    {"MercenaryDataList", "irrrr"},
    {"OccupationDataList", "itttt"},
    {"RankItemDataList", "itrtir"},
    {"RecruitInfoList", "tprr"},
    {"SkillBaseDataList", "itiirrttt"},
    {"MetrailBaseDataList", "iitiitrt"},
    {"EquipSpeInfoList", "iititillllt"},
};

TEST(ConfigContent, FollowsTheTextFormat) {
    const Config& c = Cfg();
    EXPECT_TRUE(c.faults.empty()) << c.faults.front();
    // With the loop below, which demands rows for each known name, an equal count also proves that
    // the file has no section unknown to kLayouts.
    EXPECT_EQ(c.sections.size(), kLayouts.size());
    for (const auto& [name, kinds] : kLayouts) {
        ASSERT_FALSE(c[name].empty()) << name << " is missing or empty";
        for (size_t r = 0; r < c[name].size(); ++r) {
            const Row& row = c[name][r];
            std::string at = name + " row " + std::to_string(r + 1);
            // Longer rows are accepted, but a shorter one must end the test here, before the loop
            // reads row[i].
            ASSERT_GE(row.size(), kinds.size()) << at;
            for (size_t i = 0; i < kinds.size(); ++i) {
                const std::string& f = row[i];
                // Stays true for kind t, which takes any text; empty fields were already recorded
                // by Load.
                bool ok = true;
                if (kinds[i] == 'i') ok = IsInt(f);
                if (kinds[i] == 'r') ok = IsReal(f);
                if (kinds[i] == 'l')
                    for (const std::string& e : Split(f, "$||$")) ok = ok && IsInt(e);
                if (kinds[i] == 'p')
                    for (const std::string& g : Split(f, "$||$")) {
                        auto parts = Split(g, "$|||$");
                        ok = ok && parts.size() == 3 && IsInt(parts[0]) && IsInt(parts[1]) && IsInt(parts[2]);
                    }
                EXPECT_TRUE(ok) << at << " field " << i << ": \"" << f << "\"";
            }
        }
    }
}

TEST(ConfigContent, HeroesAndRecruiting) {
    const Config& c = Cfg();
    std::map<int, int> gradeOf;
    const std::set<std::string> colours = {"red", "yellow", "purple", "blue", "green", "white"};
    for (const Row& r : c["BaseCardDataList"]) {
        // emplace refuses a key that exists, so its second value is false for a repeated card id.
        // Field 16 is the grade.
        EXPECT_TRUE(gradeOf.emplace(Int(r[0]), Int(r[16])).second) << "card " << r[0] << " twice";
        EXPECT_TRUE(colours.count(r[4])) << r[1] << ": colour " << r[4];
        EXPECT_GT(Real(r[5]) + Real(r[6]), 0) << r[1] << " does not grow";
        EXPECT_GT(Real(r[9]), 0) << r[1] << " gains no blood";
        EXPECT_GT(Real(r[15]), 0) << r[1] << " has no attack interval";
    }
    EXPECT_GE(gradeOf.size(), 24u);
    std::set<int> grades;
    for (auto [id, g] : gradeOf) grades.insert(g);
    // Comparing whole sets works both ways: each grade from 1 to 6 has a card, and no card has
    // another grade.
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5, 6}));

    const std::vector<std::string> names = {"普通招募", "高级招募", "顶级招募", "终极招募"};
    const Rows& tiers = c["RecruitInfoList"];
    ASSERT_GE(tiers.size(), 4u);
    // The starting values let the first tier go through the same strict comparisons: its cost must
    // be above 0, while its share of high grades may be 0.
    double lastCost = 0, lastHigh = -1;
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(tiers[t][0], names[t]);
        // Counts how many groups claim each draw from 0 to 19999.
        std::vector<int> hits(20000, 0);
        double high = 0;  // share of draws that give grade 4 or better
        for (const std::string& g : Split(tiers[t][1], "$||$")) {
            auto p = Split(g, "$|||$");
            int card = Int(p[0]), from = Int(p[1]), to = Int(p[2]);
            ASSERT_TRUE(gradeOf.count(card)) << names[t] << " draws unknown card " << card;
            // Clamped so that a range reaching outside the table cannot write past hits. Both ends
            // are inclusive, hence the + 1 in the share: 0 to 9999 is 10000 draws, or 0.5.
            for (int n = std::max(from, 0); n <= std::min(to, 19999); ++n) ++hits[n];
            if (gradeOf[card] >= 4) high += (to - from + 1) / 20000.0;
        }
        // A count of 0 is a gap where a draw would give no card, and 2 or more means overlapping
        // groups.
        for (int n = 0; n < 20000; ++n) ASSERT_EQ(hits[n], 1) << names[t] << ": draw " << n;
        double cost = Real(tiers[t][2]) * Real(tiers[t][3]);
        EXPECT_GT(cost, lastCost) << names[t];
        EXPECT_GT(high, lastHigh) << names[t];
        lastCost = cost;
        lastHigh = high;
    }
}

TEST(ConfigContent, JobsRanksMercenaryLevels) {
    const Config& c = Cfg();
    const Rows& jobs = c["OccupationDataList"];
    ASSERT_GE(jobs.size(), 4u);
    const char* kRequires[] = {"力量-智力>20", "智力-力量>20", "力量-智力>10", "智力-力量>10"};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(jobs[j][2], kRequires[j]) << "job " << j + 1;
    EXPECT_NE(jobs[3][3].find("治疗"), std::string::npos) << "job 4 heals";

    const Rows& ranks = c["RankItemDataList"];
    ASSERT_EQ(ranks.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Int(ranks[k][0]), k + 1);
        EXPECT_EQ(Int(ranks[k][4]), k) << "rank " << k + 1 << " pages";  // pages = rank + 1 over a new game's 2
        if (k > 0) {
            EXPECT_LT(Real(ranks[k][2]), Real(ranks[k - 1][2])) << "rank " << k + 1 << " reduction";
        }
        // The last rank is left out of the rising order because its renown is the special value
        // -1, checked after the loop.
        if (k > 0 && k < 5) {
            EXPECT_GT(Real(ranks[k][5]), Real(ranks[k - 1][5])) << "rank " << k + 1 << " renown";
        }
    }
    EXPECT_EQ(Real(ranks[5][5]), -1);

    const Rows& merc = c["MercenaryDataList"];
    ASSERT_EQ(merc.size(), 101u);
    // Row index and level must agree from 0 to 100, which makes the 101 rows asserted above.
    for (int lv = 0; lv <= 100; ++lv) EXPECT_EQ(Int(merc[lv][0]), lv);

    const Rows& levels = c["PlayerLevelDataList"];
    ASSERT_GE(levels.size(), 60u);
    for (size_t k = 1; k < 60; ++k) EXPECT_GT(Real(levels[k][1]), Real(levels[k - 1][1])) << "level " << k;
}

TEST(ConfigContent, WorldMapsAndEnemies) {
    const Config& c = Cfg();
    const Rows& maps = c["MapDataList"];
    const Rows& kinds = c["EnemyBaseInfoList"];
    const Rows& layers = c["LayerEnemyNumList"];
    ASSERT_EQ(maps.size(), 12u);
    EXPECT_EQ(maps[11][1], "万界之门");
    std::set<int> levels, used;
    // Starting from 0 forces the first map's lowest level to be at least 1; each later map must
    // then start higher than the one before.
    int lastMin = 0;
    for (const Row& m : maps) {
        EXPECT_GT(Int(m[2]), lastMin) << m[1];
        lastMin = Int(m[2]);
        ASSERT_LE(Int(m[4]), (int)layers.size()) << m[1] << " has more layers than the layer table";
        // Enemies gain one level per layer: a map that starts at level 5 with 3 layers adds 5, 6
        // and 7.
        for (int layer = 1; layer <= Int(m[4]); ++layer) levels.insert(Int(m[2]) + layer - 1);
        for (int grade = 1; grade <= 3; ++grade) {
            // Fields 5, 6 and 7 hold the enemy ids for grades 1, 2 and 3. An id is a row number
            // counted from 1, so its range is asserted before kinds is indexed.
            int id = Int(m[4 + grade]);
            ASSERT_TRUE(id >= 1 && id <= (int)kinds.size()) << m[1];
            EXPECT_EQ(Int(kinds[id - 1][2]), grade) << m[1] << " enemy " << id;
            // The set spans all maps, so an enemy kind belongs to a single map and a single grade.
            EXPECT_TRUE(used.insert(id).second) << m[1] << " shares enemy " << id;
        }
    }
    // No ordinary drop may reach the tower's level 7: enemy levels stay within 1..60.
    EXPECT_GE(*levels.begin(), 1);
    EXPECT_LE(*levels.rbegin(), 60);
    ASSERT_GE(c["EnemyLevelDataList"].size(), (size_t)*levels.rbegin());

    // The name put in first is reserved: an enemy kind that used it would count as a duplicate.
    std::set<std::string> names = {"普通宝石怪"};
    for (const Row& k : kinds) EXPECT_TRUE(names.insert(k[1]).second) << "enemy name " << k[1] << " twice";

    for (size_t l = 0; l < layers.size(); ++l) {
        const Row& r = layers[l];
        int lo = Int(r[1]), hi = Int(r[2]), others = Int(r[3]) + Int(r[4]);
        EXPECT_LE(lo, hi) << "layer " << l + 1;
        // The first two layers may have up to 20 and none of the others; later layers 15 plus 5.
        // Either way the limits add up to 20.
        EXPECT_LE(hi, l < 2 ? 20 : 15) << "layer " << l + 1;
        EXPECT_LE(others, l < 2 ? 0 : 5) << "layer " << l + 1;
    }
    EXPECT_EQ(c["MapDiffcultRatioList"].size(), 3u);
    ASSERT_EQ(c["EnemyGradeRatioList"].size(), 3u);
}

TEST(ConfigContent, EquipmentCoversEveryLevelThatDropsOrIsSold) {
    const Config& c = Cfg();
    ASSERT_EQ(c["EquipTypeList"].size(), 9u);
    const Rows& grades = c["EquipGradeList"];
    const std::vector<std::string> gradeNames = {"破旧", "普通", "精良", "稀有", "完美", "究极"};
    ASSERT_EQ(grades.size(), 6u);
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(grades[g][1], gradeNames[g]);
        if (g > 0) {
            EXPECT_GT(Real(grades[g][2]), Real(grades[g - 1][2])) << gradeNames[g];
        }
    }
    // Drops use bucket (enemy level - 1) / 10 + 1; the black market's chests ask for levels 1..6.
    std::set<int> wanted = {1, 2, 3, 4, 5, 6};
    // Enemy level is start + layer - 1, and the bucket takes one more off before dividing. A map
    // starting at 10 gives bucket 1 on layer 1 (level 10) and bucket 2 on layer 2 (level 11).
    for (const Row& m : c["MapDataList"])
        for (int layer = 1; layer <= Int(m[4]); ++layer) wanted.insert((Int(m[2]) + layer - 2) / 10 + 1);
    std::set<std::pair<int, int>> have;  // (level, type)
    for (const Row& e : c["EquipBaseList"]) {
        have.insert({Int(e[4]), Int(e[1])});
        EXPECT_LT(Int(e[4]), 7) << e[2] << ": level 7 is the tower's";
        for (int job : Ints(e[5])) EXPECT_TRUE(job == -1 || (job >= 1 && job <= 4)) << e[2];
    }
    // Every wanted level needs all nine types, numbered from 0; levels 1 to 6 alone make 54 pairs.
    for (int level : wanted)
        for (int type = 0; type < 9; ++type) EXPECT_TRUE(have.count({level, type})) << level << "/" << type;

    ASSERT_FALSE(c["EquipSpeInfoList"].empty());
    for (const Row& s : c["EquipSpeInfoList"]) {
        // Special equipment is held to level 7, the very level the ordinary list above must stay
        // below.
        EXPECT_EQ(Int(s[3]), 7) << s[2];
        EXPECT_TRUE(Int(s[1]) >= 0 && Int(s[1]) < 9) << s[2];
        for (int m : Ints(s[7])) EXPECT_TRUE(m >= 0 && m <= 5) << s[2];
        for (int o : Ints(s[8])) EXPECT_TRUE(o >= 6 && o <= 10) << s[2];
        for (int b : Ints(s[9])) EXPECT_TRUE(b >= 0 && b <= 3) << s[2];
    }
}

TEST(ConfigContent, SkillsAndMaterials) {
    const Config& c = Cfg();
    const Rows& skills = c["SkillBaseDataList"];
    std::set<int> passives;
    for (size_t pos = 0; pos < skills.size(); ++pos) {
        const Row& s = skills[pos];
        // A skill's id must equal its row position counted from 0, so inserting or reordering rows
        // means renumbering.
        EXPECT_EQ(Int(s[0]), (int)pos) << s[1];
        EXPECT_NE(s[6].find("{0}"), std::string::npos) << s[1];
        EXPECT_GE(Int(s[3]), 1) << s[1];
        // Only ids 5..14 mean something to a hero as passives.
        if (Int(s[2]) == 0) passives.insert(Int(s[0]));
    }
    std::set<int> meaningful;
    for (int id = 5; id <= 14; ++id) meaningful.insert(id);
    // Set equality catches both a missing passive and one with an id outside 5 to 14.
    EXPECT_EQ(passives, meaningful);
    bool attack = false, heal = false;
    // Type 0 is passive and 2 heals; any other type counts as an attack. The content needs at
    // least one of each active sort.
    for (const Row& s : skills) attack = attack || (Int(s[2]) != 0 && Int(s[2]) != 2), heal = heal || Int(s[2]) == 2;
    EXPECT_TRUE(attack && heal);

    std::map<int, std::string> materials;
    for (const Row& m : c["MetrailBaseDataList"]) EXPECT_TRUE(materials.emplace(Int(m[0]), m[2]).second) << m[0];
    // operator[] adds an empty name for a missing id, so the comparison fails with a readable
    // message instead of stopping the test.
    EXPECT_EQ(materials[10001], "兑换石");
    EXPECT_EQ(materials[10002], "升级石");
    EXPECT_EQ(materials[10003], "强化石");
}

TEST(ConfigContent, SpritePathsStayInsideTheResources) {
    const Config& c = Cfg();
    // Positions count from 0 and follow the fields in kLayouts, so a field added in the middle of
    // a row shifts them here too.
    const std::map<std::string, std::vector<int>> pathFields = {
        {"BaseCardDataList", {13, 14}}, {"EquipBaseList", {16}},     {"MapDataList", {10}},
        {"EnemyBaseInfoList", {3, 5}},  {"OccupationDataList", {4}}, {"SkillBaseDataList", {7, 8}},
        {"MetrailBaseDataList", {5}},   {"EquipSpeInfoList", {4}},
    };
    for (const auto& [name, fields] : pathFields)
        for (const Row& r : c[name])
            for (int f : fields) {
                const std::string& p = r[f];
                // Taking unsigned char makes the bytes of Chinese text 128 or more, so they fail
                // the upper bound; spaces and control characters fail the lower one.
                bool ascii = std::all_of(p.begin(), p.end(), [](unsigned char ch) { return ch > 32 && ch < 127; });
                // rfind with position 0 only matches at the start, and ".." is refused because it
                // could climb back out of Arts.
                EXPECT_TRUE(ascii && p.rfind("Arts/", 0) == 0 && p.find("..") == std::string::npos)
                    << name << ": " << p;
            }
}

}  // namespace
