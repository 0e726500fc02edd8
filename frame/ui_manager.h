#pragma once
// Creates and destroys the panels' views under the "Canvas" node.
#include <map>

#include "engine/scene/node.h"
#include "frame/ui_type.h"

namespace NS_UF {

class UIManager {
public:
    explicit UIManager(engine::Node* parentObject) : ParentObject(parentObject) {}

    // The view of this descriptor, instantiated from its template on first use.
    // Throws when the template is missing or malformed.
    engine::Node* GetSingleUI(const UIType& type);
    void DestoryUI(const UIType& type);

    engine::Node* ParentObject;

private:
    std::map<const UIType*, engine::Node*> dictUI;  // by descriptor identity
};

}  // namespace NS_UF
