// The save format on its own: what a round trip keeps, how older and newer
// files read, and how damaged or hostile files fail. The checks against mono
// itself are in tests/interop.
#include "state/nrbf/save_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "state/nrbf/class_table.h"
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
        for (auto& [n, bt, pt] : members) {
            if (bt == 0 || bt == 7) u8(pt);
            if (bt == 3) str("System.Some`1");  // a system or game class: its name, and a library for the latter
            if (bt == 4) str("Some").i32(100);
        }
        return i32(100);
    }
    // An untyped ClassWithMembers record of class name with every member of its
    // table: those in given take the bytes given, the others a boxed zero or null.
    Stream& full(int32_t id, std::string_view name, const std::map<std::string_view, std::string>& given = {}) {
        const nrbf::ClassInfo& c = *nrbf::FindClass(name);
        u8(3).i32(id).str(name).i32(static_cast<int32_t>(c.members.size()));
        for (const nrbf::Member& m : c.members) str(m.name);
        i32(100);
        for (const nrbf::Member& m : c.members) {
            if (auto it = given.find(m.name); it != given.end()) {
                bytes += it->second;
                continue;
            }
            const nrbf::DeclaredType d = nrbf::DeclaredTypeOf(m.kind);
            if (d.binaryType != 0) {
                u8(10);
                continue;
            }
            u8(8).u8(d.primitive);
            bytes.append(d.primitive == 1 ? 1 : d.primitive == 9 ? 8 : 4, '\0');
        }
        return *this;
    }
    std::string end() { return bytes + '\x0b'; }
    std::string bytes;
};

// A stream's bytes after its header: a member value for Stream::full.
std::string Tail(const Stream& s) { return s.bytes.substr(Stream().bytes.size()); }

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

// Empty lists of numbers are written as empty arrays: copying zero bytes from
// an empty vector's null data is undefined, and the sanitizer build stops on it.
TEST(SaveFormat, EmptyListsOfNumbersRoundTrip) {
    StoreData game;
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->occupationIds = std::make_shared<std::vector<int>>();
    piece->OtherIds = std::make_shared<std::vector<int>>();
    piece->OtherValues = std::make_shared<std::vector<float>>();
    piece->OtherRatios = std::make_shared<std::vector<float>>();
    game.EquipDataList->push_back(piece);
    nrbf::ReadResult r = Read(nrbf::WriteStoreData(game));
    ASSERT_TRUE(r.data) << r.error;
    const auto& read = *(*r.data->EquipDataList)[0];
    for (const auto* list : {&read.occupationIds, &read.OtherIds}) {
        ASSERT_TRUE(*list);
        EXPECT_TRUE((*list)->empty());
    }
    for (const auto* list : {&read.OtherValues, &read.OtherRatios}) {
        ASSERT_TRUE(*list);
        EXPECT_TRUE((*list)->empty());
    }
}

TEST(SaveFormat, UntypedRecordsRead) {
    // SystemClassWithMembers-style records carry no member types: values are boxed.
    Stream s;
    s.full(
        1, "StoreData",
        {{"RankId", Tail(Stream().u8(8).u8(kInt32).i32(9))}, {"UserId", Tail(Stream().u8(6).i32(2).str("velqat1"))}});
    nrbf::ReadResult r = Read(s.end());
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->RankId, 9);
    EXPECT_TRUE(r.data->UserId == "velqat1");
}

// References go both ways: an object may come before anything refers to it,
// an array before its list, a list's items after it. Each is one object.
TEST(SaveFormat, ObjectsReadInAnyOrderMakeOneRecord) {
    const auto hero = [](int32_t id, int32_t level) {
        Stream s;
        s.full(id, "NsBasic.CardData", {{"level", Tail(Stream().u8(8).u8(kInt32).i32(level))}});
        return Tail(s);
    };
    Stream s;
    s.bytes += hero(20, 7);                                      // nothing refers to it yet
    s.u8(16).i32(11).i32(3).u8(9).i32(20).u8(9).i32(21).u8(10);  // the items, before their list
    s.full(1, "StoreData",
           {{"UseCardDatas", Tail(Stream().u8(9).i32(10))}, {"BagCardData", Tail(Stream().u8(9).i32(10))}});
    s.cls(10, "System.Collections.Generic.List`1[[NsBasic.CardData, x]]", {{"_items", 2, 0}, {"_size", 0, kInt32}});
    s.u8(9).i32(11).i32(2);
    s.bytes += hero(21, 9);  // an item after its list
    nrbf::ReadResult r = Read(s.end());
    ASSERT_TRUE(r.data) << r.error;
    const auto& team = r.data->UseCardDatas;
    ASSERT_TRUE(team);
    ASSERT_EQ(team->size(), 2u);
    EXPECT_EQ((*team)[0]->level, 7);
    EXPECT_EQ((*team)[1]->level, 9);
    EXPECT_EQ(team, r.data->BagCardData);
}

