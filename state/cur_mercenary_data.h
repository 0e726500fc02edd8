#pragma once
// The mercenary group: its level and the bonuses (percent) it gives the team.
class CurMercenaryData {
  public:
    int level = 0;
    float hurt = 0;
    float injury = 0;
    float blood = 0;
};
