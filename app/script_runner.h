#pragma once
// Runs an automation script against the running game, headless: every
// command goes through the same input path, panel stack and saved record a
// player's actions reach.
#include <string>

#include "app/script.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace app {

class ScriptRunner {
public:
    explicit ScriptRunner(engine::Engine& engine) : engine_(engine) {}

    // 0 when the script ran to its end, 1 when a check failed or a path was
    // wrong (the message on stderr names the line).
    int Run(const Script& script);

private:
    struct Failure {
        std::string message;
    };
    void Execute(const ScriptCommand& cmd);
    [[noreturn]] void Fail(const std::string& message) const;

    void Frames(int count);

    // Frames until pred() holds or `seconds` of game time pass; false on timeout.
    template <class Pred>
    bool RunUntil(double seconds, Pred pred);

    // The node at a path below the top panel's view ("." is the view, "#N" the
    // N-th child), or from a scene root when it starts with "/" ("/广告Panel/…");
    // null with the reason in missing when there is none.
    engine::Node* Find(const std::string& path, std::string* missing) const;
    engine::Node& Resolve(const std::string& path) const;
    engine::Node* TopView() const;
    std::string TopClass() const;
    std::string PathOf(const engine::Node* node) const;
    std::string TextOf(engine::Node& node, const std::string& path) const;
    // The design-space centre of the node, checked to be what the pointer hits there.
    struct Point {
        float x, y;
    };
    Point Hittable(engine::Node& node, const std::string& path, const std::string& verb) const;
    void Click(engine::Node& node, const std::string& path, const std::string& verb);
    void Dump(engine::Node& node, int depth) const;
    void Print(const std::string& name, const std::string& value) const;

    engine::Engine& engine_;
    const ScriptCommand* current_ = nullptr;
    std::string file_;
};

}  // namespace app
