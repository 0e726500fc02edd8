/*
 * Builds node trees, sprites, sounds and texts from files that each test first writes into a
 * temporary folder, then compares the result or the error text. Templates name component types,
 * and a reader registered for each name fills in its fields from the JSON, so a type must be
 * registered before a template that uses it is built. The tests keep three outcomes apart: a
 * missing file gives an empty result, a damaged file or refused path throws Error, and a missing
 * sprite inside a template only warns.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "temp_folder.h"

namespace engine {
namespace {

// A component with a number, a text and a node reference, that notes when
// awake() and onEnable() run relative to the binding of its reference.
struct Probe : Behaviour {
    float value = 0;
    std::string label;
    Node* target = nullptr;
    bool awoken = false;
    // Stays false if awake() runs while target is still null, which shows a reference that was
    // bound too late.
    bool targetBoundAtAwake = false;
    bool enabledAfterAwake = false;
    void awake() override {
        awoken = true;
        targetBoundAtAwake = target != nullptr;
    }
    // Copies awoken rather than setting true, so an onEnable() that ran before awake() would leave
    // the flag false.
    void onEnable() override { enabledAfterAwake = awoken; }
};

class TemplateTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so folder must stay above resources: its
    // path is needed here. They are destroyed in reverse, so the folder also outlasts the
    // Resources that reads from it.
    TemplateTest() : resources(folder.path()) {
        resources.registry().add<Probe>("Probe", [](Probe& p, PropReader& r) {
            r.read("value", p.value);
            r.read("label", p.label);
            // The template holds a path, but the setter receives the node it leads to. The pointer
            // does not own that node and is valid only as long as the tree is.
            r.readNodeRef("target", [&p](Node& n) { p.target = &n; });
        });
    }
    // Adds the extension, so tests write a template under the same path they later pass to
    // instantiate().
    void write(const std::string& path, const std::string& json) { folder.write(path + ".json", json); }
    testing::TempFolder folder;
    Resources resources;
};

TEST_F(TemplateTest, BuildsNestedTemplatesWithOverridesAndReferences) {
    write("Prefabs/Common/Bar", R"({
        "name": "Bar", "tag": "bar",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 120]},
        "components": [{"type": "Probe", "value": 1, "target": "Title"}],
        "children": [
            {"name": "Title", "components": [{"type": "Probe", "label": "title"}]},
            {"name": "Hidden", "active": false}
        ]})");
    // Override keys are node paths inside the nested template. Below each comes either a node key
    // such as "active" or a component type with the properties to replace. The "name" beside
    // "template" renames the nested root from Bar to Top.
    write("Prefabs/Panel/Main", R"({
        "name": "MainPanel", "rect": {"insets": [0, 0, 0, 0]},
        // comments are allowed in templates
        "children": [
            {"template": "Prefabs/Common/Bar", "name": "Top", "rect": {"size": [0, 200]},
             "overrides": {"Title": {"Probe": {"label": "金币"}}, "Hidden": {"active": true}}},
            {"name": "Middle", "tag": "area", "active": false,
             "children": [{"name": "Item", "components": [{"type": "Probe", "target": "../.."}]}]}
        ]})");

    auto root = resources.instantiate("Prefabs/Panel/Main");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "MainPanel");
    EXPECT_TRUE(root->activeSelf());
    // The root has no parent here, and its zero insets stretch it over the design size. That is
    // where the width of 1080 checked for Top comes from.
    EXPECT_EQ(root->rectSize(), Scene::kDesignSize);

    Node* top = root->find("Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->tag(), "bar");
    EXPECT_EQ(top->rectSize(), (Vec2{1080, 200}));  // the nested root's stretch kept, its height overridden
    EXPECT_EQ(root->find("Top/Title")->getComponent<Probe>()->label, "金币");
    EXPECT_TRUE(root->find("Top/Hidden")->activeSelf());
    EXPECT_FALSE(root->find("Middle")->activeSelf());
    EXPECT_EQ(root->find("Middle")->tag(), "area");

    // "Title" was written in Bar's own file and is looked up from Bar's node, so it still resolves
    // after the nesting and the renaming to Top.
    auto* barProbe = top->getComponent<Probe>();
    EXPECT_EQ(barProbe->target, root->find("Top/Title"));
    EXPECT_TRUE(barProbe->targetBoundAtAwake);
    EXPECT_TRUE(barProbe->enabledAfterAwake);
    auto* itemProbe = root->find("Middle/Item")->getComponent<Probe>();
    // "../.." starts at Item: the first step reaches Middle, the second MainPanel. A path may
    // climb as far as the template's root.
    EXPECT_EQ(itemProbe->target, root.get());
    // awake() runs even under an inactive parent, so a component must not take having been awoken
    // as a sign that it is live.
    EXPECT_TRUE(itemProbe->awoken);
    EXPECT_FALSE(itemProbe->isLive());  // under the inactive "Middle"

    // The parsed file is cached: a second copy is independent of the first.
    auto again = resources.instantiate(*resources.templateAt("Prefabs/Panel/Main"));
    EXPECT_NE(again->find("Top"), top);
    EXPECT_EQ(resources.templateAt("Prefabs/Panel/Main"), resources.templateAt("Prefabs/Panel/Main"));
}

// Each case writes its files, builds Prefabs/A and checks how the message begins: file, place in
// the JSON, fault. The file named is the one holding the faulty text. A bad value inside B is
// reported against B.json, while an override that does not fit B is reported against A.json, where
// it was written.
TEST_F(TemplateTest, EveryFaultNamesTheFileThePlaceAndTheFault) {
    struct Case {
        std::map<std::string, std::string> files;
        // Only the start of the message, so a case need not repeat the detail that may follow,
        // such as the refused path in quotes.
        std::string expected;
    };
    // The recursion case is reported in B.json because A loads B first and B's child then asks for
    // A again. In the syntax case the stray brace is on the third line after two spaces, ten
    // characters of quoted key, a colon, a space and the opening bracket, hence column 16.
    const Case cases[] = {
        {{{"A", R"({"name": "A", "components": [{"type": "Buton"}]})"}},
         "Prefabs/A.json: /components/0/type: unknown component type 'Buton'"},
        {{{"A", R"({"components": [{"type": "Probe", "value": "big"}]})"}},
         "Prefabs/A.json: /components/0/value: expected a number, got a string"},
        {{{"A", R"({"components": [{"type": "Probe", "valu": 1}]})"}},
         "Prefabs/A.json: /components/0/valu: unknown property 'valu'"},
        {{{"A", R"({"name": "A", "components": [{"type": "Probe", "target": "Nope/X"}]})"}},
         "Prefabs/A.json: /components/0/target: node path 'Nope/X' from 'A': not found"},
        {{{"A", R"({"name": "A", "components": [{"type": "Probe", "target": ".."}]})"}},
         "Prefabs/A.json: /components/0/target: node path '..' from 'A': climbs above the template's root"},
        {{{"A", R"({"children": [{"name": "x"}, {"template": "Prefabs/Missing"}]})"}},
         "Prefabs/A.json: /children/1/template: no template 'Prefabs/Missing' (Prefabs/Missing.json)"},
        {{{"A", R"({"children": [{"template": "Prefabs/B"}]})"}, {"B", R"({"children": [{"template": "Prefabs/A"}]})"}},
         "Prefabs/B.json: /children/0/template: template recursion: Prefabs/A -> Prefabs/B -> Prefabs/A"},
        {{{"A", R"({"children": [{"template": "Prefabs/B"}]})"},
          {"B", R"({"components": [{"type": "Probe", "value": true}]})"}},
         "Prefabs/B.json: /components/0/value: expected a number, got a boolean"},
        {{{"A", R"({"children": [{"template": "Prefabs/B", "overrides": {".": {"Probe": {"value": 2}}}}]})"},
          {"B", R"({"name": "B"})"}},
         "Prefabs/A.json: /children/0/overrides/./Probe: node 'B' has no Probe component"},
        {{{"A", R"({"children": [{"template": "Prefabs/B", "overrides": {"Gone": {"active": false}}}]})"},
          {"B", R"({"name": "B"})"}},
         "Prefabs/A.json: /children/0/overrides/Gone: no node 'Gone' in the nested template"},
        {{{"A", R"({"children": [{"template": "../secret"}]})"}},
         "Prefabs/A.json: /children/0/template: resource path refused (climbs out of the resource root)"},
        {{{"A", R"({"nmae": "x"})"}}, "Prefabs/A.json: /nmae: unknown node key 'nmae'"},
        {{{"A", R"({"rect": {"size": [1]}})"}}, "Prefabs/A.json: /rect/size: expected [x, y], got [1]"},
        {{{"A", "{\n  \"name\": \"A\",\n  \"children\": [}\n"}}, "Prefabs/A.json: line 3, column 16: syntax error"},
    };
    for (const auto& c : cases) {
        // A new folder and a new Resources for each case keep files and cached templates of one
        // case from answering the next.
        testing::TempFolder scratch;
        Resources res(scratch.path());
        // The registry belongs to one Resources object, so the fixture's registration of Probe
        // does not reach this one.
        res.registry().add<Probe>("Probe", [](Probe& p, PropReader& r) {
            r.read("value", p.value);
            r.readNodeRef("target", [&p](Node& n) { p.target = &n; });
        });
        for (auto& [name, json] : c.files) scratch.write("Prefabs/" + name + ".json", json);
        // Remains when nothing is thrown, so the comparison below fails with a readable text.
        std::string message = "(no error)";
        try {
            res.instantiate("Prefabs/A");
        } catch (const Error& e) {
            message = e.what();
        }
        // Cuts the message to the expected length before comparing; a shorter message is compared
        // whole. The full text is printed on failure.
        EXPECT_EQ(message.substr(0, c.expected.size()), c.expected) << message;
    }
}

TEST_F(TemplateTest, MissingSpriteInATemplateWarnsAndBuilds) {
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view w) { warnings.emplace_back(w); });
    // Registers the same C++ type under a second name with another reader. The sprite goes into a
    // local that is dropped, since only the warning matters.
    resources.registry().add<Probe>("Pic", [](Probe&, PropReader& r) {
        std::shared_ptr<Sprite> s;
        r.readSprite("sprite", s);
    });
    write("Prefabs/A", R"({"components": [{"type": "Pic", "sprite": "Arts/none"}]})");
    EXPECT_TRUE(resources.instantiate("Prefabs/A"));
    // The sink refers to the local vector, so it is replaced before the ASSERT below, which leaves
    // the test at once when it fails.
    setWarningSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Prefabs/A.json: /components/0/sprite: no sprite 'Arts/none'");
}

TEST_F(TemplateTest, SceneFileAddsItsRoots) {
    write("Scenes/Main", R"({"roots": [
        {"name": "Canvas", "rect": {"insets": [0, 0, 0, 0]}},
        {"name": "RootObject", "components": [{"type": "Probe", "target": "."}]},
        {"name": "音效播放器", "active": false}]})");
    Scene scene;
    ASSERT_TRUE(resources.loadScene("Scenes/Main", scene));
    ASSERT_EQ(scene.rootCount(), 3u);
    auto* probe = scene.findRoot("RootObject")->getComponent<Probe>();
    // The path "." leads to the node that holds the component.
    EXPECT_EQ(probe->target, scene.findRoot("RootObject"));
    EXPECT_TRUE(probe->enabledAfterAwake);
    EXPECT_FALSE(scene.findRoot("音效播放器")->activeSelf());
    // A scene file that does not exist gives false, not an exception.
    EXPECT_FALSE(resources.loadScene("Scenes/None", scene));
}

TEST(ResourcePathTest, AbsoluteAndClimbingPathsAreRefused) {
    // A ".." segment is refused with either kind of slash, even in "a/..", which would only lead
    // back to the root itself.
    for (const char* bad : {"", "/etc/passwd", "\\\\server\\x", "C:/x", "../x", "Arts/../../x", "a/..", "a\\..\\b"}) {
        EXPECT_THROW(Resources::checkPath(bad), Error) << bad;
    }
    // The dots in "a..b" belong to a longer name, so they do not count as a climbing segment.
    for (const char* good : {"config", "Arts/bullet/pb1", "Arts/Audio/点击声", "a/..b/c", "./config"}) {
        EXPECT_NO_THROW(Resources::checkPath(good)) << good;
    }
    testing::TempFolder folder;
    Resources res(folder.path());
    try {
        res.text("../outside");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "resource path refused (climbs out of the resource root): \"../outside\"");
    }
    // A refused path throws where a merely missing file would give null, so callers that take
    // paths from data must handle both.
    EXPECT_THROW(res.sprite("/abs/pic"), Error);
    EXPECT_THROW(res.audioClip("../a"), Error);
    EXPECT_THROW(res.instantiate("Prefabs/../../a"), Error);
}

TEST(ResourcesTest, LoadsByUtf8PathsAndReturnsNullWhenMissing) {
    testing::TempFolder folder;
    folder.write("配置/中文.txt", "金币 = 10000\n");
    folder.writePng("Arts/图标/金币.png", 4, 2, 0xff336699);
    folder.writeWav("Arts/Audio/点击声.wav", 0.25);
    folder.write("Arts/Audio/音乐.ogg", "OggS");
    Resources res(folder.path());

    EXPECT_EQ(res.text("配置/中文"), "金币 = 10000\n");
    auto sprite = res.sprite("Arts/图标/金币");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_TRUE(sprite->opaque());
    // Asking again returns the same sprite object, not a second copy.
    EXPECT_EQ(res.sprite("Arts/图标/金币"), sprite);
    auto click = res.audioClip("Arts/Audio/点击声");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->seconds, 0.25, 1e-3);
    // The file holds just four bytes, yet a clip comes back: an .ogg is not fully decoded at this
    // point, and a damaged one need not show here.
    auto music = res.audioClip("Arts/Audio/音乐");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->file.extension(), ".ogg");

    EXPECT_FALSE(res.text("nope"));
    EXPECT_FALSE(res.templateAt("Prefabs/nope"));
    EXPECT_FALSE(res.instantiate("Prefabs/nope"));
    EXPECT_FALSE(res.sprite("Arts/nope"));
    EXPECT_FALSE(res.audioClip("Arts/Audio/nope"));
}

TEST(ResourcesTest, DamagedFilesNameTheFile) {
    testing::TempFolder folder;
    folder.write("Arts/bad.png", "not a png");
    folder.write("Arts/Audio/bad.wav", "RIFF....WAVE");
    Resources res(folder.path());
    // Runs a loading call and turns its Error into text, so several loaders can be checked in the
    // same way.
    auto messageOf = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const Error& e) {
            return e.what();
        }
        return "(no error)";
    };
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and allows more detail after it.
    EXPECT_EQ(messageOf([&] { res.sprite("Arts/bad"); }).rfind("Arts/bad.png: not a readable picture", 0), 0u);
    EXPECT_EQ(messageOf([&] { res.audioClip("Arts/Audio/bad"); }).rfind("Arts/Audio/bad.wav: not a readable WAV", 0),
              0u);
}

}  // namespace
}  // namespace engine
