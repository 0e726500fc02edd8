/*
 * Turns parsed template JSON into node trees by recursive descent, carrying a JSON pointer along
 * so that a fault can name its place. Each file gets its own FileContext, which collects node
 * references and binds them once that file's tree is complete; a nested template is therefore
 * bound before the file that includes it. The stack of open paths and the list of created
 * components are shared by the nested files of a build. Active flags travel beside the nodes, so
 * that a root stays off until the components have been woken.
 */
#include "engine/resources/template_builder.h"

#include <initializer_list>

#include "engine/core/error.h"
#include "engine/scene/node.h"
#include "engine/scene/props.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Follows "..", "." and child names from `from`, never above its tree's top.
Node* resolveRelative(Node& from, std::string_view path, std::string& why) {
    // From node X, "../A/B" steps to X's parent, then to A, then to B. Empty segments are skipped,
    // so "A//B" equals "A/B" and an empty path yields the start node itself.
    Node* at = &from;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // A missing parent marks the top only because the tree is not attached anywhere yet;
            // resolving after attachment would let a path leave its file.
            if (!at->parent()) {
                why = "climbs above the template's root";
                return nullptr;
            }
            at = at->parent();
            continue;
        }
        Node* next = at->find(segment);
        if (!next) {
            why = "not found";
            return nullptr;
        }
        at = next;
    }
    return at;
}

void checkKeys(const json& j, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& pointer, std::string_view what) {
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (auto a : allowed) ok = ok || a == key;
        if (!ok)
            throw Error(templateError(file, jsonPointerAppend(pointer, key),
                                      "unknown " + std::string(what) + " key '" + key + "'"));
    }
}

}  // namespace

// The state of one file while it is built: its name for errors and its references still to bind.
// The references hold raw node pointers, which stay good because nodes live on the heap and keep
// their address when their owning pointer moves.
class TemplateBuilder::FileContext : public PropContext {
  public:
    FileContext(TemplateBuilder& builder, std::string file) : builder_(builder), file_(std::move(file)) {}

    const std::string& file() const override { return file_; }
    Resources* resources() override { return &builder_.resources_; }
    void deferNodeRef(Node& from, std::string path, std::string pointer, std::function<void(Node&)> bind) override {
        // Stored, not looked up, because the target may come later in the file: the first child
        // can refer to the second, which does not exist yet.
        refs_.push_back({&from, std::move(path), std::move(pointer), std::move(bind)});
    }
    [[noreturn]] void fail(const std::string& pointer, const std::string& fault) const {
        throw Error(templateError(file_, pointer, fault));
    }
    // Binds every reference of this file; called before its tree is attached
    // anywhere, so a path can reach no further up than the file's own root.
    void resolve() {
        for (auto& ref : refs_) {
            std::string why;
            Node* target = resolveRelative(*ref.from, ref.path, why);
            if (!target) fail(ref.pointer, "node path '" + ref.path + "' from '" + ref.from->name() + "': " + why);
            try {
                ref.bind(*target);
            } catch (const Error& e) {
                fail(ref.pointer, e.what());  // a bind names only the fault
            }
        }
        refs_.clear();
    }

  private:
    struct Ref {
        Node* from;
        std::string path;
        std::string pointer;
        std::function<void(Node&)> bind;
    };
    TemplateBuilder& builder_;
    std::string file_;
    std::vector<Ref> refs_;
};

std::unique_ptr<Node> TemplateBuilder::instantiate(const Template& t) {
    bool active = true;
    auto root = buildFile(t, active);
    finish(*root, active);
    return root;
}

// The roots share one context but are separate trees while references are bound, so a path from
// "/roots/0" cannot reach "/roots/1".
void TemplateBuilder::loadScene(const Template& t, Scene& scene) {
    FileContext ctx(*this, t.file);
    if (!t.json.is_object() || !t.json.contains("roots") || !t.json["roots"].is_array())
        ctx.fail("", "a scene file is an object with a \"roots\" array");
    checkKeys(t.json, {"roots"}, t.file, "", "scene");
    stack_.push_back(t.path);
    std::vector<Built> roots;
    const json& list = t.json["roots"];
    for (size_t i = 0; i < list.size(); ++i) {
        roots.push_back(buildNode(list[i], "/roots/" + std::to_string(i), ctx));
    }
    ctx.resolve();
    stack_.pop_back();
    std::vector<std::pair<Node*, bool>> added;
    // The flag is kept next to the node's address because the move empties b.node. The roots join
    // the scene before the first awake(), and none is switched on until the awake() calls are
    // done.
    for (auto& b : roots) added.emplace_back(&scene.addRoot(std::move(b.node)), b.active);
    for (Component* c : created_) c->awake();
    for (auto& [node, active] : added) node->setActive(active);
}

