#pragma once
// The reroll pool: one level-7 item of grade 5 or 6 from the bag, six
// attribute rows that can be locked, and a reroll for gold that doubles with
// each lock. Main rows keep their attribute and draw a new ratio; secondary
// rows draw a new attribute and ratio.
#include <array>
#include <memory>
#include <string>

#include "frame/top_panel_base.h"
#include "items/succinct_rules.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace NsBasic {
class ArticleData;
}

namespace NsItems {

class SuccinctPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/洗练池Panel";
    static inline const std::string bkPath = "Arts/backgrounds/bk-bk";
    static constexpr float basePrice = 500;

    SuccinctPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // Makes the item current with every lock off, and redraws.
    void SetArticleData(std::shared_ptr<NsBasic::ArticleData> articleData);
    float GetSuccinctPrice() const;
    bool IsCanChange() const;
    void Succinct();
    void ChoiceEqClick();

    std::shared_ptr<NsBasic::ArticleData> articleData;
    engine::Text* EqNameText = nullptr;
    engine::Image* EqIconBkImage = nullptr;
    engine::Image* EqIconImage = nullptr;
    engine::Text* BaseInfoText = nullptr;
    engine::Text* SpecText = nullptr;
    engine::Text* DescribeText = nullptr;
    engine::Text* SucGoldText = nullptr;
    std::array<engine::Node*, kSuccinctRows> AtrrTransforms{};
    RowLocks AttrSds{};

  private:
    void AttrItemInit(int row);
    void LockListener(int row, bool on);
    void ShowLockLook(int row, bool on);
    void ResetRow(int row);
    void SdSetFalse();
    void ShowEqInfo();
    void ShowMetaInfo();
    void ShowOtherInfo();
    void ShowRows(int first, int end, const std::string& text);
    void ShowPrice();
    void SetRowText(int row, const std::string& text);
};

}  // namespace NsItems
