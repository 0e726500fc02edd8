/*
 * Turns the values of one JSON object into typed C++ values and reports faults with the file and
 * JSON pointer. The typed reads go through raw(), which records the key as used, then check the
 * JSON type before converting. An absent key returns false, while a wrong type throws Error
 * through fail(). finish() compares the object's keys with the recorded ones, so it has to be
 * called after the last read. Node references are handed to the context to be bound later.
 */
#include "engine/scene/props.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

std::string templateError(std::string_view file, std::string_view pointer, std::string_view fault) {
    std::string out(file);
    out += ": ";
    // An empty pointer means the whole document and is shown as "/", giving for example "a.json:
    // /: bad".
    out += pointer.empty() ? "/" : pointer;
    out += ": ";
    out += fault;
    return out;
}

std::string jsonPointerAppend(std::string_view pointer, std::string_view key) {
    std::string out(pointer);
    out += '/';
    // A slash inside a key would look like a separator, and the tilde starts an escape, so both
    // are replaced: key "a/b~" under "/x" gives "/x/a~1b~0". Working character by character keeps
    // the tildes just added from being escaped again.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        // The signed, unsigned and floating-point kinds share this answer.
        default:
            return "a number";
    }
}

// The object, context and node are kept by reference, so they must outlive the reader. A value
// that is not an object is accepted and behaves as if it had no keys.
PropReader::PropReader(const nlohmann::json& object, std::string pointer, PropContext& context, Node& node)
    : object_(object), pointer_(std::move(pointer)), context_(context), node_(node) {}

bool PropReader::has(std::string_view key) const { return object_.is_object() && object_.contains(key); }

const nlohmann::json* PropReader::raw(std::string_view key) {
    if (!has(key)) return nullptr;
    // Recorded before any type check. A key holding JSON null still yields a pointer, to a null
    // value, so callers can tell it from an absent key.
    used_.emplace(key);
    return &object_.find(key).value();
}

void PropReader::fail(std::string_view key, std::string_view fault) const {
    throw Error(templateError(context_.file(), jsonPointerAppend(pointer_, key), fault));
}

void PropReader::failType(std::string_view key, std::string_view expected, const nlohmann::json& got) const {
    fail(key, "expected " + std::string(expected) + ", got " + jsonTypeName(got));
}

bool PropReader::read(std::string_view key, float& out) {
    const auto* v = raw(key);
    if (!v) return false;
    if (!v->is_number()) failType(key, "a number", *v);
    out = v->get<float>();
    return true;
}

bool PropReader::read(std::string_view key, int& out) {
    const auto* v = raw(key);
    if (!v) return false;
    if (!v->is_number()) failType(key, "an integer", *v);
    double d = v->get<double>();
    // The range is tested first because converting an out-of-range double to int is undefined; the
    // negated form also refuses NaN. The round trip then refuses fractions: 3.0 is read as 3,
    // while 3.5 fails.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != double(int(d)))
        fail(key, "expected an integer, got " + v->dump());
    out = int(d);
    return true;
}

bool PropReader::read(std::string_view key, bool& out) {
    const auto* v = raw(key);
    if (!v) return false;
    if (!v->is_boolean()) failType(key, "a boolean", *v);
    out = v->get<bool>();
    return true;
}

bool PropReader::read(std::string_view key, std::string& out) {
    const auto* v = raw(key);
    if (!v) return false;
    if (!v->is_string()) failType(key, "a string", *v);
    out = v->get<std::string>();
    return true;
}

bool PropReader::read(std::string_view key, Vec2& out) {
    if (!has(key)) return false;
    const auto& v = *raw(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(key, "expected [x, y], got " + v.dump());
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool PropReader::read(std::string_view key, std::array<float, 4>& out) {
    if (!has(key)) return false;
    const auto& v = *raw(key);
    bool ok = v.is_array() && v.size() == 4;
    // The loop stops as soon as ok is false, so a value that is not a four-element array is never
    // indexed.
    for (size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number();
    if (!ok) fail(key, "expected four numbers, got " + v.dump());
    for (size_t i = 0; i < 4; ++i) out[i] = v[i].get<float>();
    return true;
}

bool PropReader::read(std::string_view key, Color& out) {
    if (!has(key)) return false;
    const auto& v = *raw(key);
    // A colour comes either as text for Color::parse or as an array of numbers.
    if (v.is_string()) {
        auto c = Color::parse(v.get<std::string>());
        if (!c) fail(key, "not a colour: '" + v.get<std::string>() + "' (use #RRGGBB, #RRGGBBAA or a name)");
        out = *c;
        return true;
    }
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
    for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
    if (!ok) fail(key, "expected a colour (\"#RRGGBB\" or [r, g, b, a] in 0..1), got " + v.dump());
    // Alpha defaults to 1 when three numbers are given: [1, 0, 0] becomes 1, 0, 0, 1.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
    return true;
}

bool PropReader::readNodeRef(std::string_view key, std::function<void(Node&)> bind) {
    std::string path;
    if (!read(key, path)) return false;
    // The target may not be built yet, so the path is queued with its pointer for later error
    // messages. Returning true means the property was present, not that the node was found.
    context_.deferNodeRef(node_, path, jsonPointerAppend(pointer_, key), std::move(bind));
    return true;
}

bool PropReader::readSprite(std::string_view key, std::shared_ptr<Sprite>& out) {
    const auto* v = raw(key);
    if (!v) return false;
    // Cleared before the value is looked at, so JSON null, a missing sprite and a failed load all
    // leave it null rather than holding the earlier sprite.
    out.reset();
    if (v->is_null()) return true;
    if (!v->is_string()) failType(key, "a sprite path", *v);
    std::string path = v->get<std::string>();
    try {
        if (Resources* res = context_.resources()) out = res->sprite(path);
    } catch (const Error& e) {
        // Rethrown through fail() so that a loading error also names the template file and
        // property.
        fail(key, e.what());
    }
    // Also reached when the context has no resources, as the sprite is then never looked up.
    if (!out) logWarning(templateError(context_.file(), jsonPointerAppend(pointer_, key), "no sprite '" + path + "'"));
    return true;
}

bool PropReader::readClip(std::string_view key, std::shared_ptr<AudioClip>& out) {
    const auto* v = raw(key);
    if (!v) return false;
    // Follows the same steps as readSprite: clear first, accept null, throw on a wrong type or
    // loading error, and only warn when no clip is found.
    out.reset();
    if (v->is_null()) return true;
    if (!v->is_string()) failType(key, "a sound clip path", *v);
    std::string path = v->get<std::string>();
    try {
        if (Resources* res = context_.resources()) out = res->audioClip(path);
    } catch (const Error& e) {
        fail(key, e.what());
    }
    if (!out)
        logWarning(templateError(context_.file(), jsonPointerAppend(pointer_, key), "no sound clip '" + path + "'"));
    return true;
}

void PropReader::finish() const {
    if (!object_.is_object()) return;
    for (auto& [key, value] : object_.items()) {
        // fail() throws, so the first unknown key ends the check and later ones are not listed.
        if (!used_.count(key)) fail(key, "unknown property '" + key + "'");
    }
}

}  // namespace engine
