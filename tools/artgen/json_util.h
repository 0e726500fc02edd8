// Small readers for recipe values that throw ValueError with the key's name,
// so that a fault reads "layer 2 (rect): 'radius' must be a number".
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artgen/geometry.h"

namespace artgen {

using Json = nlohmann::json;

// Refuses keys outside the list; keys starting with "//" are comments.
void checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& what);

float readNumber(const Json& value, const std::string& key);
float numberOr(const Json& object, const char* key, float fallback);
int intOr(const Json& object, const char* key, int fallback);
bool boolOr(const Json& object, const char* key, bool fallback);
std::string stringOr(const Json& object, const char* key, const std::string& fallback);
// An array of exactly `count` numbers.
std::vector<float> readNumbers(const Json& value, const std::string& key, size_t count);
Vec readVec(const Json& value, const std::string& key);
std::vector<Vec> readPoints(const Json& value, const std::string& key);

}  // namespace artgen
