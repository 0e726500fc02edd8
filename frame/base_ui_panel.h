#pragma once
// The base of every screen. A panel owns one view (an instance of its template)
// from its push to its pop; the panel stack calls the four virtual steps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "frame/ui_type.h"

namespace NS_UF {

class UIManager;

class BaseUIPanel {
  public:
    explicit BaseUIPanel(NS_UF::UIType uIType) : UIType(std::move(uIType)) {}
    virtual ~BaseUIPanel() = default;
    BaseUIPanel(const BaseUIPanel&) = delete;
    BaseUIPanel& operator=(const BaseUIPanel&) = delete;

    virtual void OnEnter() {}
    // An overlay above: the view stays visible but takes no input; a
    // full-screen panel above: the view is hidden.
    virtual void OnPause(bool isSuspend);
    virtual void OnResume(bool isSuspend);
    virtual void OnExit();

    // The control of kind T on the node at the relative path, or on the root.
    template <class T>
    T* GetUIComponent(std::string_view path) const {
        engine::Node* node = GetObjectTransform(path);
        T* control = node ? node->getComponent<T>() : nullptr;
        if (node && !control) NoteMissing(std::string(path) + " (no such control)");
        return control;
    }
    template <class T>
    T* GetUIComponent() const {
        return PanelObject ? PanelObject->getComponent<T>() : nullptr;
    }
    engine::Node* GetObjectTransform(std::string_view path) const {
        engine::Node* node = PanelObject ? PanelObject->find(path) : nullptr;
        if (PanelObject && !node) NoteMissing(std::string(path));
        return node;
    }
    void SetPanelObject(engine::Node* panelObject, NS_UF::UIManager* uIManager) {
        PanelObject = panelObject;
        UIManager = uIManager;
    }

    // The class name as scripts see it ("MainPanel", "PromptPanel").
    std::string ClassName() const;

    // A path a panel asked for that its view does not have. Play goes on
    // without the control; tests read this list so that a renamed node fails
    // there and not in a player's hands.
    static std::vector<std::string>& MissingPaths() {
        static thread_local std::vector<std::string> missing;
        return missing;
    }

    NS_UF::UIType UIType;
    engine::Node* PanelObject = nullptr;
    NS_UF::UIManager* UIManager = nullptr;

  private:
    void NoteMissing(const std::string& path) const { MissingPaths().push_back(ClassName() + ": " + path); }
};

}  // namespace NS_UF
