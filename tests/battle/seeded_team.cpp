/*
 * Turns a team line into a new game's record: the generator is seeded before anything is drawn,
 * then each parsed hero is made and placed in the order the line names them.
 */
#include "tests/battle/seeded_team.h"

#include <gtest/gtest.h>

#include "battle/headless_battle.h"
#include "battle/hero_description.h"
#include "config/random_num.h"
#include "state/store_data.h"

namespace battle_test {

std::shared_ptr<StoreData> SeededTeam(const char* specs) {
    NsBasic::RandomNum::Seed(99);
    auto data = NsBattle::HeadlessBattle::NewGame();
    std::vector<NsBattle::HeroSpec> team;
    std::string error;
    EXPECT_TRUE(NsBattle::ParseTeamSpec(specs, team, error)) << error;
    for (size_t i = 0; i < team.size(); ++i)
        NsBattle::PlaceInTeam(*data, static_cast<int>(i), NsBattle::MakeHero(team[i], error));
    return data;
}

}  // namespace battle_test