// Returns the root still inactive and reports through active what the file wants. Waking and
// switching on are left to instantiate(), or to the outer file's build when this one is nested.
std::unique_ptr<Node> TemplateBuilder::buildFile(const Template& t, bool& active) {
    FileContext ctx(*this, t.file);
    stack_.push_back(t.path);
    Built b = buildNode(t.json, "", ctx);
    ctx.resolve();
    // The path is open only during its own build, so two sibling nodes may use the same template
    // without counting as recursion.
    stack_.pop_back();
    active = b.active;
    return std::move(b.node);
}

void TemplateBuilder::finish(Node& root, bool active) {
    for (Component* c : created_) c->awake();
    created_.clear();
    root.setActive(active);
}

TemplateBuilder::Built TemplateBuilder::buildNode(const json& j, const std::string& pointer, FileContext& ctx) {
    if (!j.is_object()) ctx.fail(pointer, "expected a node object, got " + jsonTypeName(j));
    // Tested before the key check because the two forms allow different keys: "overrides" is
    // accepted only beside "template".
    if (j.contains("template")) return buildNested(j, pointer, ctx);
    checkKeys(j, {"name", "tag", "active", "rect", "components", "children"}, ctx.file(), pointer, "node");
    Built b;
    b.node = std::make_unique<Node>("Node");
    b.node->setActive(false);  // switched on by whoever attaches it
    // Runs after the node is made inactive, so components attached here do not go live during the
    // build.
    readNodeFields(*b.node, j, pointer, ctx, b);
    return b;
}

// Builds the named template as a complete file, then applies the including node's fields to its
// root, and the overrides last. Components and children given here add to those of the template,
// and overrides can also reach those additions.
TemplateBuilder::Built TemplateBuilder::buildNested(const json& j, const std::string& pointer, FileContext& ctx) {
    checkKeys(j, {"template", "name", "tag", "active", "rect", "components", "children", "overrides"}, ctx.file(),
              pointer, "nested template");
    std::string at = pointer + "/template";
    if (!j["template"].is_string()) ctx.fail(at, "expected a template path, got " + jsonTypeName(j["template"]));
    std::string path = j["template"].get<std::string>();
    try {
        Resources::checkPath(path);
    } catch (const Error& e) {
        ctx.fail(at, e.what());
    }
    // With A open and B open inside it, a B that names A fails with "A -> B -> A". The test comes
    // before the load, since building A again would never end.
    for (const auto& open : stack_) {
        if (open != path) continue;
        std::string chain;
        for (const auto& p : stack_) chain += p + " -> ";
        ctx.fail(at, "template recursion: " + chain + path);
    }
    auto nested = resources_.templateAt(path);
    if (!nested) ctx.fail(at, "no template '" + path + "' (" + path + ".json)");
    Built b;
    // b.active first takes the nested file's own flag; an "active" on the including node then
    // replaces it, and an override on the root replaces that in turn.
    b.node = buildFile(*nested, b.active);
    readNodeFields(*b.node, j, pointer, ctx, b);
    if (j.contains("overrides")) applyOverrides(b, j["overrides"], pointer + "/overrides", ctx);
    return b;
}

// Serves plain nodes and the roots of nested templates alike. Components are added before children
// whatever the order in the JSON, so a plain node's components come before its children's in
// created_ and are woken first.
void TemplateBuilder::readNodeFields(Node& node, const json& j, const std::string& pointer, FileContext& ctx,
                                     Built& built) {
    PropReader fields(j, pointer, ctx, node);
    std::string text;
    if (fields.read("name", text)) node.setName(text);
    if (fields.read("tag", text)) node.setTag(text);
    fields.read("active", built.active);
    if (j.contains("rect")) readRect(node, j["rect"], pointer + "/rect", ctx);
    if (j.contains("components")) addComponents(node, j["components"], pointer + "/components", ctx);
    if (j.contains("children")) addChildren(node, j["children"], pointer + "/children", ctx);
}

void TemplateBuilder::readRect(Node& node, const json& j, const std::string& pointer, FileContext& ctx) {
    if (!j.is_object()) ctx.fail(pointer, "expected a rect object, got " + jsonTypeName(j));
    PropReader r(j, pointer, ctx, node);
    // Starts from the node's present rect, so an override that gives only "size" leaves the other
    // values as they were.
    RectTransform rt = node.rectTransform();
    Vec2 anchor;
    // The shorthand sets both corners and is read first, so a specific key wins: anchor [0.5, 0.5]
    // with anchorMax [1, 0.5] keeps the minimum at 0.5 and stretches to 1.
    if (r.read("anchor", anchor)) rt.anchorMin = rt.anchorMax = anchor;
    r.read("anchorMin", rt.anchorMin);
    r.read("anchorMax", rt.anchorMax);
    r.read("pivot", rt.pivot);
    r.read("size", rt.size);
    r.read("position", rt.position);
    if (const json* s = r.raw("scale")) {
        // A single number scales both axes: 2 becomes {2, 2}.
        if (s->is_number())
            rt.scale = {s->get<float>(), s->get<float>()};
        else
            r.read("scale", rt.scale);
    }
    // Stored before the insets are applied, because rt is a copy taken earlier and writing it
    // afterwards would put the old values back.
    node.setRectTransform(rt);
    std::array<float, 4> insets{};
    if (r.read("insets", insets)) node.setInsets(insets[0], insets[1], insets[2], insets[3]);
    r.finish();
}

