/*
 * Plays a parsed script against the engine, one command at a time. Run hands each command to
 * Execute, which turns node paths into nodes, sends pointer and key events at them, and steps
 * frames so that the game can react before the next command. Paths are looked up afresh from the
 * current top panel or a scene root, so each command sees the panels as they stand then. A failed
 * check throws a Failure naming the script line, which unwinds to Run and ends the script there.
 */
#include "app/script_runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "app/script_items.h"
#include "battle/clear_predictor.h"
#include "battle/hero_description.h"
#include "config/base_data.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "state/nrbf/state_path.h"

namespace app {
namespace {

// Turns a newline into the two characters \n, so that a value stays on one line of output. Nothing
// else is changed, backslashes and quotes included: the result is for reading, not for parsing
// back.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Empty parts and "." are dropped: "./a//b/" gives a and b, and "." gives no parts, which leaves
// Find at its starting node. The leading slash is lost too, so Find has to test the path itself
// for it.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty() && part != ".") parts.push_back(part);
    return parts;
}

}  // namespace

// Commands run in order and the first failure ends the script; later commands are not tried.
// current_ points into script.commands, so the script must outlive the run.
int ScriptRunner::Run(const Script& script) {
    file_ = script.file;
    try {
        for (const ScriptCommand& cmd : script.commands) {
            current_ = &cmd;
            Execute(cmd);
        }
    } catch (const Failure& f) {
        // Flushed before the message is written, so that the output printed so far comes ahead of
        // it when both streams go to the same place.
        std::cout.flush();
        std::cerr << f.message << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        // With no command begun there is no line number to give, only the file.
        const std::string where = current_ ? file_ + ":" + std::to_string(current_->line) + ": " : file_ + ": ";
        std::cerr << where << "the game failed: " << e.what() << std::endl;
        return 1;
    }
    std::cout.flush();
    return 0;
}

// Never returns: Resolve and TextOf rely on that, one to dereference its node after the check, the
// other to end without a return value.
void ScriptRunner::Fail(const std::string& message) const {
    const std::string where = current_ ? file_ + ":" + std::to_string(current_->line) + ": " : file_ + ": ";
    throw Failure{where + message};
}

// The line is not flushed here; Run flushes standard output on each of its ways out.
void ScriptRunner::Print(const std::string& name, const std::string& value) const {
    std::cout << name << ": " << value << "\n";
}

// The one place where the engine is stepped. A count of zero or less steps nothing.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.step();
}

template <class Pred>
bool ScriptRunner::RunUntil(double seconds, Pred pred) {
    // pred is tested before the first frame, so a condition that already holds costs no frame, and
    // a limit of 0 seconds still tests once.
    const double until = engine_.time() + seconds;
    while (!pred()) {
        // The small margin absorbs rounding in the game time, which could otherwise end a hair
        // below the limit and cost one more frame.
        if (engine_.time() >= until - 1e-9) return false;
        Frames(1);
    }
    return true;
}

engine::Node* ScriptRunner::TopView() const {
    auto* panels = NS_UF::Manager::Instance().PanelManager.get();
    NS_UF::BaseUIPanel* top = panels ? panels->GetCurPanel() : nullptr;
    return top ? top->PanelObject : nullptr;
}

// The text "(none)" stands for no open panel, and wait-top and expect-top compare against it like
// a class name.
std::string ScriptRunner::TopClass() const {
    auto* panels = NS_UF::Manager::Instance().PanelManager.get();
    NS_UF::BaseUIPanel* top = panels ? panels->GetCurPanel() : nullptr;
    return top ? top->ClassName() : "(none)";
}

