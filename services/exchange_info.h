#pragma once
// Gift codes. The codes and their rewards are data (resources/exchange_codes.json),
// not code; each works once per save, remembered in StoreData::ExchangeEdDic
// with the day of use. Codes match exactly: letter case counts, nothing is trimmed.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/single_base.h"

namespace NsHome {

struct ExchangeCode {
    enum class Kind {
        Gold,        // `gold` gold
        OnlineGold,  // needs network time: `gold`, plus `bonusGold` unless the library day lies ahead
        Gems,        // `gems` level-1 gems of random kinds
    };
    std::string code;
    Kind kind = Kind::Gold;
    float gold = 0;
    float bonusGold = 0;
    int gems = 0;
};

// Reads the code table; throws engine::Error naming the file, the entry and the fault.
std::vector<ExchangeCode> ParseExchangeCodes(std::string_view text, const std::string& file);

class ExchangeInfo : public NS_UF::SingleBase<ExchangeInfo> {
  public:
    static inline const std::string CodesPath = "exchange_codes";  // exchange_codes.json in the resources
    // The library's refresh day counts as far ahead from this many days after today.
    static constexpr int LibraryDayAhead = 3;

    ExchangeInfo();  // the table of the running game's resources
    explicit ExchangeInfo(const std::vector<ExchangeCode>& codes);
    ExchangeInfo(const ExchangeInfo&) = delete;
    ExchangeInfo& operator=(const ExchangeInfo&) = delete;

    // The settings panel's confirm: checks the code, grants its reward and says so.
    void HandlerChange(const std::string& code);

    std::map<std::string, std::function<void()>> CodeActionDic;

  private:
    void InitChangeDic(const std::vector<ExchangeCode>& codes);
    static void GoldAction(const ExchangeCode& c);
    static void OnlineGoldAction(const ExchangeCode& c);
    static void GemsAction(const ExchangeCode& c);
};

}  // namespace NsHome
