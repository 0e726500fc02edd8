#pragma once
// The entry views of a list, made from one template under the list's content
// node and reused from one redraw to the next: Begin() hides them all, and each
// Next() shows the next one in order, making a new one when they run out. A
// list of hundreds of items is redrawn without making a node once it has grown.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Template;
}  // namespace engine

namespace NS_UF {

class ViewList {
  public:
    ViewList() = default;
    // A missing content node or template leaves the list empty; the panel's
    // own look-up of the path has already noted it.
    ViewList(engine::Node* content, const std::string& templatePath);

    void Begin();
    // The next entry view, shown; null only when the list has no content node.
    engine::Node* Next();

    engine::Node* Content() const { return content_; }
    // The views shown since Begin(), in order.
    size_t Shown() const { return shown_; }
    engine::Node* At(size_t i) const { return i < views_.size() ? views_[i] : nullptr; }

  private:
    engine::Node* content_ = nullptr;
    std::shared_ptr<const engine::Template> template_;
    std::vector<engine::Node*> views_;
    size_t shown_ = 0;
};

}  // namespace NS_UF
