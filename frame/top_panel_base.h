#pragma once
// The base of the full-screen panels with the top resource bar (rank, renown,
// badges, gold) and a back button.
#include "frame/base_ui_panel.h"

namespace NS_UF {

class TopPanelBase : public BaseUIPanel {
public:
    using BaseUIPanel::BaseUIPanel;

    void TopShow();
    void TopShowText();
    void UpdateGoldCoinText();
    void UpdateHzText();
    void CloseBind();
    void CloseClick();
    void TopButtonClick();

protected:
    void SetText(const char* path, const std::string& text);
};

}  // namespace NS_UF
