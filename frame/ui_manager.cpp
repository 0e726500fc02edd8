/*
 * Keeps one view per descriptor object, found by address and not by path, so a descriptor must
 * stay in place while its view exists.
 */
#include "frame/ui_manager.h"

#include <stdexcept>

#include "engine/engine.h"

namespace NS_UF {

engine::Node* UIManager::GetSingleUI(const UIType& type) {
    if (auto it = dictUI.find(&type); it != dictUI.end()) return it->second;
    std::unique_ptr<engine::Node> view = engine::Engine::current()->resources().instantiate(type.Path);
    if (!view) throw std::runtime_error("view template \"" + type.Path + "\" not found");
    view->setName(type.Name);
    engine::Node& placed = ParentObject->addChild(std::move(view));
    dictUI[&type] = &placed;
    return &placed;
}

void UIManager::DestoryUI(const UIType& type) {
    auto it = dictUI.find(&type);
    if (it == dictUI.end()) return;
    it->second->destroy();
    // Without this, the same descriptor would get the destroyed view back.
    dictUI.erase(it);
}

}  // namespace NS_UF
