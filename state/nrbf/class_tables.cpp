// The member tables of the saved classes, members in declaration order
// (which is also their order in the file).
#include <string>
#include <type_traits>

#include "state/nrbf/class_table.h"
#include "state/nrbf/format.h"
#include "state/store_data.h"

namespace nrbf {

// Builds the ClassInfo of each saved class and the two small tables derived from field kinds: how
// a kind is declared in the file and which members can be moved as one block. A pointer to member
// enters at SAVE_FIELD, KindOf turns its C++ type into a kind and a nested class, OffsetOf
// measures its position, and MakeClass adds the shared_ptr operations. Each InfoOf specialisation
// keeps its result in a function static made on first use. Making one table makes those of the
// classes its fields hold, so saved classes must not contain each other in a circle.
DeclaredType DeclaredTypeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int32:
            return {kBtPrimitive, kPtInt32};
        case FieldKind::Int64:
            return {kBtPrimitive, kPtInt64};
        case FieldKind::Real:
            return {kBtPrimitive, kPtSingle};
        case FieldKind::Bool:
            return {kBtPrimitive, kPtBoolean};
        // Both text kinds are declared alike, so the record does not tell a nullable text from a
        // plain one; only the member's kind does.
        case FieldKind::Text:
        case FieldKind::PlainText:
            return {kBtString, 0};
        // A T[] of a saved class is declared by the class binary type, just like a single object,
        // while the List of the same records falls under the system classes below.
        case FieldKind::Object:
        case FieldKind::ObjectArray:
            return {kBtClass, 0};
        case FieldKind::ObjectList:
        case FieldKind::IntList:
        case FieldKind::RealList:
        case FieldKind::IntObjectMap:
        case FieldKind::TextMap:
            return {kBtSystemClass, 0};
        // The one container kind that carries a primitive type, because the element type is part
        // of how a primitive array is declared.
        case FieldKind::BoolArray:
            return {kBtPrimitiveArray, kPtBoolean};
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here. With no
    // default label, compilers can warn when a new kind is left out of the switch.
    return {kBtObject, 0};
}

// Walks the members once and either lengthens the last run or starts a new one. Only neighbours in
// file order are compared, so the runs together cover the members exactly in the order given.
std::vector<MemberRun> MemberRuns(const std::vector<const Member*>& inFileOrder, bool numbersRaw) {
    std::vector<MemberRun> runs;
    for (const Member* m : inFileOrder) {
        // The byte size of a number, the same in the file and in memory. Bool also gets 0 here and
        // is told apart from the record kinds by its kind.
        const std::size_t size = m->kind == FieldKind::Int64                                 ? 8
                                 : m->kind == FieldKind::Int32 || m->kind == FieldKind::Real ? 4
                                                                                             : 0;
        // In a record without raw values even numbers and bools go this way, since each is then a
        // boxed value with a record of its own. The size stays 0 because the length is not known
        // from the table.
        if (!numbersRaw || (!size && m->kind != FieldKind::Bool)) {
            runs.push_back({MemberRun::Record, m->offset, 0, m});
        } else if (!size) {
            // Bools stay out of the number runs so that the reader can turn any non-zero byte into
            // true instead of copying a byte that is no valid bool. A bool also ends the run
            // before it, as only the last run is ever extended.
            runs.push_back({MemberRun::Bool, m->offset, 1, m});
        } else if (!runs.empty() && runs.back().how == MemberRun::Numbers &&
                   runs.back().offset + runs.back().size == m->offset) {
            // Int32 members at offsets 0 and 4 followed by an Int64 at 8 become one run of 16
            // bytes. An Int32 at 0 followed by an Int64 at 8 stays two runs: the first ends at 4,
            // and the padding between them is not in the file.
            runs.back().size += size;
        } else {
            // The run remembers this first member only; those merged into it later are known just
            // by the size.
            runs.push_back({MemberRun::Numbers, m->offset, size, m});
        }
    }
    return runs;
}

