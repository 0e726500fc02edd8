// The recipe book: every recipe file read, styles merged, shapes and values
// expanded, paths checked, so that each picture comes out as a plain
// {"size", "space", "layers"} for the renderer and each sound as a plain
// description for the synthesiser. The format is in tools/artgen/README.md.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/json_util.h"

namespace artgen {

struct PictureJob {
    std::string path;  // resource path without ".png"
    std::string file;  // the recipe file, for messages
    Json picture;      // {"size", "space", "layers"}
};

struct SoundJob {
    std::string path;  // resource path without ".wav"
    std::string file;
    Json sound;  // tracks with their instruments written out
};

class RecipeBook {
  public:
    // Reads one recipe; `file` names it in messages. Throws RecipeError.
    void add(const std::string& file, const std::string& text);
    // Reads every *.json file in the folder, in name order. Throws RecipeError.
    void addFolder(const std::filesystem::path& folder);
    // Merges and expands everything added so far. Throws RecipeError.
    void resolve();

    const std::vector<PictureJob>& pictures() const { return pictures_; }
    const std::vector<SoundJob>& sounds() const { return sounds_; }
    const Palette& palette() const { return palette_; }
    // The newest modification time of the recipe files read from folders.
    std::filesystem::file_time_type newestFile() const { return newest_; }

  private:
    struct Named {
        Json body;
        std::string file;
    };
    struct RawEntry {
        std::string file;
        Json entry;      // the entry as written
        Json groupVars;  // values given to every item of a "many" list
        std::string prefix;
        std::string groupStyle;
    };

    void addDefinitions(std::map<std::string, Named>& into, const Json& section, const std::string& kind,
                        const std::string& file);
    void addMany(const Json& section, const std::string& file);
    PictureJob resolvePicture(const RawEntry& raw) const;
    SoundJob resolveSound(const RawEntry& raw) const;

    Palette palette_;
    std::map<std::string, std::string> paletteFiles_;
    std::map<std::string, Named> styles_, shapes_, instruments_;
    std::vector<RawEntry> rawPictures_, rawSounds_;
    std::vector<PictureJob> pictures_;
    std::vector<SoundJob> sounds_;
    std::filesystem::file_time_type newest_ = std::filesystem::file_time_type::min();
};

// Refuses an empty or absolute path, "..", "." or empty segments, backslashes
// and a file extension. Throws ValueError.
void checkResourcePath(const std::string& path);

}  // namespace artgen