// Walks down one part at a time from the starting node and gives up at the first part that is not
// there. missing may be null, as in wait-for, where an absent node is no error yet.
engine::Node* ScriptRunner::Find(const std::string& path, std::string* missing) const {
    std::vector<std::string> parts = Split(path);
    engine::Node* node = nullptr;
    if (!path.empty() && path[0] == '/') {
        // From a root of the scene: views that are no panel, such as the rewarded-video overlay.
        node = parts.empty() ? nullptr : engine_.scene().findRoot(parts[0]);
        if (!node) {
            if (missing) *missing = "no root node \"" + (parts.empty() ? std::string() : parts[0]) + "\" in the scene";
            return nullptr;
        }
        // The root's name is used up here, so the loop below goes on with what lies under it.
        parts.erase(parts.begin());
    } else {
        node = TopView();
    }
    if (!node) {
        if (missing) *missing = "no panel is open";
        return nullptr;
    }
    for (const std::string& part : parts) {
        engine::Node* next = nullptr;
        // Split leaves no empty part, so the first character is there to test.
        if (part[0] == '#') {
            char* end = nullptr;
            long index = std::strtol(part.c_str() + 1, &end, 10);
            // Children count from 0: "#0" is the first and "#2" the third. A part such as "#-1" or
            // "#1a" leaves next null and is reported as a missing node.
            if (end && *end == '\0' && index >= 0) next = node->child(static_cast<size_t>(index));
        } else {
            next = node->find(part);
        }
        if (!next) {
            if (missing) *missing = "no node \"" + part + "\" in \"" + PathOf(node) + "\" of " + TopClass();
            return nullptr;
        }
        node = next;
    }
    return node;
}

// Find for commands that cannot go on without the node: a missing one ends the script with the
// reason Find gave.
engine::Node& ScriptRunner::Resolve(const std::string& path) const {
    std::string missing;
    engine::Node* node = Find(path, &missing);
    if (!node) Fail(path + ": " + missing);
    return *node;
}

// Climbs from the node to the top panel's view, putting each name in front: a Label in a Box under
// the view gives "Box/Label", which Find accepts again. The view itself gives ".".
std::string ScriptRunner::PathOf(const engine::Node* node) const {
    if (!node) return "(nothing)";
    const engine::Node* view = TopView();
    std::string path;
    for (const engine::Node* n = node; n; n = n->parent()) {
        if (n == view) return path.empty() ? "." : path;
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path;  // outside the top panel's view: its path from the scene root
}

// The input field is asked first, so a node with both components gives the field's own text.
std::string ScriptRunner::TextOf(engine::Node& node, const std::string& path) const {
    if (auto* field = node.getComponent<engine::InputField>()) return field->text();
    if (auto* text = node.getComponent<engine::Text>()) return text->text();
    Fail("\"" + path + "\" has no text");
}

// Checks only, and sends no event. The centre of a node at x 100, y 20 with width 40 and height 10
// is (120, 25); the engine's hit test at that point must find this node, or the command fails
// instead of pressing whatever covers it.
ScriptRunner::Point ScriptRunner::Hittable(engine::Node& node, const std::string& path, const std::string& verb) const {
    if (!node.activeInHierarchy()) Fail(verb + " " + path + ": the node is not active");
    const engine::RectF r = node.worldRect();
    const Point centre{r.x + r.w / 2, r.y + r.h / 2};
    engine::Node* hit = engine_.events().hitTest({centre.x, centre.y});
    // A descendant counts as a hit, since a label or icon inside a button often lies on top of it.
    if (!hit || !hit->isSelfOrDescendantOf(node)) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely on a chain of + with a literal first.
        std::string what = hit ? "\"" : "nothing";
        if (hit) what += PathOf(hit) + "\"";
        Fail(verb + " " + path + ": the pointer hits " + what + " there");
    }
    return centre;
}

// The press and the release fall in different frames, so the game runs one frame with the pointer
// down. The point is taken once and the node is not touched after the press, which may close the
// panel that holds it.
void ScriptRunner::Click(engine::Node& node, const std::string& path, const std::string& verb) {
    const Point p = Hittable(node, path, verb);
    engine_.events().pointerMove({p.x, p.y});
    engine_.events().pointerDown({p.x, p.y});
    Frames(1);
    engine_.events().pointerUp({p.x, p.y});
    Frames(1);
}