namespace {

// Declared but not defined for the general case, so a class without a table fails the build. The
// specialisations are declared ahead of KindOf because its cls functions name them before their
// bodies appear.
template <class T>
const ClassInfo& InfoOf();
template <>
const ClassInfo& InfoOf<NsBasic::BaseCardData>();
template <>
const ClassInfo& InfoOf<NsBasic::SkillBaseData>();
template <>
const ClassInfo& InfoOf<NsBasic::BatterInfo>();
template <>
const ClassInfo& InfoOf<SkillData>();
template <>
const ClassInfo& InfoOf<GemstoneData>();
template <>
const ClassInfo& InfoOf<NsBasic::ArticleData>();
template <>
const ClassInfo& InfoOf<NsBasic::CardData>();
template <>
const ClassInfo& InfoOf<RecruitCardData>();
template <>
const ClassInfo& InfoOf<CurMercenaryData>();
template <>
const ClassInfo& InfoOf<AchievementNote>();
template <>
const ClassInfo& InfoOf<StoreData>();

// Maps a field's exact C++ type to its kind. There is no general body, so a table entry for a
// field of an unsupported type does not compile.
template <class F>
struct KindOf;
template <>
struct KindOf<int> {
    static constexpr FieldKind kind = FieldKind::Int32;
    // Kinds that hold no saved class answer nullptr. The specialisations derived from this one
    // reuse the function and hide only kind.
    static const ClassInfo* cls() { return nullptr; }
};
template <>
struct KindOf<int64_t> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::Int64;
};
template <>
struct KindOf<float> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::Real;
};
template <>
struct KindOf<bool> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct KindOf<NullableText> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::Text;
};
template <>
struct KindOf<std::string> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::PlainText;
};
template <>
struct KindOf<SaveIntList> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::IntList;
};
template <>
struct KindOf<SaveRealList> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::RealList;
};
template <>
struct KindOf<SaveBoolArray> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::BoolArray;
};
template <>
struct KindOf<SaveMap<std::string, std::string>> : KindOf<int> {
    static constexpr FieldKind kind = FieldKind::TextMap;
};
// The map's key type is fixed by the kind; only the class of its values has to be passed on, so
// this one does not derive from KindOf<int>.
template <>
struct KindOf<SaveMap<int, std::shared_ptr<AchievementNote>>> {
    static constexpr FieldKind kind = FieldKind::IntObjectMap;
    static const ClassInfo* cls() { return &InfoOf<AchievementNote>(); }
};
// Takes a shared_ptr to a saved class. Where a container type is itself a shared_ptr, its own more
// specialised entry is chosen over this one.
template <class T>
struct KindOf<std::shared_ptr<T>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static const ClassInfo* cls() { return &InfoOf<T>(); }
};
// A List<T> and a T[] have the same C++ type, so the type alone always yields ObjectList; a field
// stored as an array must be listed with ArrayField.
template <class T>
struct KindOf<SaveList<T>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
    static const ClassInfo* cls() { return &InfoOf<T>(); }
};

// Used only inside decltype and so never defined: it lets the compiler take the class out of a
// pointer to member, as the next one takes out the field's type. For a field inherited from a base
// class the language gives the base here, and the offset would then be measured in the base.
template <class C, class F>
C OwnerOf(F C::*);
template <class C, class F>
F FieldTypeOf(F C::*);

// Makes the object used for measuring offsets and for every record the reader builds, so both go
// through the same construction.
template <class T>
std::shared_ptr<T> MakeBlank() {
    // StoreData is made with its Blank tag. The choice is made at compile time, so the other
    // classes need no such constructor.
    if constexpr (std::is_same_v<T, StoreData>)
        return std::make_shared<StoreData>(StoreData::Blank{});
    else
        return std::make_shared<T>();
}

// Where member M lies inside a C, measured on a blank C made once for its class.
template <class C>
const C& BlankOf() {
    // Kept until the program ends and never changed; one object per class serves all its members.
    static const std::shared_ptr<C> blank = MakeBlank<C>();
    return *blank;
}

// Subtracts the start of a real object from the address of its field. Data members lie at the same
// place in every object of the class, so Member::field can add the result to any of them.
template <auto M>
std::size_t OffsetOf() {
    const auto& blank = BlankOf<decltype(OwnerOf(M))>();
    // The pointers are cast to char so that the difference counts bytes: a field that begins 24
    // bytes after the object's start gives 24.
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(blank.*M)) - reinterpret_cast<const char*>(&blank));
}

