// What the page may ask of the running scene, for its own test in a real
// browser: where a node is, whether the pointer would hit it there, its text;
// and a GET through the engine's HTTP, to see what the fetch back end hands over.
// The test then presses the page as a player does, through the browser's own
// mouse and touch events.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// "A/#2/B" below node: names, or "#N" for the N-th child.
Node* below(Node& node, std::string_view path) {
    Node* at = &node;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.size() > 1 && part[0] == '#') {
            at = at->child(std::strtoul(std::string(part.substr(1)).c_str(), nullptr, 10));
        } else {
            Node* next = nullptr;
            for (size_t i = 0; i < at->childCount() && !next; ++i)
                if (at->child(i)->name() == part) next = at->child(i);
            at = next;
        }
    }
    return at;
}

// The last active match in draw order is the one on top.
void search(Node& node, std::string_view first, std::string_view rest, Node*& found, Node*& inactive) {
    if (node.name() == first) {
        if (Node* n = rest.empty() ? &node : below(node, rest)) (n->activeInHierarchy() ? found : inactive) = n;
    }
    for (size_t i = 0; i < node.childCount(); ++i)
        if (node.child(i)->activeInHierarchy()) search(*node.child(i), first, rest, found, inactive);
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace
}  // namespace engine

// JSON: {"found":bool,"active":bool,"x":..,"y":..,"hit":bool,"text":"..","on":bool,"w":..,"h":..}
// ("on" for a toggle only)
// with the centre in design units and w, h the design size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tornq_probe(const char* pathText) {
    static std::string answer;
    engine::Engine* eng = engine::Engine::current();
    std::string_view path(pathText);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash),
                     rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    engine::Node *found = nullptr, *inactive = nullptr;
    if (eng) engine::search(eng->scene().holder(), first, rest, found, inactive);
    engine::Node* node = found ? found : inactive;
    const engine::Vec2 design = eng ? eng->scene().designSize() : engine::Vec2{0, 0};
    char head[160];
    std::snprintf(head, sizeof head, "{\"found\":%s,\"active\":%s,\"w\":%.1f,\"h\":%.1f", node ? "true" : "false",
                  found ? "true" : "false", design.x, design.y);
    answer = head;
    if (node) {
        const engine::RectF r = node->worldRect();
        const float x = r.x + r.w / 2, y = r.y + r.h / 2;
        engine::Node* hit = found ? eng->events().hitTest({x, y}) : nullptr;
        std::string text;
        if (auto* field = node->getComponent<engine::InputField>())
            text = field->text();
        else if (auto* t = node->getComponent<engine::Text>())
            text = t->text();
        char where[96];
        std::snprintf(where, sizeof where, ",\"x\":%.1f,\"y\":%.1f,\"hit\":%s", x, y,
                      hit && hit->isSelfOrDescendantOf(*node) ? "true" : "false");
        answer += where;
        answer += ",\"text\":" + engine::quoted(text);
        if (auto* toggle = node->getComponent<engine::Toggle>())
            answer += toggle->isOn() ? ",\"on\":true" : ",\"on\":false";
    }
    answer += ",\"frames\":" + std::to_string(eng ? eng->frameCount() : 0) + "}";
    return answer.c_str();
}

// A GET through the engine's own HTTP, as the game's network time makes it:
// the answer, handed over in a later frame, reads "STATUS Date-header" (or
// "error WHY"); "" until then.
namespace {
std::string httpAnswer;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tornq_probe_http(const char* url) {
    httpAnswer.clear();
    engine::Engine* eng = engine::Engine::current();
    if (!eng) return;
    eng->http().get(url, 5, [](const engine::HttpResponse& r) {
        if (!r.ok) {
            httpAnswer = "error " + r.error;
            return;
        }
        const std::string* date = r.header("Date");
        httpAnswer = std::to_string(r.status) + " " + (date ? *date : std::string("(no Date header)"));
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tornq_probe_http_answer() { return httpAnswer.c_str(); }