// One changed byte in a member's name or declared type is damage: the member
// must not quietly read as zero or null (a lost team), nor an unknown one be skipped.
TEST(SaveFormat, AClassWhoseMembersAreNotItsTableIsDamaged) {
    const std::string good = nrbf::WriteStoreData(*full_game::Make());
    struct Case {
        const char* what;
        std::string from, to;  // the first occurrence of from is replaced
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a renamed list of heroes", "UseCardDatas", "UseCardDatbs", "lacks its member UseCardDatas"},
        {"a renamed number", "GoldCoinNum", "GoldCoinNun", "lacks its member GoldCoinNum"},
        {"a hero's renamed member", "OccupationId", "OccupationIc", "NsBasic.CardData lacks its member OccupationId"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        const std::size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        bytes.replace(at, c.from.size(), c.to);
        nrbf::ReadResult r = Read(bytes);
        EXPECT_EQ(r.data, nullptr) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }

    // Typed records: a missing member, an extra one, one declared with another type.
    std::vector<std::tuple<std::string_view, uint8_t, uint8_t>> members;
    for (const nrbf::Member& m : nrbf::StoreDataClass().members) {
        const nrbf::DeclaredType d = nrbf::DeclaredTypeOf(m.kind);
        members.emplace_back(m.name, d.binaryType, d.primitive);
    }
    auto lacking = members;
    lacking.pop_back();
    auto extra = members;
    extra.emplace_back("FutureThing", kString, 0);
    auto retyped = members;
    for (auto& [n, bt, pt] : retyped)
        if (n == "RankId") pt = kSingle;
    const std::vector<std::pair<decltype(members), const char*>> typed = {
        {lacking, "has 43 members, not the 44"},
        {extra, "has 45 members, not the 44"},
        {retyped, "member RankId of class StoreData is declared with another type"}};
    for (const auto& [list, error] : typed) {
        Stream s;
        s.cls(1, "StoreData", list);
        nrbf::ReadResult r = Read(s.end());
        EXPECT_EQ(r.data, nullptr) << error;
        EXPECT_NE(r.error.find(error), std::string::npos) << error << ": " << r.error;
    }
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
        s.full(1, "CurMercenaryData");
        cases.push_back({"root of another class", s.end(), "not a StoreData"});
    }
    {
        Stream s;
        s.full(1, "StoreData", {{"UserId", Tail(Stream().u8(9).i32(99))}});
        cases.push_back({"dangling reference", s.end(), "object 99"});
    }
    {
        Stream s;
        s.u8(6).i32(5).str("a").u8(6).i32(5).str("b");
        s.full(1, "StoreData", {{"UserId", Tail(Stream().u8(9).i32(5))}});
        cases.push_back({"duplicate id", s.end(), "appears twice"});
    }
    {
        Stream s;
        s.full(1, "StoreData", {{"RankId", Tail(Stream().u8(8).u8(kSingle).f32(1))}});
        cases.push_back({"member of the wrong type", s.end(), "RankId should be a Int32"});
    }
    {
        Stream s;
        s.full(1, "StoreData", {{"UseCardDatas", Tail(Stream().u8(6).i32(2).str("x"))}});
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
        s.full(1, "StoreData");
        cases.push_back({"no message end", s.bytes, "ends in the middle"});
    }
    {
        // 200 heroes whose equipment lists all share one long items array.
        Stream s;
        s.u8(16).i32(99).i32(20000).u8(14).i32(20000);
        s.full(1, "StoreData", {{"BagCardData", Tail(Stream().u8(9).i32(10))}});
        s.cls(10, "System.Collections.Generic.List`1[[NsBasic.CardData, x]]", {{"_items", 2, 0}, {"_size", 0, kInt32}});
        s.u8(9).i32(11).i32(200);
        s.u8(16).i32(11).i32(200);
        for (int i = 0; i < 200; ++i) {
            Stream list;
            if (i == 0)
                list.cls(3000, "System.Collections.Generic.List`1[[NsBasic.ArticleData, x]]",
                         {{"_items", 2, 0}, {"_size", 0, kInt32}});
            else
                list.u8(1).i32(3000 + i).i32(3000);
            list.u8(9).i32(99).i32(20000);
            s.full(1000 + i, "NsBasic.CardData", {{"EquipDataList", Tail(list)}});
        }
        cases.push_back({"one array shared by many lists", s.end(), "builds far more than a save holds"});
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
