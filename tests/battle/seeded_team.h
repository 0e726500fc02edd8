#pragma once
// A start record for the headless battle with a team described in a line
// (tornq_sim's --team). Levels are bought with random growth, so the team is
// drawn from a fixed seed: the same line gives the same heroes in every run.
#include <memory>

class StoreData;

namespace battle_test {

std::shared_ptr<StoreData> SeededTeam(const char* specs);

}  // namespace battle_test
