/*
 * Joins file, entry and fault with colons into one message, writing "recipes" for an empty file
 * name and leaving out an empty entry.
 */
#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

std::string describe(const std::string& file, const std::string& entry, const std::string& fault) {
    std::string text = file.empty() ? std::string("recipes") : file;
    if (!entry.empty()) text += ": " + entry;
    return text + ": " + fault;
}

}  // namespace

// The base class is initialised first, so the message is built before the strings are moved away.
RecipeError::RecipeError(std::string file_, std::string entry_, std::string fault_)
    : std::runtime_error(describe(file_, entry_, fault_)),
      file(std::move(file_)),
      entry(std::move(entry_)),
      fault(std::move(fault_)) {}

}  // namespace artgen