// Derives everything but the name from the field itself, so changing a field's C++ type also
// changes the form in which it is read and written.
template <auto M>
Member Field(std::string_view name) {
    using K = KindOf<decltype(FieldTypeOf(M))>;
    // The call to K::cls() makes the nested class's table at this point if it does not exist yet.
    return Member{name, K::kind, K::cls(), OffsetOf<M>()};
}

// A SaveList<T> field that the file carries as an array T[] rather than a List<T>.
template <auto M>
Member ArrayField(std::string_view name) {
    // The class and offset found by Field hold for an array too, because both forms fill the same
    // SaveList<T> in memory. The field must be a SaveList<T>, since the list operations are used
    // on it.
    Member m = Field<M>(name);
    // This makes the reader expect the array itself in the member, rather than a List object with
    // an items array and a size.
    m.kind = FieldKind::ObjectArray;
    return m;
}

// Binds the type-erased operations to T. Each lambda casts its void pointer back to the exact
// shared_ptr or vector type, so a slot may only be passed to the operations of the class it holds.
// The lambdas capture nothing, which is what lets them be stored as plain function pointers.
template <class T>
ClassInfo MakeClass(std::string_view fileName, int index, std::vector<Member> members) {
    using Ptr = std::shared_ptr<T>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;
    ClassInfo c{};
    c.fileName = fileName;
    c.index = index;
    c.members = std::move(members);
    // The assignment releases whatever the slot held before. The raw pointer returned is owned by
    // the slot and lasts only while some shared_ptr keeps the object.
    c.createIn = [](void* slot) -> void* { return (*static_cast<Ptr*>(slot) = MakeBlank<T>()).get(); };
    c.get = [](const void* slot) -> void* { return static_cast<const Ptr*>(slot)->get(); };
    c.useCount = [](const void* slot) { return static_cast<const Ptr*>(slot)->use_count(); };
    c.copy = [](void* to, const void* from) { *static_cast<Ptr*>(to) = *static_cast<const Ptr*>(from); };
    // A shared_ptr to an empty shared_ptr: the outer one keeps the slot alive, the inner one is
    // the slot. The reader uses it for objects that come before anything refers to them.
    c.newSlot = []() -> std::shared_ptr<void> { return std::make_shared<Ptr>(); };
    // Makes the vector at its full length with n null entries. The reader can then fill places in
    // any order, and the addresses from listSlot stay good because the vector need not grow.
    c.createListIn = [](void* slot, std::size_t n) -> void* {
        return (*static_cast<ListPtr*>(slot) = std::make_shared<List>(n)).get();
    };
    c.getList = [](const void* slot) -> void* { return static_cast<const ListPtr*>(slot)->get(); };
    c.listUseCount = [](const void* slot) { return static_cast<const ListPtr*>(slot)->use_count(); };
    // Both slots then point at the same vector, so a change made through one is seen through the
    // other.
    c.copyList = [](void* to, const void* from) { *static_cast<ListPtr*>(to) = *static_cast<const ListPtr*>(from); };
    c.newListSlot = []() -> std::shared_ptr<void> { return std::make_shared<ListPtr>(); };
    c.listSize = [](const void* list) { return static_cast<const List*>(list)->size(); };
    // Returns the address of the shared_ptr at i, not of the object, so the caller can fill an
    // empty place. The index is not checked and must be below listSize.
    c.listSlot = [](void* list, std::size_t i) -> void* { return &(*static_cast<List*>(list))[i]; };
    return c;
}

// The field's spelling becomes its name in the file, so renaming the C++ field renames the saved
// member too. The literal made by #f lives as long as the program, which the string_view in Member
// relies on.
#define SAVE_FIELD(C, f) Field<&C::f>(#f)

using NsBasic::ArticleData;
using NsBasic::BaseCardData;
using NsBasic::BatterInfo;
using NsBasic::CardData;
using NsBasic::SkillBaseData;

