// Runs a recipe book: draws each picture, synthesises each sound, skips what
// is already up to date, and can lay the pictures out on one contact sheet.
#pragma once

#include <filesystem>
#include <string>

#include "tools/artgen/font.h"
#include "tools/artgen/recipes.h"

namespace artgen {

struct GenerateOptions {
    std::filesystem::path out;
    std::string only;  // a path prefix: make only these
    bool force = false;
    // Outputs newer than this and than every recipe file are left alone.
    std::filesystem::file_time_type toolTime = std::filesystem::file_time_type::min();
    std::string sheet;  // a PNG file for the contact sheet, or empty
};

struct GenerateReport {
    int pictures = 0, sounds = 0, skipped = 0;
};

// Throws RecipeError for a fault of a recipe, std::runtime_error for a file that cannot be written.
GenerateReport generate(const RecipeBook& book, Font& font, const GenerateOptions& options);

}  // namespace artgen
