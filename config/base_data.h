#pragma once
// The fixed constants of the game that are not in the configuration text, and
// the damage formula.
#include <cstdint>

namespace NsBasic {

class BaseData {
  public:
    static constexpr int MaxPlayerLevel = 60;
    static constexpr int MaxMapNum = 12;
    static constexpr int RoleBagPageSize = 8;
    static constexpr int MaxRolePageNum = 10;
    static constexpr int UseRoleSize = 6;
    static constexpr int BagPageSize = 36;
    static constexpr int MaxBagPageNum = 10;  // shown only; no rule enforces it
    static constexpr int ParpareTime = 1;
    static constexpr int BulletPoolSize = 3;
    static constexpr float BulletLefeTime = 2.5f;
    static constexpr float BulletInitSeed = 1000;
    static constexpr int EnemyPlaneNum = 20;
    static constexpr int EnemyPlaneRow = 4;
    static constexpr int EnemyPlaneCol = 5;
    static constexpr int MainGuanGaoNum = 5;
    static constexpr int BookGuanGaoNum = 3;
    static constexpr int MetrialEachNum = 99999;
    static constexpr int64_t HookLongTime = 259200;  // 72 hours
    static constexpr int RoleGemstoneMaxNum = 6;
    static constexpr int GemstoneMaxNum = 600;
    static constexpr float k1 = 10;
    static constexpr float k2 = 50;

    // attack x (1 - defense / (k1 x level + defense + k2)), in single precision
    // and in exactly this order: a defense of 10 x level + 50 halves the attack.
    static float GetHit(float attack, float defense, int level);
};

}  // namespace NsBasic
