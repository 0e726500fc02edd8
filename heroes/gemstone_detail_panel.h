#pragma once
// One stack of the gem bag, with combining: three gems of a level make one of
// the next level of the same kind, once or as often as the stack allows. The
// panel keeps showing its stack after the stack has been used up and dropped
// from the bag.
#include <memory>
#include <string>

#include "frame/base_ui_panel.h"
#include "state/gemstone_data.h"

namespace NsHeroes {

class GemstoneDetailPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/宝石详情Panel";
    static constexpr int kCombineNum = 3;

    explicit GemstoneDetailPanel(std::shared_ptr<GemstoneData> dg)
        : BaseUIPanel(NS_UF::UIType(path)), GD(std::move(dg)) {}
    void OnEnter() override;

    // Keeps, in order, only the bag's stacks that still hold gems.
    static void ArrangeGemstoneBag();
    // A new gem of kind `id` (0 to 4, as the save check makes sure) with `num` set.
    static std::shared_ptr<GemstoneData> NewGem(int level, int id, int num);
    // `num` gems of the shown stack's kind at the next level.
    std::shared_ptr<GemstoneData> GenerateGemstone(int num) const;

    void CombineClick();
    void CombineAllClick();

    std::shared_ptr<GemstoneData> GD;

  private:
    // Combines `times` times (the caller has checked there are gems for it).
    void Combine(int times, bool all);
    void ShowInfo();
};

}  // namespace NsHeroes
