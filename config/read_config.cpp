/*
 * Turns one configuration text into all tables. The public constructors lead to the private one:
 * the first fetches the text, the second drops a byte order mark and parses it, and the last
 * builds each table from the parsed sections and then checks the whole.
 */
#include "config/read_config.h"

#include "config/config_checks.h"
#include "config/config_error.h"
#include "config/config_text.h"

namespace NsBasic {
namespace {

std::string ProvidedText() {
    // Calling an empty std::function would throw std::bad_function_call, so the absence is
    // reported as a ConfigError instead.
    if (!ReadConfig::TextProvider) throw ConfigError("config: no configuration text was given to the reader");
    return ReadConfig::TextProvider();
}

// A text saved by an editor may start with a UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

}  // namespace

// The temporary string lives until the delegated constructor returns, so the view stays valid
// throughout the parse.
ReadConfig::ReadConfig() : ReadConfig(std::string_view(ProvidedText())) {}

ReadConfig::ReadConfig(std::string_view text) : ReadConfig(ConfigText(WithoutByteOrderMark(text))) {}

ReadConfig::ReadConfig(const ConfigText& text)
    : strListMap_(text.ToStrListMap()),
      cardDataGather_(text),
      equipGather_(text),
      levelDataGather_(text),
      mapDataGather_(text),
      mercenaryDataGather_(text),
      occupationGather_(text),
      rankDataGather_(text),
      recruitDataGather_(text),
      skillDataGather_(text),
      metrailGather_(text),
      achievementGather_(mapDataGather_.EnemyBaseInfoList),
      specialDataGather_(mapDataGather_.EnemyBaseInfoList) {
    specialDataGather_.TextToEquipSpecInfo(text);
    // Must stay last: the checks receive the whole reader and need the special equipment loaded
    // just above.
    CheckConfigFacts(*this, text);
}

ReadConfig::~ReadConfig() = default;

}  // namespace NsBasic
