// Art and sound generator: draws every picture of the game from the recipes
// in tools/artgen/recipes and synthesises the sound clips and the music.
// Usage: tornq_artgen --recipes DIR [--recipes DIR...] --out DIR
//        [--font FILE] [--sheet FILE] [--only PREFIX] [--force] [--list]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/generate.h"
#include "tools/artgen/recipe_error.h"

namespace {

// Returns 2 so that callers can write `return usage(...)`; failures after the options are parsed
// exit with 1.
int usage(const char* fault) {
    std::fprintf(stderr,
                 "tornq_artgen: %s\n"
                 "usage: tornq_artgen --recipes DIR [--recipes DIR...] --out DIR [--font FILE]\n"
                 "                    [--sheet FILE] [--only PREFIX] [--force] [--list]\n"
                 "  --recipes DIR  a folder of *.json recipes (styles are shared by all folders)\n"
                 "  --out DIR      where PATH.png and PATH.wav are written\n"
                 "  --font FILE    the CJK font for glyphs (default %s)\n"
                 "  --sheet FILE   also write a contact sheet of the pictures as PNG\n"
                 "  --only PREFIX  make only the paths that start with PREFIX\n"
                 "  --force        remake everything, even what is up to date\n"
                 "  --list         print every path the recipes make, then stop\n",
                 fault, artgen::kDefaultFont);
    return 2;
}

// The modification time of the running program, so that a rebuilt generator makes its outputs
// stale. The /proc link finds the binary even when it was started through PATH; argv[0] is the
// fallback.
std::filesystem::file_time_type toolTime(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = argv0;
    auto time = std::filesystem::last_write_time(self, error);
    // When the time cannot be read, the largest possible value makes every output look old, so
    // everything is made again rather than wrongly skipped.
    return error ? std::filesystem::file_time_type::max() : time;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders;
    artgen::GenerateOptions options;
    std::string font = artgen::kDefaultFont;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances i past the value, so the loop does not read it as an option. It gives null at
        // the end of the line, but takes any next argument as it is: "--out --force" names a
        // folder "--force".
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--force")
            options.force = true;
        else if (arg == "--list")
            list = true;
        else if (arg == "--recipes" || arg == "--out" || arg == "--font" || arg == "--sheet" || arg == "--only") {
            if (!(v = value())) return usage((arg + " needs a value").c_str());
            // Folders add up over repeated options; for the other options the last value wins.
            if (arg == "--recipes")
                folders.emplace_back(v);
            else if (arg == "--out")
                options.out = v;
            else if (arg == "--font")
                font = v;
            else if (arg == "--sheet")
                options.sheet = v;
            else
                options.only = v;
        } else if (arg == "--help" || arg == "-h") {
            // The exit code from usage() is dropped, because asking for help is not a fault.
            usage("art and sound from recipes");
            return 0;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (folders.empty()) return usage("--recipes is missing");
    // Listing writes no files, so it can do without an output folder.
    if (options.out.empty() && !list) return usage("--out is missing");

    // A steady clock keeps the reported time right when the system clock is changed during the
    // run.
    auto started = std::chrono::steady_clock::now();
    try {
        artgen::RecipeBook book;
        for (const auto& folder : folders) book.addFolder(folder);
        // Runs once, after every folder has been added, because a recipe may use a style from
        // another folder.
        book.resolve();
        // Comes before the font check, so listing works on a machine without the font. It prints
        // all paths, whatever --only says.
        if (list) {
            for (const auto& job : book.pictures()) std::printf("%s.png\n", job.path.c_str());
            for (const auto& job : book.sounds()) std::printf("%s.wav\n", job.path.c_str());
            return 0;
        }
        // Checked before the Font constructor, which would throw too, so that the message can say
        // how to get the font.
        if (!std::filesystem::exists(font)) {
            std::fprintf(stderr,
                         "tornq_artgen: the font %s does not exist (install fonts-wqy-microhei or pass --font FILE)\n",
                         font.c_str());
            return 1;
        }
        artgen::Font glyphs(font);
        options.toolTime = toolTime(argv[0]);
        artgen::GenerateReport report = artgen::generate(book, glyphs, options);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("tornq_artgen: %d pictures and %d sounds made, %d up to date, in %.2f s\n", report.pictures,
                    report.sounds, report.skipped, seconds);
        return 0;
    } catch (const std::exception& fault) {
        // Files written before the fault stay on disk. A later run without --force can skip them
        // while they are still newer than the recipes and the program.
        std::fprintf(stderr, "tornq_artgen: %s\n", fault.what());
        return 1;
    }
}