void TemplateBuilder::addComponents(Node& node, const json& list, const std::string& pointer, FileContext& ctx) {
    if (!list.is_array()) ctx.fail(pointer, "expected an array of components, got " + jsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = pointer + "/" + std::to_string(i);
        const json& obj = list[i];
        if (!obj.is_object() || !obj.contains("type") || !obj["type"].is_string())
            ctx.fail(at, "a component is an object with a \"type\" name");
        std::string type = obj["type"].get<std::string>();
        const auto* entry = resources_.registry().find(type);
        if (!entry) ctx.fail(at + "/type", "unknown component type '" + type + "'");
        // Attached before it is configured, with waking put off: awake() has to wait until the
        // references that configuring may defer are bound.
        Component& c = node.attachComponent(entry->create(), /*wake=*/false);
        created_.push_back(&c);
        PropReader r(obj, at, ctx, node);
        r.raw("type");
        bool enabled = true;
        if (r.read("enabled", enabled)) c.setEnabled(enabled);
        entry->configure(c, r);
        r.finish();
    }
}

void TemplateBuilder::addChildren(Node& node, const json& list, const std::string& pointer, FileContext& ctx) {
    if (!list.is_array()) ctx.fail(pointer, "expected an array of nodes, got " + jsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        Built b = buildNode(list[i], pointer + "/" + std::to_string(i), ctx);
        // The child is complete before it is attached, and its flag is set while the root above is
        // still inactive, so nothing goes live here.
        Node& child = node.addChild(std::move(b.node));
        child.setActive(b.active);
    }
}

// Changes nodes inside a nested template from the file that includes it. Errors and new references
// belong to the including file's context, so those references are bound later, against the tree as
// overridden.
void TemplateBuilder::applyOverrides(Built& built, const json& overrides, const std::string& pointer,
                                     FileContext& ctx) {
    Node& root = *built.node;
    if (!overrides.is_object()) ctx.fail(pointer, "expected an object of node paths, got " + jsonTypeName(overrides));
    for (auto& [path, changes] : overrides.items()) {
        std::string at = jsonPointerAppend(pointer, path);
        std::string why;
        // Looked up as each entry is reached, so a rename made by one entry is already seen by the
        // next. The nested root has no parent yet, so ".." cannot climb out of it.
        Node* target = path.empty() || path == "." ? &root : resolveRelative(root, path, why);
        if (!target) ctx.fail(at, "no node '" + path + "' in the nested template");
        if (!changes.is_object()) ctx.fail(at, "expected an object of changes, got " + jsonTypeName(changes));
        for (auto& [key, value] : changes.items()) {
            std::string keyAt = jsonPointerAppend(at, key);
            if (key == "name" || key == "tag" || key == "active") {
                // Reads from the whole changes object, not from value, and does not call finish(),
                // because the object's other keys are handled by other turns of this loop.
                PropReader r(changes, at, ctx, *target);
                std::string text;
                bool flag = true;
                // The nested root is switched on only once it is attached.
                if (key == "active" && r.read("active", flag)) {
                    if (target == &root)
                        built.active = flag;
                    else
                        target->setActive(flag);
                }
                if (key == "name" && r.read("name", text)) target->setName(text);
                if (key == "tag" && r.read("tag", text)) target->setTag(text);
                continue;
            }
            if (key == "rect") {
                readRect(*target, value, keyAt, ctx);
                continue;
            }
            const auto* entry = resources_.registry().find(key);
            if (!entry) ctx.fail(keyAt, "unknown override '" + key + "' (name, tag, active, rect or a component type)");
            Component* component = nullptr;
            for (auto& c : target->components()) {
                // The first match in the node's component list is taken, and a class derived from
                // the named type matches too. With two Image components, only the first can be
                // overridden.
                if (entry->matches(*c)) {
                    component = c.get();
                    break;
                }
            }
            if (!component) ctx.fail(keyAt, "node '" + target->name() + "' has no " + key + " component");
            if (!value.is_object()) ctx.fail(keyAt, "expected an object of properties, got " + jsonTypeName(value));
            PropReader r(value, keyAt, ctx, *target);
            // A second configure on the same component, this time with only the properties given
            // in the override.
            entry->configure(*component, r);
            r.finish();
        }
    }
}

}  // namespace engine
