/*
 * Reads a table of gift codes, checks it strictly and pays each code's reward once per save.
 * Construction turns every table entry into an action stored under its code. HandlerChange finds
 * the action for a typed code and runs it unless the code is already used. Each action adds its
 * reward, then marks the code and saves, then shows a message. The used codes live in the save
 * record, so they hold across runs.
 */
#include "services/exchange_info.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "config/gemstone_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/core/error.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"

namespace NsHome {
namespace {

constexpr int64_t kDaySeconds = 86400;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// The used codes, made empty when an older save has none.
InsertionOrderedMap<std::string, std::string>& UsedCodes() {
    // Taken by reference, so the map made here is stored in the save record itself and not in a
    // local copy.
    auto& used = M().StoreData->ExchangeEdDic;
    if (!used) used = std::make_shared<InsertionOrderedMap<std::string, std::string>>();
    return *used;
}

void Prompt(const std::string& message) { M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>(message)); }

// To be called after the reward has been added: the save then holds the reward and the used mark
// together. The day of use is stored as the value; only the key decides whether a code is used.
void MarkUsedAndSave(const std::string& code) {
    UsedCodes().insert(code, StoreData::GetToday());
    M().Save();
}

std::vector<ExchangeCode> LoadCodes() {
    const std::string file = ExchangeInfo::CodesPath + ".json";
    engine::Engine* eng = engine::Engine::current();
    if (!eng) throw engine::Error(file + ": no engine to load it from");
    // Binary mode keeps the bytes as stored, so the position named in a parse error matches the
    // file.
    std::ifstream in(eng->resources().fileFor(ExchangeInfo::CodesPath, ".json"), std::ios::binary);
    if (!in) throw engine::Error(file + ": the gift-code table is missing");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseExchangeCodes(text.str(), file);
}

}  // namespace

// All or nothing: the first fault throws and no codes are returned. Faults in an entry name its
// place counted from 0, so the third entry is reported as /codes/2.
std::vector<ExchangeCode> ParseExchangeCodes(std::string_view text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::Error(file + ": not valid JSON at byte " + std::to_string(e.byte));
    }
    // The tests run in this order because contains must confirm the key before doc["codes"] is
    // read; on a non-const object, operator[] would add a missing key.
    if (!doc.is_object() || !doc.contains("codes") || !doc["codes"].is_array())
        throw engine::Error(file + ": expected an object with a list \"codes\"");

    std::vector<ExchangeCode> codes;
    std::set<std::string> seen;
    const auto& list = doc["codes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = file + ": /codes/" + std::to_string(i);
        // Always throws, so the code after a call to it runs only for an entry that passed the
        // test.
        auto fail = [&](const std::string& fault) { throw engine::Error(where + ": " + fault); };
        if (!entry.is_object()) fail("expected an object");
        auto amount = [&](const char* key) {
            auto it = entry.find(key);
            // The type is tested before the value is read. 0, 100000001 and 1.0 are all refused,
            // the last because it is not stored as an integer. The upper bound also keeps the gem
            // count within int.
            if (it == entry.end() || !it->is_number_integer() || it->get<int64_t>() <= 0 ||
                it->get<int64_t>() > 100000000)
                fail(std::string("\"") + key + "\" must be a whole number from 1 to 100000000");
            return it->get<int64_t>();
        };
        ExchangeCode c;
        if (!entry.contains("code") || !entry["code"].is_string() || entry["code"].get<std::string>().empty())
            fail("\"code\" must be a text that is not empty");
        c.code = entry["code"].get<std::string>();
        // insert reports false in `second` when the code was there already; without this test a
        // later entry could replace an earlier one's action.
        if (!seen.insert(c.code).second) fail("the code \"" + c.code + "\" is listed twice");
        const std::string reward = entry.value("reward", std::string());
        if (reward == "gold") {
            c.kind = ExchangeCode::Kind::Gold;
            c.gold = static_cast<float>(amount("gold"));
        } else if (reward == "online_gold") {
            c.kind = ExchangeCode::Kind::OnlineGold;
            c.gold = static_cast<float>(amount("gold"));
            c.bonusGold = static_cast<float>(amount("bonus_gold"));
        } else if (reward == "gems") {
            c.kind = ExchangeCode::Kind::Gems;
            c.gems = static_cast<int>(amount("gems"));
        } else {
            fail("\"reward\" must be \"gold\", \"online_gold\" or \"gems\"");
        }
        codes.push_back(std::move(c));
    }
    return codes;
}

// The table is loaded before the other constructor's body runs, so a faulty table throws before
// the save record is touched.
ExchangeInfo::ExchangeInfo() : ExchangeInfo(LoadCodes()) {}