template <>
const ClassInfo& InfoOf<BaseCardData>() {
    // The number after the file name is the class's index and must equal its position in the array
    // of ClassAt, here 0. The same holds for every table below.
    static const ClassInfo c = MakeClass<BaseCardData>(
        "NsBasic.BaseCardData", 0,
        {SAVE_FIELD(BaseCardData, id), SAVE_FIELD(BaseCardData, name), SAVE_FIELD(BaseCardData, power),
         SAVE_FIELD(BaseCardData, wisdom), SAVE_FIELD(BaseCardData, color), SAVE_FIELD(BaseCardData, PowerIncrease),
         SAVE_FIELD(BaseCardData, WisdomIncrease), SAVE_FIELD(BaseCardData, defense), SAVE_FIELD(BaseCardData, boold),
         SAVE_FIELD(BaseCardData, BooldIncrease), SAVE_FIELD(BaseCardData, attack), SAVE_FIELD(BaseCardData, price),
         SAVE_FIELD(BaseCardData, gradeName), SAVE_FIELD(BaseCardData, cardIcon), SAVE_FIELD(BaseCardData, fightIcon),
         SAVE_FIELD(BaseCardData, seed), SAVE_FIELD(BaseCardData, grade)});
    return c;
}

template <>
const ClassInfo& InfoOf<SkillBaseData>() {
    // The file name has no "NsBasic." in front, although the C++ class is in that namespace. The
    // name is matched as a whole, so the two must not be brought into line.
    static const ClassInfo c = MakeClass<SkillBaseData>(
        "SkillBaseData", 1,
        {SAVE_FIELD(SkillBaseData, id), SAVE_FIELD(SkillBaseData, name), SAVE_FIELD(SkillBaseData, type),
         SAVE_FIELD(SkillBaseData, targetNums), SAVE_FIELD(SkillBaseData, minValue), SAVE_FIELD(SkillBaseData, upValue),
         SAVE_FIELD(SkillBaseData, description), SAVE_FIELD(SkillBaseData, icon),
         SAVE_FIELD(SkillBaseData, bulletIcon)});
    return c;
}

template <>
const ClassInfo& InfoOf<BatterInfo>() {
    static const ClassInfo c = MakeClass<BatterInfo>(
        "NsBasic.BatterInfo", 2,
        {SAVE_FIELD(BatterInfo, id), SAVE_FIELD(BatterInfo, name), SAVE_FIELD(BatterInfo, value),
         SAVE_FIELD(BatterInfo, valueStr), SAVE_FIELD(BatterInfo, num), SAVE_FIELD(BatterInfo, numStr)});
    return c;
}

template <>
const ClassInfo& InfoOf<SkillData>() {
    static const ClassInfo c =
        MakeClass<SkillData>("SkillData", 3,
                             {SAVE_FIELD(SkillData, id), SAVE_FIELD(SkillData, value), SAVE_FIELD(SkillData, grade),
                              SAVE_FIELD(SkillData, goldNum), SAVE_FIELD(SkillData, data)});
    return c;
}

template <>
const ClassInfo& InfoOf<GemstoneData>() {
    static const ClassInfo c = MakeClass<GemstoneData>(
        "GemstoneData", 4,
        {SAVE_FIELD(GemstoneData, id), SAVE_FIELD(GemstoneData, name), SAVE_FIELD(GemstoneData, level),
         SAVE_FIELD(GemstoneData, value), SAVE_FIELD(GemstoneData, price), SAVE_FIELD(GemstoneData, icon),
         SAVE_FIELD(GemstoneData, num)});
    return c;
}

