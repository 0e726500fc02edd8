/*
 * Builds the achievement list together with the index that turns a counted name into an
 * achievement id. Ids start at 1 and rise by one per entry, so with 20 enemies the recruiting
 * goals get 21 to 27, and an id is its list position plus one. One static recruiting table feeds
 * both the constructor and RecruitNames, which keeps their names and order the same.
 */
#include "config/achievement_gather.h"

#include <stdexcept>

namespace NsBasic {
namespace {

struct Goal {
    const char* name;
    float goldBase;
    std::vector<int> steps;
};

const std::vector<Goal>& RecruitGoals() {
    static const std::vector<Goal> goals = {
        {"普通招募", 5, {1, 10, 50, 100, 500, 1000, 5000, 10000}},
        {"高级招募", 15, {1, 10, 50, 100, 500, 1000, 5000, 10000}},
        {"顶级招募", 75, {1, 10, 50, 100, 500, 1000, 5000, 10000}},
        {"终极招募", 1500, {1, 5, 10, 20, 30, 50, 70, 100, 150, 200, 500, 1000, 2000, 5000, 10000}},
        {"招募精英角色", 100, {1, 5, 10}},
        {"招募完美角色", 500, {1, 5, 10, 20}},
        {"招募究极角色", 1000, {1, 5, 10, 20, 50, 100}},
    };
    return goals;
}

// The name stays empty because the constructor makes it from the enemy's own; a grade other than 1
// or 2 gets the last table.
Goal KillGoal(int grade) {
    if (grade == 1) {
        return {"", 5, {30, 150, 300, 600, 1500, 3000, 6000, 15000, 30000, 60000, 150000, 300000, 3000000}};
    }
    if (grade == 2) return {"", 30, {5, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 500000}};
    return {"", 150, {1, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 100000}};
}

}  // namespace

AchievementGather::AchievementGather(const std::vector<EnemyBaseInfo>& enemies) : EnemyBaseInfoList(enemies) {
    int id = 1;
    for (const EnemyBaseInfo& enemy : enemies) {
        Goal goal = KillGoal(enemy.grade);
        AchievementDataList.push_back({id, "击杀 " + enemy.name, false, goal.goldBase, std::move(goal.steps)});
        // emplace leaves an existing key alone: a second enemy with the same name still gets its
        // own list entry, but lookups return the first id.
        EnemyNameIndexDict.emplace(enemy.name, id);
        ++id;
    }
    for (const Goal& goal : RecruitGoals()) {
        AchievementDataList.push_back({id, goal.name, false, goal.goldBase, goal.steps});
        EnemyNameIndexDict.emplace(goal.name, id);
        ++id;
    }
}

bool AchievementGather::IsNameInAchievement(std::string_view name) const {
    return EnemyNameIndexDict.find(name) != EnemyNameIndexDict.end();
}

// Throws for a name that is not indexed; IsNameInAchievement tests for that without throwing.
int AchievementGather::GetAchievementIdByName(std::string_view name) const {
    auto found = EnemyNameIndexDict.find(name);
    if (found == EnemyNameIndexDict.end()) throw std::out_of_range("no achievement is counted under this name");
    return found->second;
}

const std::vector<std::string>& AchievementGather::RecruitNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Goal& goal : RecruitGoals()) list.emplace_back(goal.name);
        return list;
    }();
    return names;
}

}  // namespace NsBasic
