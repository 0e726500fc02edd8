// Faults in recipes. A ValueError is raised deep inside a value or layer; the
// loader and the renderer turn it into a RecipeError that names the recipe file
// and the entry, so that an author can find the line to fix.
#pragma once

#include <stdexcept>
#include <string>

namespace artgen {

class ValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RecipeError : public std::runtime_error {
  public:
    RecipeError(std::string file, std::string entry, std::string fault);

    const std::string file;
    const std::string entry;
    const std::string fault;
};

}  // namespace artgen
