/*
 * Turns JSON values into numbers, texts and points, and throws ValueError when the type or size is
 * wrong. The Or functions return the fallback only when the key is absent; a key that is present
 * must have the right type. The list readers build on each other, from readPoints through readVec
 * and readNumbers to readNumber, and pass the key along so that a fault deep in a list still names
 * it.
 */
#include "tools/artgen/json_util.h"

#include <cstring>

#include "tools/artgen/recipe_error.h"

namespace artgen {

// `what` opens each message and should say which part of the recipe is being read. The first
// unknown key ends the check, and the message lists the allowed ones.
void checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& what) {
    if (!object.is_object()) throw ValueError(what + " must be an object");
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // Comment keys are passed over before the lookup, so they need no entry in `allowed`.
        if (key.rfind("//", 0) == 0) continue;
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (known) continue;
        std::string hint;
        if (key == "color") hint = " (the key is spelt 'colour')";
        std::string names;
        for (const char* name : allowed) names += std::string(names.empty() ? "" : ", ") + name;
        throw ValueError(what + ": unknown key '" + key + "'" + hint + "; known keys: " + names);
    }
}

float readNumber(const Json& value, const std::string& key) {
    if (!value.is_number()) throw ValueError("'" + key + "' must be a number, not " + value.dump());
    return value.get<float>();
}

// An explicit null is present and not a number, so it throws where a missing key would give the
// fallback.
float numberOr(const Json& object, const char* key, float fallback) {
    auto found = object.find(key);
    return found == object.end() ? fallback : readNumber(*found, key);
}

int intOr(const Json& object, const char* key, int fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    // Looks at the JSON type, not the value, so 3.0 is refused although it is whole.
    if (!found->is_number_integer()) throw ValueError(std::string("'") + key + "' must be a whole number");
    return found->get<int>();
}

bool boolOr(const Json& object, const char* key, bool fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_boolean()) throw ValueError(std::string("'") + key + "' must be true or false");
    return found->get<bool>();
}

std::string stringOr(const Json& object, const char* key, const std::string& fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_string()) throw ValueError(std::string("'") + key + "' must be a text");
    return found->get<std::string>();
}

// The exact size check is what lets callers such as readVec index the result directly.
std::vector<float> readNumbers(const Json& value, const std::string& key, size_t count) {
    if (!value.is_array() || value.size() != count)
        throw ValueError("'" + key + "' must be a list of " + std::to_string(count) + " numbers, not " + value.dump());
    std::vector<float> out;
    for (const Json& item : value) out.push_back(readNumber(item, key));
    return out;
}

Vec readVec(const Json& value, const std::string& key) {
    std::vector<float> xy = readNumbers(value, key, 2);
    return {xy[0], xy[1]};
}

std::vector<Vec> readPoints(const Json& value, const std::string& key) {
    if (!value.is_array() || value.size() < 2)
        throw ValueError("'" + key + "' must be a list of at least two [x, y] points");
    std::vector<Vec> points;
    for (const Json& item : value) points.push_back(readVec(item, key));
    return points;
}

}  // namespace artgen
