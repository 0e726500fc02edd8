#pragma once
// A small, complete configuration text that passes every start-up check of
// the reader: 4 cards, 9 equipment types, 6 grades, two templates for each
// equipment level 1 to 6, 60 enemy and player levels, 12 maps of 3 layers,
// 3 enemy kinds (grades 1 to 3), 101 mercenary levels, 4 jobs, 6 ranks, 4
// recruiting tiers, 3 skills, the 3 stones and 2 special templates.
//
// Tests change sections or single fields before taking the text, e.g.
//   test_support::ConfigFixture fixture;
//   fixture.SetField("MapDataList", 0, 4, "3.5");
//   EXPECT_THROW(NsBasic::ReadConfig(fixture.Text()), NsBasic::ConfigError);
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NsBasic {
class ReadConfig;
}

namespace test_support {

class ConfigFixture {
  public:
    ConfigFixture();

    std::vector<std::string>& Rows(std::string_view section);
    const std::vector<std::string>& Rows(std::string_view section) const;
    // Replaces field `field` (from 0) of row `row` with `value`.
    void SetField(std::string_view section, size_t row, size_t field, std::string_view value);
    void Remove(std::string_view section);
    void Add(std::string section, std::vector<std::string> rows);  // appended after the others

    // The text with each line ended by `lineEnd`.
    std::string Text(std::string_view lineEnd = "\n") const;
    // 1-based lines in Text() of a section's marker and of one of its rows.
    int MarkerLine(std::string_view section) const;
    int LineOf(std::string_view section, size_t row) const;

  private:
    std::vector<std::pair<std::string, std::vector<std::string>>> sections_;
};

std::string MinimalConfigText();

// Installs a reader of the fixture as SingleBase<ReadConfig>'s instance for the
// lifetime of this object, and drops it afterwards.
class ScopedFixtureConfig {
  public:
    ScopedFixtureConfig();
    explicit ScopedFixtureConfig(const ConfigFixture& fixture);
    ~ScopedFixtureConfig();
    ScopedFixtureConfig(const ScopedFixtureConfig&) = delete;
    ScopedFixtureConfig& operator=(const ScopedFixtureConfig&) = delete;

    const NsBasic::ReadConfig& Config() const;
};

}  // namespace test_support