ExchangeInfo::ExchangeInfo(const std::vector<ExchangeCode>& codes) {
    auto& used = M().StoreData->ExchangeEdDic;
    // A record without the map gets an empty one, saved at once; later runs find it and skip this
    // save.
    if (!used) {
        used = std::make_shared<InsertionOrderedMap<std::string, std::string>>();
        M().Save();
    }
    InitChangeDic(codes);
}

void ExchangeInfo::InitChangeDic(const std::vector<ExchangeCode>& codes) {
    for (const ExchangeCode& c : codes) {
        switch (c.kind) {
            case ExchangeCode::Kind::Gold:
                // Each action keeps its own copy of the entry. The list passed by the default
                // constructor is a temporary that is gone once construction ends, so a reference
                // would dangle.
                CodeActionDic[c.code] = [c] { GoldAction(c); };
                break;
            case ExchangeCode::Kind::OnlineGold:
                CodeActionDic[c.code] = [c] { OnlineGoldAction(c); };
                break;
            case ExchangeCode::Kind::Gems:
                CodeActionDic[c.code] = [c] { GemsAction(c); };
                break;
        }
    }
}

void ExchangeInfo::HandlerChange(const std::string& code) {
    auto action = CodeActionDic.find(code);
    // An unknown code ends here with no sound and no message, unlike a used one.
    if (action == CodeActionDic.end()) return;
    if (UsedCodes().contains(code)) {
        M().AudioHandler->PromptClickAudioSource();
        Prompt("已经使用过该兑换码");
        return;
    }
    action->second();
}

void ExchangeInfo::GoldAction(const ExchangeCode& c) {
    // Repeats HandlerChange's test, so the action pays nothing for a used code even when run by
    // another way.
    if (UsedCodes().contains(c.code)) return;
    M().StoreData->GoldCoinNum += c.gold;
    MarkUsedAndSave(c.code);
    Prompt(NsBasic::Format("兑换成功，获得金币{0}", NsBasic::FormatF0(c.gold)));
}

void ExchangeInfo::OnlineGoldAction(const ExchangeCode& c) {
    if (UsedCodes().contains(c.code)) return;
    StoreData& s = *M().StoreData;
    // When the clock check fails, the code is not marked as used, so the player can try it again
    // later.
    if (!s.CheckSystemTimeNomarl()) {
        Prompt("您可能未连接网络，无法兑换。");
        s.IsUpdateNetTime = true;
        return;
    }
    // CheckSystemTimeNomarl has just read the device clock, so it can be read here.
    const int64_t now = StoreData::DeviceSeconds ? StoreData::DeviceSeconds().value_or(0) : 0;
    // Days are turned into seconds before formatting: two days ahead would add 2 * 86400 = 172800
    // seconds.
    const std::string later = engine::Clock::format(now + LibraryDayAhead * kDaySeconds, "yyyy-MM-dd");
    if (StoreData::DayCompareTwoDay(later, s.BookFreshDay.str()))
        s.GoldCoinNum += c.bonusGold;
    else
        s.BookFreshDay = StoreData::GetToday();  // a library day set far ahead is brought back to today
    // Paid in both cases above; only the bonus depends on the library day. The code is spent
    // either way, so a missed bonus cannot be fetched later.
    s.GoldCoinNum += c.gold;
    MarkUsedAndSave(c.code);
    Prompt("兑换成功");
}

void ExchangeInfo::GemsAction(const ExchangeCode& c) {
    if (UsedCodes().contains(c.code)) return;
    StoreData& s = *M().StoreData;
    const NsBasic::GemstoneGather& gems = M().ReadConfig->GemstoneGather();
    bool sold = false;
    for (int i = 0; i < c.gems; ++i) {
        // Each pass needs its own gem: a single object reused would be overwritten by the next
        // roll.
        auto gem = std::make_shared<GemstoneData>();
        NsBasic::CopyRolled(gems.GenerateGemstoneData(1, NsBasic::GemstoneGather::GenerateGemstoneId()), *gem);
        // A gem that finds no room in a full bag is sold for its price, as a battle's gem drop is.
        if (!s.AddGemstoneData(gem)) {
            // With 10 gems and room for 7, the last 3 add their prices to the gold, and the
            // message still names 10.
            s.GoldCoinNum += gem->price;
            sold = true;
        }
    }
    // Marked after the loop, so the save made here covers all gems and sales of this code.
    MarkUsedAndSave(c.code);
    std::string message = NsBasic::Format("兑换成功，获得{0}个宝石", c.gems);
    // Added once, however many gems were sold.
    if (sold) message += "\n<color=red>宝石已满，宝石被出售</color>";
    Prompt(message);
}

}  // namespace NsHome
