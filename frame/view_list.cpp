/*
 * Keeps a growing pool of entry views: a redraw hides them and hands the same nodes out again, so
 * views_ never shrinks here and shown_ is the index of the next one.
 */
#include "frame/view_list.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "frame/manager.h"

namespace NS_UF {

ViewList::ViewList(engine::Node* content, const std::string& templatePath)
    : content_(content),
      template_(content ? Manager::Instance().ResourceDict->GetResTemplate(templatePath) : nullptr) {}

void ViewList::Begin() {
    for (engine::Node* view : views_) view->setActive(false);
    shown_ = 0;
}

engine::Node* ViewList::Next() {
    if (!content_ || !template_) return nullptr;
    // With 3 views made and 3 shown the two numbers meet, so a fourth is added before index 3 is
    // read.
    if (shown_ == views_.size())
        views_.push_back(&content_->addChild(engine::Engine::current()->resources().instantiate(*template_)));
    engine::Node* view = views_[shown_++];
    view->setActive(true);
    return view;
}

}  // namespace NS_UF