template <>
const ClassInfo& InfoOf<ArticleData>() {
    static const ClassInfo c = MakeClass<ArticleData>("NsBasic.ArticleData", 5,
                                                      {SAVE_FIELD(ArticleData, id),
                                                       SAVE_FIELD(ArticleData, type),
                                                       SAVE_FIELD(ArticleData, name),
                                                       SAVE_FIELD(ArticleData, price),
                                                       SAVE_FIELD(ArticleData, icon),
                                                       SAVE_FIELD(ArticleData, describe),
                                                       SAVE_FIELD(ArticleData, grade),
                                                       SAVE_FIELD(ArticleData, num),
                                                       SAVE_FIELD(ArticleData, level),
                                                       SAVE_FIELD(ArticleData, occupationIds),
                                                       SAVE_FIELD(ArticleData, attack),
                                                       SAVE_FIELD(ArticleData, power),
                                                       SAVE_FIELD(ArticleData, wisdom),
                                                       SAVE_FIELD(ArticleData, blood),
                                                       SAVE_FIELD(ArticleData, defense),
                                                       SAVE_FIELD(ArticleData, seed),
                                                       SAVE_FIELD(ArticleData, RoundRecovery),
                                                       SAVE_FIELD(ArticleData, attackRatio),
                                                       SAVE_FIELD(ArticleData, powerRatio),
                                                       SAVE_FIELD(ArticleData, wisdomRatio),
                                                       SAVE_FIELD(ArticleData, bloodRatio),
                                                       SAVE_FIELD(ArticleData, defenseRatio),
                                                       SAVE_FIELD(ArticleData, seedRatio),
                                                       SAVE_FIELD(ArticleData, BeTreated),
                                                       SAVE_FIELD(ArticleData, hurt),
                                                       SAVE_FIELD(ArticleData, treat),
                                                       SAVE_FIELD(ArticleData, bloodUp),
                                                       SAVE_FIELD(ArticleData, reduceHurt),
                                                       SAVE_FIELD(ArticleData, OtherIds),
                                                       SAVE_FIELD(ArticleData, OtherValues),
                                                       SAVE_FIELD(ArticleData, OtherRatios),
                                                       SAVE_FIELD(ArticleData, batterInfo),
                                                       SAVE_FIELD(ArticleData, IsLock)});
    return c;
}

template <>
const ClassInfo& InfoOf<CardData>() {
    // In the first entry BaseCardData is the field of that name, not the class. Its boold, power,
    // wisdom and seed are fields of their own beside those listed for BaseCardData.
    static const ClassInfo c = MakeClass<CardData>(
        "NsBasic.CardData", 6,
        {SAVE_FIELD(CardData, BaseCardData), SAVE_FIELD(CardData, level), SAVE_FIELD(CardData, OccupationId),
         SAVE_FIELD(CardData, boold), SAVE_FIELD(CardData, power), SAVE_FIELD(CardData, wisdom),
         SAVE_FIELD(CardData, exp), SAVE_FIELD(CardData, seed), SAVE_FIELD(CardData, levelExp),
         SAVE_FIELD(CardData, useCoin), SAVE_FIELD(CardData, EquipDataList), SAVE_FIELD(CardData, ActiveSkillDataList),
         SAVE_FIELD(CardData, UnActiveSkillDataList), SAVE_FIELD(CardData, GemstoneDataList)});
    return c;
}

template <>
const ClassInfo& InfoOf<RecruitCardData>() {
    // The field CardData has the same name as its class; the macro stores the plain field name,
    // while the class is called "NsBasic.CardData" in the file.
    static const ClassInfo c = MakeClass<RecruitCardData>(
        "RecruitCardData", 7, {SAVE_FIELD(RecruitCardData, CardData), SAVE_FIELD(RecruitCardData, IsRecruited)});
    return c;
}

template <>
const ClassInfo& InfoOf<CurMercenaryData>() {
    static const ClassInfo c =
        MakeClass<CurMercenaryData>("CurMercenaryData", 8,
                                    {SAVE_FIELD(CurMercenaryData, level), SAVE_FIELD(CurMercenaryData, hurt),
                                     SAVE_FIELD(CurMercenaryData, injury), SAVE_FIELD(CurMercenaryData, blood)});
    return c;
}

template <>
const ClassInfo& InfoOf<AchievementNote>() {
    static const ClassInfo c = MakeClass<AchievementNote>(
        "AchievementNote", 9,
        {SAVE_FIELD(AchievementNote, id), SAVE_FIELD(AchievementNote, index), SAVE_FIELD(AchievementNote, total)});
    return c;
}

