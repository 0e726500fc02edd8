// The save format on its own: what a round trip keeps, how older and newer
// files read, and how damaged or hostile files fail. The checks against mono
// itself are in tests/interop.
#include "state/nrbf/save_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "state/store_data.h"
#include "tests/support/full_game.h"
#include "tests/support/save_dump.h"

namespace {

// Hand-made streams: a header, records, the end.
class Stream {
  public:
    explicit Stream(int32_t root = 1) {
        u8(0).i32(root).i32(-1).i32(1).i32(0);
        u8(12).i32(100).str("any library, Version=9.9.9.9");
    }
    Stream& u8(uint8_t v) {
        bytes += static_cast<char>(v);
        return *this;
    }
    Stream& i32(int32_t v) {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Stream& f32(float v) {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Stream& str(std::string_view s) {
        u8(static_cast<uint8_t>(s.size()));  // short strings only
        bytes.append(s);
        return *this;
    }
    // A ClassWithMembersAndTypes record of the game's library: members as
    // (name, binary type, primitive type or 0).
    Stream& cls(int32_t id, std::string_view name,
                std::vector<std::tuple<std::string_view, uint8_t, uint8_t>> members) {
        u8(5).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
        for (auto& [n, bt, pt] : members) str(n);
        for (auto& [n, bt, pt] : members) u8(bt);
        for (auto& [n, bt, pt] : members)
            if (bt == 0 || bt == 7) u8(pt);
        return i32(100);
    }
    std::string end() { return bytes + '\x0b'; }
    std::string bytes;
};

constexpr uint8_t kPrimitive = 0, kString = 1, kInt32 = 8, kSingle = 11;

nrbf::ReadResult Read(const std::string& bytes) { return nrbf::ReadStoreData(bytes); }

TEST(SaveFormat, RoundTripKeepsEveryFieldAndSharing) {
    auto game = full_game::Make();
    // Texts: null and "" stay apart.
    (*game->EquipDataList)[0]->describe = nullptr;
    (*game->EquipDataList)[1]->describe = "";
    const std::string bytes = nrbf::WriteStoreData(*game);
    nrbf::ReadResult r = Read(bytes);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(DumpStoreData(*r.data), DumpStoreData(*game));
    EXPECT_TRUE((*r.data->EquipDataList)[0]->describe.isNull());
    EXPECT_TRUE((*r.data->EquipDataList)[1]->describe == "");

    // A hero's template and an occupation list shared in memory are one object again.
    const auto& bag = *r.data->BagCardData;
    std::map<int, const NsBasic::BaseCardData*> templates;
    int shared = 0;
    for (const auto& hero : bag) {
        if (!hero) continue;
        auto [it, fresh] = templates.try_emplace(hero->BaseCardData->id, hero->BaseCardData.get());
        shared += !fresh;
        EXPECT_EQ(it->second, hero->BaseCardData.get());
    }
    EXPECT_GT(shared, 0);
    EXPECT_EQ((*r.data->RecruitCardDatas)[0]->CardData, bag[30 - 6]);  // the recruited offer is the bag's hero
    EXPECT_EQ(nrbf::WriteStoreData(*r.data), bytes);
}

TEST(SaveFormat, OlderFileLacksMembersAndNewerFileHasExtraOnes) {
    // A StoreData with two known members and one this game does not know.
    Stream s;
    s.cls(1, "StoreData",
          {{"GoldCoinNum", kPrimitive, kSingle}, {"FutureThing", kString, 0}, {"RankId", kPrimitive, kInt32}});
    s.f32(123.5f).u8(6).i32(2).str("later").i32(4);
    nrbf::ReadResult r = Read(s.end());
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->GoldCoinNum, 123.5f);
    EXPECT_EQ(r.data->RankId, 4);
    EXPECT_EQ(r.data->GuanGaoNum, 0);  // missing: zero, not the new-game default
    EXPECT_EQ(r.data->MaterialDataList, nullptr);
    EXPECT_TRUE(r.data->UserId.isNull());
}

TEST(SaveFormat, UntypedRecordsRead) {
    // SystemClassWithMembers-style records carry no member types: values are boxed.
    Stream s;
    s.u8(3).i32(1).str("StoreData").i32(2).str("RankId").str("UserId").i32(100);
    s.u8(8).u8(kInt32).i32(9).u8(6).i32(2).str("velqat1");
    nrbf::ReadResult r = Read(s.end());
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->RankId, 9);
    EXPECT_TRUE(r.data->UserId == "velqat1");
}

TEST(SaveFormat, HostileFilesFailWithAClearError) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    std::vector<Case> cases;
    {
        Stream s;
        s.cls(1, "System.Diagnostics.Process", {});
        cases.push_back({"unknown class", s.end(), "unknown type System.Diagnostics.Process"});
    }
    {
        Stream s;
        s.cls(1, "System.Collections.Generic.List`1[[System.IO.FileInfo, mscorlib]]",
              {{"_items", 2, 0}, {"_size", kPrimitive, kInt32}});
        cases.push_back({"list of an unknown type", s.end(), "unknown type"});
    }
    {
        Stream s;
        s.cls(1, "CurMercenaryData", {{"level", kPrimitive, kInt32}}).i32(3);
        cases.push_back({"root of another class", s.end(), "not a StoreData"});
    }
    {
        Stream s;
        s.cls(1, "StoreData", {{"UserId", kString, 0}}).u8(9).i32(99);
        cases.push_back({"dangling reference", s.end(), "object 99"});
    }
    {
        Stream s;
        s.u8(6).i32(5).str("a").u8(6).i32(5).str("b");
        s.cls(1, "StoreData", {{"UserId", kString, 0}}).u8(9).i32(5);
        cases.push_back({"duplicate id", s.end(), "appears twice"});
    }
    {
        Stream s;
        s.cls(1, "StoreData", {{"RankId", kPrimitive, kSingle}}).f32(1);
        cases.push_back({"member of the wrong type", s.end(), "RankId should be a Int32"});
    }
    {
        Stream s;
        s.cls(1, "StoreData", {{"UseCardDatas", 2, 0}}).u8(6).i32(2).str("x");
        cases.push_back({"string where a list belongs", s.end(), "UseCardDatas should be a List of NsBasic.CardData"});
    }
    {
        Stream s;
        s.u8(16).i32(7).i32(0x7fffffff);
        cases.push_back({"huge array", s.end(), "longer than the file"});
    }
    {
        Stream s;
        s.u8(15).i32(7).i32(1000).u8(kInt32).i32(1);
        cases.push_back({"primitive array past the end", s.end(), "longer than the file"});
    }
    {
        Stream s;
        s.u8(6).i32(7).u8(0xff).u8(0xff).u8(0xff).u8(0x7f);
        cases.push_back({"string longer than the file", s.end(), "ends in the middle"});
    }
    {
        Stream s;
        for (int i = 0; i < 100; ++i) s.u8(16).i32(10 + i).i32(1);  // arrays inside arrays
        cases.push_back({"deep nesting", s.end(), "nested deeper"});
    }
    {
        Stream s;
        s.u8(16).i32(7).i32(2).u8(13).u8(5);
        cases.push_back({"null run past its array", s.end(), "null run past"});
    }
    {
        Stream s;
        s.cls(1, "StoreData", {{"GoldCoinNum", kPrimitive, kSingle}}).f32(1);
        cases.push_back({"no message end", s.bytes, "ends in the middle"});
    }
    {
        // 200 heroes whose equipment lists all share one long items array.
        Stream s;
        s.u8(16).i32(99).i32(20000).u8(14).i32(20000);
        s.cls(1, "StoreData", {{"BagCardData", 2, 0}}).u8(9).i32(10);
        s.cls(10, "System.Collections.Generic.List`1[[NsBasic.CardData, x]]", {{"_items", 2, 0}, {"_size", 0, kInt32}});
        s.u8(9).i32(11).i32(200);
        s.u8(16).i32(11).i32(200);
        for (int i = 0; i < 200; ++i) {
            if (i == 0)
                s.cls(1000, "NsBasic.CardData", {{"EquipDataList", 2, 0}});
            else
                s.u8(1).i32(1000 + i).i32(1000);
            if (i == 0)
                s.cls(3000, "System.Collections.Generic.List`1[[NsBasic.ArticleData, x]]",
                      {{"_items", 2, 0}, {"_size", 0, kInt32}});
            else
                s.u8(1).i32(3000 + i).i32(3000);
            s.u8(9).i32(99).i32(20000);
        }
        cases.push_back({"one array shared by many lists", s.end(), "builds far more entries"});
    }
    cases.push_back({"not a save at all", "hello, world", "serialization header"});
    cases.push_back({"empty file", "", "ends in the middle"});

    for (const Case& c : cases) {
        nrbf::ReadResult r = Read(c.bytes);
        EXPECT_EQ(r.data, nullptr) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(SaveFormat, EveryCutOfAFileFailsCleanly) {
    const std::string bytes = nrbf::WriteStoreData(*full_game::Make());
    for (std::size_t n = 0; n < bytes.size(); n += n < 4096 ? 1 : 509) {
        nrbf::ReadResult r = Read(bytes.substr(0, n));
        ASSERT_EQ(r.data, nullptr) << n;
        ASSERT_FALSE(r.error.empty()) << n;
    }
}

}  // namespace