// Prints the node and then its children, two spaces deeper for each level, inactive ones included.
// The mark shows the node's own switch: a child that is off only through its parent carries none.
void ScriptRunner::Dump(engine::Node& node, int depth) const {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += node.name();
    if (!node.activeSelf()) line += " [inactive]";
    if (auto* text = node.getComponent<engine::Text>()) line += " \"" + Escaped(text->text()) + "\"";
    if (auto* field = node.getComponent<engine::InputField>()) line += " [input \"" + Escaped(field->text()) + "\"]";
    std::cout << line << "\n";
    for (size_t i = 0; i < node.childCount(); ++i) Dump(*node.child(i), depth + 1);
}

// Arguments are read by position without checking their number, except in dump, so cmd.args must
// hold as many as the branch uses: wait-for reads three.
void ScriptRunner::Execute(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& name = cmd.name;
    auto seconds = [](const std::string& s) { return std::stod(s); };
    auto framesFor = [this](double s) {
        // Rounded up, so a wait is not shorter than asked: with a fixedDt of 0.02, 0.07 s is 3.5
        // steps and gives 4 frames. The subtraction keeps a quotient such as 5.0000000001 from
        // becoming 6.
        return static_cast<int>(std::ceil(s / engine_.config().fixedDt - 1e-6));
    };

    if (name == "frames") {
        Frames(std::stoi(a[0]));
    } else if (name == "wait") {
        Frames(framesFor(seconds(a[0])));
    } else if (name == "wait-net") {
        // Measured on the real clock and without stepping frames, so the game does not run on
        // while an answer is under way.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine_.http().inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The loop ends either way, on the last request or on the deadline, so the count is asked
        // again to tell which it was.
        if (engine_.http().inFlight() > 0) Fail("wait-net: requests still in flight after 10 s");
        Frames(1);
    } else if (name == "wait-sim") {
        // The clear predictor's workers run in real time, beside the frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (NsBattle::ClearPredictor::InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (NsBattle::ClearPredictor::InFlight() > 0) Fail("wait-sim: predictions still running after 30 s");
        Frames(1);
    } else if (name == "wait-for") {
        const bool want = a[1] == "true";
        const std::string& path = a[0];
        bool ok = RunUntil(seconds(a[2]), [&] {
            // Looked up again in each frame, because the node may appear, or the top panel change,
            // while waiting.
            engine::Node* n = Find(path, nullptr);
            // A node that does not exist meets neither wish: waiting for false needs one that is
            // there and inactive.
            return n && n->activeInHierarchy() == want;
        });
        if (!ok) Fail("wait-for " + path + " " + a[1] + ": not so after " + a[2] + " s");
    } else if (name == "wait-top") {
        if (!RunUntil(seconds(a[1]), [&] { return TopClass() == a[0]; }))
            Fail("wait-top " + a[0] + ": the top panel is still " + TopClass() + " after " + a[1] + " s");
    } else if (name == "click") {
        Click(Resolve(a[0]), a[0], "click");
    } else if (name == "press") {
        engine::Node& node = Resolve(a[0]);
        const Point p = Hittable(node, a[0], "press");
        engine_.events().pointerMove({p.x, p.y});
        engine_.events().pointerDown({p.x, p.y});
        // Like Click, but held: 0.5 s at a fixedDt of 0.02 keeps the pointer down for 25 frames.
        Frames(framesFor(seconds(a[1])));
        engine_.events().pointerUp({p.x, p.y});
        Frames(1);
    } else if (name == "drag") {
        engine::Node& from = Resolve(a[0]);
        engine::Node& to = Resolve(a[1]);
        const Point p = Hittable(from, a[0], "drag");
        // Only the start must be hit by the pointer. The target need only be active, so something
        // may lie over its centre.
        if (!to.activeInHierarchy()) Fail("drag to " + a[1] + ": the node is not active");
        const engine::RectF r = to.worldRect();
        // Both ends are fixed before the press, so the pointer's path does not follow a target
        // that moves during the drag.
        const Point q{r.x + r.w / 2, r.y + r.h / 2};
        engine_.events().pointerMove({p.x, p.y});
        engine_.events().pointerDown({p.x, p.y});
        Frames(1);
        const int steps = 12;
        // The pointer moves in equal steps with a frame after each, so the game sees a movement
        // and not a jump. From x 0 to x 120 it passes 10, 20 and so on; the last step has t = 1
        // and lands on the target before the release.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            engine_.events().pointerMove({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            Frames(1);
        }
        engine_.events().pointerUp({q.x, q.y});
        Frames(1);
    } else if (name == "wheel") {
        engine::Node& node = Resolve(a[0]);
        const Point p = Hittable(node, a[0], "wheel");
        // The wheel event carries no position, so the pointer is put over the node first.
        engine_.events().pointerMove({p.x, p.y});
        engine_.events().wheel({0, std::stof(a[1])});
        Frames(1);
    } else if (name == "key") {
        static const std::map<std::string, engine::Key> keys = {
            {"escape", engine::Key::Escape}, {"enter", engine::Key::Enter}, {"f11", engine::Key::F11}};
        auto it = keys.find(a[0]);
        if (it == keys.end()) Fail("key " + a[0] + ": not one of escape, enter, f11");
        engine_.events().key(it->second);
        Frames(1);
    } else if (name == "toggle") {
        engine::Node& node = Resolve(a[0]);
        auto* toggle = node.getComponent<engine::Toggle>();
        if (!toggle) Fail("toggle " + a[0] + ": the node is no toggle");
        // Clicked only when the state differs, so asking for the state it already has does
        // nothing. Any word but "on" means off.
        if (toggle->isOn() != (a[1] == "on")) Click(node, a[0], "toggle");
        // Read again after the click, since the game may refuse the switch or turn it back.
        if (toggle->isOn() != (a[1] == "on")) Fail("toggle " + a[0] + ": it did not switch " + a[1]);
    } else if (name == "slider") {
        engine::Node& node = Resolve(a[0]);
        auto* slider = node.getComponent<engine::Slider>();
        if (!slider) Fail("slider " + a[0] + ": the node is no slider");
        // Called for its checks alone; the point is not used.
        Hittable(node, a[0], "slider");
        // The value below is set directly and not through a pointer event, so whether the slider
        // takes input must be asked here.
        if (!slider->interactable() || !engine::CanvasGroup::interactableAt(node))
            Fail("slider " + a[0] + ": the slider takes no input");
        slider->setValue(std::stof(a[1]));
        Frames(1);
    } else if (name == "type") {
        engine::Node& node = Resolve(a[0]);
        auto* field = node.getComponent<engine::InputField>();
        if (!field) Fail("type " + a[0] + ": the node is no input field");
        Click(node, a[0], "type");
        if (!field->focused()) Fail("type " + a[0] + ": the field did not take the focus");
        // Old text is deleted one key press at a time. A press that shortens nothing ends the
        // loop, which would otherwise never finish on a field that refuses the deletion.
        while (!field->text().empty()) {
            const size_t before = field->text().size();
            engine_.events().key(engine::Key::Backspace);
            if (field->text().size() == before) break;
        }
        engine_.events().textInput(a[1]);
        engine_.events().key(engine::Key::Enter);
        Frames(1);
    } else if (name == "text") {
        Print(a[0], Escaped(TextOf(Resolve(a[0]), a[0])));
    } else if (name == "expect-text" || name == "expect-contains") {
        const std::string actual = TextOf(Resolve(a[0]), a[0]);
        // The raw texts are compared and only the message is escaped, so a line break in the text
        // must be matched by a real one in the argument.
        const bool ok = name == "expect-text" ? actual == a[1] : actual.find(a[1]) != std::string::npos;
        if (!ok)
            Fail(name + " " + a[0] + ": expected " + (name == "expect-text" ? "" : "it to contain ") + "\"" +
                 Escaped(a[1]) + "\", found \"" + Escaped(actual) + "\"");
    } else if (name == "expect-active") {
        // A missing node fails in Resolve: expecting false means present but inactive, not gone.
        const bool actual = Resolve(a[0]).activeInHierarchy();
        if (actual != (a[1] == "true"))
            Fail("expect-active " + a[0] + ": expected " + a[1] + ", found " + (actual ? "true" : "false"));
    } else if (name == "top") {
        Print("top", TopClass());
    } else if (name == "expect-top") {
        if (TopClass() != a[0]) Fail("expect-top: expected " + a[0] + ", found " + TopClass());
    } else if (name == "state" || name == "expect-state") {
        std::string value, error;
        if (!nrbf::ReadState(*NS_UF::Manager::Instance().StoreData, a[0], value, error))
            Fail(name + " " + a[0] + ": " + error);
        if (name == "state")
            Print(a[0], value);
        else if (value != a[1])
            Fail("expect-state " + a[0] + ": expected " + a[1] + ", found " + value);
    } else if (name == "set-state") {
        std::string error;
        // Written straight into the record with no frame stepped; a script that wants the game to
        // react must add frames of its own.
        if (!nrbf::WriteState(*NS_UF::Manager::Instance().StoreData, a[0], a[1], error))
            Fail("set-state " + a[0] + ": " + error);
    } else if (name == "set-hero") {
        NsBattle::HeroSpec spec;
        std::string error;
        std::shared_ptr<NsBasic::CardData> hero;
        // The hero is made only once its description has parsed, so error holds the reason of
        // whichever step failed.
        if (!NsBattle::ParseHeroSpec(a[1], spec, error) || !(hero = NsBattle::MakeHero(spec, error)))
            Fail("set-hero " + a[0] + ": " + error);
        const int slot = std::stoi(a[0]);
        if (slot >= NsBasic::BaseData::UseRoleSize) Fail("set-hero " + a[0] + ": the team has six places, 0 to 5");
        NsBattle::PlaceInTeam(*NS_UF::Manager::Instance().StoreData, slot, std::move(hero));
    } else if (name == "add-item") {
        std::string error;
        if (!AddDescribedItem(*NS_UF::Manager::Instance().StoreData, a[0], error)) Fail("add-item: " + error);
    } else if (name == "clock") {
        // A leading "+" moves the clock on by the number after it; other text is taken as a full
        // date and time.
        if (a[0][0] == '+')
            engine_.clock().advance(std::stod(a[0].substr(1)));
        else if (!engine_.clock().set(a[0]))
            Fail("clock: \"" + a[0] + "\" is no date and time");
    } else if (name == "save") {
        NS_UF::Manager::Instance().Save();
        NS_UF::Manager::Instance().FinishSaving();
    } else if (name == "sounds") {
        std::string list;
        for (const std::string& clip : engine_.audio().takePlayed()) list += (list.empty() ? "" : ", ") + clip;
        Print("sounds", list);
    } else if (name == "screenshot") {
        if (!engine_.screenshot(a[0])) Fail("screenshot: could not write " + a[0]);
    } else if (name == "rect") {
        const engine::RectF r = Resolve(a[0]).worldRect();
        char text[96];
        // Rounded to whole numbers, in the order x, y, width, height. The buffer's size bounds the
        // write.
        std::snprintf(text, sizeof text, "%.0f %.0f %.0f %.0f", double(r.x), double(r.y), double(r.w), double(r.h));
        Print(a[0], text);
    } else if (name == "dump") {
        // Without an argument the dump starts at the top panel's view, which "." stands for.
        engine::Node& node = a.empty() ? Resolve(".") : Resolve(a[0]);
        Dump(node, 0);
    } else {
        Fail("unknown command " + name);
    }
}

}  // namespace app