template <>
const ClassInfo& InfoOf<StoreData>() {
    // The root's table, with the last index. RecruitCardDatas alone goes through ArrayField and is
    // stored as a T[]; its name is typed by hand there, so a rename has to change both places.
    static const ClassInfo c = MakeClass<StoreData>("StoreData", 10,
                                                    {SAVE_FIELD(StoreData, UserId),
                                                     SAVE_FIELD(StoreData, AudioSoundNum),
                                                     SAVE_FIELD(StoreData, IsAudioVoice),
                                                     SAVE_FIELD(StoreData, IsAudioSound),
                                                     SAVE_FIELD(StoreData, RankId),
                                                     SAVE_FIELD(StoreData, GoldCoinNum),
                                                     SAVE_FIELD(StoreData, RenownNum),
                                                     SAVE_FIELD(StoreData, BadgeNum),
                                                     SAVE_FIELD(StoreData, RoleBagPageNum),
                                                     SAVE_FIELD(StoreData, EquipBagPageNum),
                                                     SAVE_FIELD(StoreData, ChallengeMapId),
                                                     SAVE_FIELD(StoreData, CurDiffcultId),
                                                     SAVE_FIELD(StoreData, CurTowerLayer),
                                                     SAVE_FIELD(StoreData, ChoiceTowerLayer),
                                                     SAVE_FIELD(StoreData, GuanGaoNum),
                                                     SAVE_FIELD(StoreData, GuanGaoDay),
                                                     ArrayField<&StoreData::RecruitCardDatas>("RecruitCardDatas"),
                                                     SAVE_FIELD(StoreData, UseCardDatas),
                                                     SAVE_FIELD(StoreData, BagCardData),
                                                     SAVE_FIELD(StoreData, EquipDataList),
                                                     SAVE_FIELD(StoreData, MaterialDataList),
                                                     SAVE_FIELD(StoreData, BatchSellBools),
                                                     SAVE_FIELD(StoreData, AutoSellBools),
                                                     SAVE_FIELD(StoreData, CurMercenaryData),
                                                     SAVE_FIELD(StoreData, AcheievementNoteDict),
                                                     SAVE_FIELD(StoreData, BookActivateSkiList),
                                                     SAVE_FIELD(StoreData, BookUnActivateSkiList),
                                                     SAVE_FIELD(StoreData, BookFreshGoldNum),
                                                     SAVE_FIELD(StoreData, BookFreshBadgeNum),
                                                     SAVE_FIELD(StoreData, BookFreshGuanGaoNum),
                                                     SAVE_FIELD(StoreData, BookFreshDay),
                                                     SAVE_FIELD(StoreData, SkillDataList),
                                                     SAVE_FIELD(StoreData, ExchangeEdDic),
                                                     SAVE_FIELD(StoreData, IsUpdateNetTime),
                                                     SAVE_FIELD(StoreData, NetTimeStamp),
                                                     SAVE_FIELD(StoreData, TodayDateTimeStr),
                                                     SAVE_FIELD(StoreData, GoldGetTimeStamp),
                                                     SAVE_FIELD(StoreData, GoldGetTimeStr),
                                                     SAVE_FIELD(StoreData, MaterialTimeStamp),
                                                     SAVE_FIELD(StoreData, MaterialTimeStr),
                                                     SAVE_FIELD(StoreData, GoldLevel),
                                                     SAVE_FIELD(StoreData, MaterialLevel),
                                                     SAVE_FIELD(StoreData, GemstoneDatas),
                                                     SAVE_FIELD(StoreData, IsNeverSleep)});
    return c;
}

}  // namespace

// The reader starts from this table: the file's root object has to be of this class.
const ClassInfo& StoreDataClass() { return InfoOf<StoreData>(); }

// The index is not checked, so it must lie in 0 .. kClassCount - 1. The first call makes all the
// tables.
const ClassInfo& ClassAt(int index) {
    // Ordered by the index given to MakeClass. A new class needs the next index, a place here and
    // a higher kClassCount; raising the count without adding the entry would leave a null pointer
    // at the end.
    static const ClassInfo* const all[kClassCount] = {
        &InfoOf<BaseCardData>(),     &InfoOf<SkillBaseData>(),   &InfoOf<BatterInfo>(), &InfoOf<SkillData>(),
        &InfoOf<GemstoneData>(),     &InfoOf<ArticleData>(),     &InfoOf<CardData>(),   &InfoOf<RecruitCardData>(),
        &InfoOf<CurMercenaryData>(), &InfoOf<AchievementNote>(), &InfoOf<StoreData>()};
    return *all[index];
}

// Compares whole names in index order: "SkillBaseData" is found at 1, while
// "NsBasic.SkillBaseData" matches nothing. A plain scan is enough for so few classes.
const ClassInfo* FindClass(std::string_view fileName) {
    for (int i = 0; i < kClassCount; ++i)
        if (ClassAt(i).fileName == fileName) return &ClassAt(i);
    return nullptr;
}

}  // namespace nrbf
