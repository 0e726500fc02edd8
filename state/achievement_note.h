#pragma once
// Progress of one achievement: steps claimed (index) and events counted (total).
class AchievementNote {
  public:
    int id = 0;
    int index = 0;
    int total = 0;

    AchievementNote() = default;
    explicit AchievementNote(int id) : id(id) {}
};
