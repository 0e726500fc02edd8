#pragma once
// The game's one font (a CJK font from the system), opened at each pixel size
// it is drawn at. While it exists its metrics are the ones texts are laid out
// with.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary : public FontMetrics {
  public:
    // Throws Error naming the path when the font is missing or unreadable.
    explicit FontLibrary(std::filesystem::path path);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed font the game uses when no font is configured: the first
    // of the known CJK fonts that exists (the first one if none does).
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return path_; }
    TTF_Font* font(int pixelSize, bool bold = false, bool italic = false);

    float advance(uint32_t codePoint, const TextStyle& style) override;
    float lineHeight(int size) override;
    float ascent(int size) override;

  private:
    std::filesystem::path path_;
    std::map<uint32_t, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
