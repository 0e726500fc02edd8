#pragma once
// The facts that later code takes for granted and that would otherwise crash
// or hang the game in play, checked once when the tables are built.
namespace NsBasic {

class ConfigText;
class ReadConfig;

// Throws ConfigError naming the section, line and field of the first broken fact.
void CheckConfigFacts(const ReadConfig& config, const ConfigText& text);

}  // namespace NsBasic
