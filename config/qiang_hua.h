#pragma once
// The enhancement table: fixed values by equipment level 1 to 7 and by
// enhancement step 1 to 20.
#include <array>

namespace NsBasic {

class QiangHua {
  public:
    std::array<float, 7> DefenseEffects{2, 3, 4, 5, 6, 8, 10};
    std::array<float, 7> AttackEffects{2, 4, 6, 8, 10, 12, 16};
    std::array<int, 7> prices{2, 3, 4, 5, 6, 8, 10};
    int maxQh = 20;
    std::array<float, 20> successRatio{1.0f, 1.0f,  1.0f,  0.95f, 0.95f, 0.85f, 0.85f, 0.75f, 0.65f, 0.55f,
                                       0.5f, 0.45f, 0.45f, 0.4f,  0.4f,  0.35f, 0.3f,  0.25f, 0.2f,  0.1f};

    // What `num` enhancements add to a piece of level L (0 for none).
    float GetAttackByNum(int num, int level) const;
    float GetDefenseByNum(int num, int level) const;
    // Enhancement stones for the next step, truncated towards zero.
    int GetPricesByNum(int num, int level) const;
    bool CanQh(int num) const { return num < maxQh; }
    // Step `num` (1 to 20) succeeds with successRatio[num - 1].
    bool IsSuccess(int num) const;

  private:
    float pricesPowUp = 1.3f;
    float qhPowUp = 1.3f;
};

}  // namespace NsBasic
