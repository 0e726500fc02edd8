/*
 * Turns key presses into clicks on the current panel's own buttons, so a key does whatever that
 * button does. InstallKeys subscribes to the engine's key event and passes each key to HandleKey,
 * which sends Escape to Back and Enter to Confirm. Both ask TopPanel for the panel, look for a
 * button by its node name, and fall back on a button sitting on the panel's root node.
 */
#include "app/keys.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/panel_manager.h"
#include "frame/sure_panel.h"

namespace app {
namespace {

bool NamedOneOf(const engine::Node& n, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (n.name() == name) return true;
    return false;
}

// The button drawn last (so on top) among the active ones with these names.
engine::Button* TopmostButton(engine::Node& n, const std::vector<std::string>& names) {
    // An inactive node ends the search for its whole subtree.
    if (!n.activeSelf()) return nullptr;
    // Last child first, and children before the node itself, so the first match is the one drawn
    // over the others.
    for (size_t i = n.childCount(); i-- > 0;)
        if (engine::Button* b = TopmostButton(*n.child(i), names)) return b;
    auto* b = n.getComponent<engine::Button>();
    return b && NamedOneOf(n, names) && b->isInteractable() ? b : nullptr;
}

// A dialog that closes wherever it is clicked (the prompt) is a button itself.
engine::Button* PanelButton(engine::Node& root) {
    auto* b = root.getComponent<engine::Button>();
    return b && b->isInteractable() ? b : nullptr;
}

// Null while there is no manager, no panel, or a panel whose object is inactive; Back and Confirm
// then report the key as unhandled.
NS_UF::BaseUIPanel* TopPanel() {
    if (!NS_UF::Manager::HasInstance() || !NS_UF::Manager::Instance().PanelManager) return nullptr;
    NS_UF::BaseUIPanel* top = NS_UF::Manager::Instance().PanelManager->GetCurPanel();
    return top && top->PanelObject && top->PanelObject->activeInHierarchy() ? top : nullptr;
}

bool Back(engine::Engine& engine) {
    NS_UF::BaseUIPanel* top = TopPanel();
    if (!top) return false;
    engine::Node& root = *top->PanelObject;
    engine::Button* b = TopmostButton(root, {"返回", "关闭", "点击关闭", "取消"});
    if (!b) b = PanelButton(root);
    if (b) {
        b->click();
        return true;
    }
    // Without a button to click, only the start panel reacts, by asking whether to quit.
    if (top->ClassName() != "StartPanel") return false;
    engine::Engine* e = &engine;
    NS_UF::Manager::Instance().PanelManager->Push(
        std::make_shared<NS_Main::SurePanel>("确定要退出游戏吗？", [e] { e->platform().quit(); }));
    return true;
}

bool Confirm() {
    NS_UF::BaseUIPanel* top = TopPanel();
    if (!top) return false;
    engine::Node& root = *top->PanelObject;
    // Only a dialog's own answer: a panel's other buttons named so (a code's
    // "确定" in the settings) are not what Enter means.
    engine::Node* box = root.find("ObjectImage");
    engine::Button* b = nullptr;
    if (box && box->activeInHierarchy()) {
        // There is no break, so when both buttons can be clicked the later name, "继续", wins.
        for (const char* name : {"确定", "继续"}) {
            engine::Node* n = box->find(name);
            auto* candidate = n && n->activeInHierarchy() ? n->getComponent<engine::Button>() : nullptr;
            if (candidate && candidate->isInteractable()) b = candidate;
        }
    }
    if (!b) b = PanelButton(root);
    if (!b) return false;
    b->click();
    return true;
}

}  // namespace

bool HandleKey(engine::Engine& engine, engine::Key key) {
    switch (key) {
        case engine::Key::Escape:
            return Back(engine);
        case engine::Key::Enter:
            return Confirm();
        case engine::Key::F11:
            engine.setFullscreen(!engine.fullscreen());
            return true;
        default:
            return false;
    }
}

void InstallKeys(engine::Engine& engine) {
    engine::Engine* e = &engine;
    // The listener keeps a plain pointer, so the engine must outlive its use.
    engine.events().onKey.add([e](engine::Key k) { HandleKey(*e, k); });
}

}  // namespace app
