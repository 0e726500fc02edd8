/*
 * Turns resource paths under one root folder into texts, parsed templates, sprites and sound
 * clips, and builds nodes or fills scenes from the templates. A lookup tries the object's own map
 * first, then checks the path, adds an extension and reads the file. Misses are remembered as
 * null, so a file added later is not noticed; texts are read anew on each call. A missing file
 * gives an empty result, while one that cannot be read or parsed throws Error and leaves nothing
 * in the map. Those maps have no lock, so threads need a Resources each; only small pictures are
 * shared between objects.
 */
#include "engine/resources/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/error.h"
#include "engine/resources/template_builder.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// One counter for all Resources objects, atomic because they may run on different threads. It is
// incremented before use, so ids start at 1 and 0 remains the mark of a clip without one.
std::atomic<uint64_t> lastClipId{0};

// Empty when the path is missing or is not a regular file; a file that exists but cannot be opened
// throws. Binary mode keeps the bytes as they are on disk, which parseFault needs for its offsets.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(file.string() + ": cannot open the file");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// nlohmann reports a byte offset; people look for lines.
std::string parseFault(const std::string& text, const nlohmann::json::parse_error& e) {
    size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = e.what();
    // The library's message opens with its own error id and position, ending in a colon; only the
    // explanation after that is kept.
    size_t colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

// Compared with the compressed size on disk, not the pixel count; a file of exactly 65536 bytes
// already waits.
constexpr std::uintmax_t kDecodeWhenDrawnBytes = 64 * 1024;

// Width and height from the IHDR chunk that starts every PNG file.
bool pngSize(const std::filesystem::path& file, int& width, int& height) {
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20. A
    // shorter file fails the read.
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers with the high byte first: 00 00 04 38 is 1080. The casts come before the
    // shifts so that a high byte of 0x80 or more does not shift into the sign of an int.
    auto big = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t w = big(16), h = big(20);
    // Sides from 1 to 16384 pass, so the casts to int below cannot overflow. On false, width and
    // height are left untouched.
    if (w == 0 || h == 0 || w > 1u << 14 || h > 1u << 14) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) { registerEngineComponents(registry_); }

Resources::~Resources() = default;

// Looks at the text alone, without touching the disk, and throws Error on a refused path. fileFor
// calls it, so each lookup that reaches the disk goes through it.
void Resources::checkPath(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw Error("resource path refused (" + std::string(why) + "): \"" + std::string(path) + "\"");
    };
    // Must come first: the tests below read path[0].
    if (path.empty()) refuse("empty");
    if (path.find('\0') != std::string_view::npos) refuse("contains a NUL byte");
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) refuse("absolute");
    size_t start = 0;
    // Goes part by part, with both kinds of slash as separators on every platform. "a/../b" is
    // refused at its second part, while "a..b" passes because only a whole part equal to ".."
    // counts.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") refuse("climbs out of the resource root");
        start = end + 1;
    }
}

std::filesystem::path Resources::fileFor(std::string_view path, std::string_view extension) const {
    checkPath(path);
    std::string name(path);
    // Appended as text because replace_extension would cut a name with a dot in it: "v1.2" has to
    // become "v1.2.png", not "v1.png".
    name += extension;
    return root_ / std::filesystem::path(name);
}

std::optional<std::string> Resources::text(std::string_view path) { return readFile(fileFor(path, ".txt")); }

std::shared_ptr<const Template> Resources::templateAt(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    auto content = readFile(fileFor(path, ".json"));
    std::shared_ptr<const Template> result;
    if (content) {
        auto t = std::make_shared<Template>();
        t->path = std::string(path);
        t->file = t->path + ".json";
        try {
            t->json = nlohmann::json::parse(*content, nullptr, true, /*ignore_comments=*/true);
        } catch (const nlohmann::json::parse_error& e) {
            throw Error(t->file + ": " + parseFault(*content, e));
        }
        result = std::move(t);
    }
    // Reached for a missing file too, with a null result. A parse error has thrown before this, so
    // the next call reads the file again.
    templates_.emplace(std::string(path), result);
    return result;
}

namespace {

// Pictures are shared by every engine of the process: a headless battle on a
// worker thread (which never draws) finds the game's pictures decoded, and
// does not keep the game's thread waiting while it decodes its own. A sprite
// is never changed once made, so sharing it across threads is safe.
struct SharedPictures {
    std::mutex lock;
    // Weak pointers, so a picture is freed once no sprite map or component holds it; its key stays
    // behind.
    std::map<std::string, std::weak_ptr<Sprite>> byFile;
};

SharedPictures& Pictures() {
    static SharedPictures pictures;
    return pictures;
}

}  // namespace

std::shared_ptr<Sprite> Resources::sprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto file = fileFor(path, ".png");
    std::shared_ptr<Sprite> result;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        // Large pictures (backgrounds) are decoded when first drawn; their size comes from the header.
        if (std::filesystem::file_size(file, ec) >= kDecodeWhenDrawnBytes) {
            // Only the header is checked here, so damage further into the file does not show yet.
            // This branch bypasses SharedPictures: each Resources makes its own sprite for a large
            // picture.
            int width = 0, height = 0;
            if (!pngSize(file, width, height))
                throw Error(std::string(path) + ".png: not a readable picture: no PNG header");
            result = Sprite::fromFile(std::string(path), file, width, height);
            sprites_.emplace(std::string(path), result);
            return result;
        }
        // Decoded under the lock, once a process: SDL's picture conversion
        // shares its pixel formats between threads.
        SharedPictures& pictures = Pictures();
        std::lock_guard<std::mutex> hold(pictures.lock);
        // The path is part of the key because a sprite carries it: root "a" with "b/c" and root
        // "a/b" with "c" reach the same file but need different sprites. A first request inserts
        // an empty pointer, which the reference lets the code below fill in.
        std::weak_ptr<Sprite>& shared = pictures.byFile[file.string() + "|" + std::string(path)];
        result = shared.lock();
        if (!result) {
            SDL_Surface* surface = IMG_Load(file.c_str());
            if (!surface) throw Error(std::string(path) + ".png: not a readable picture: " + IMG_GetError());
            result = Sprite::fromSurface(std::string(path), surface);
            if (!result) throw Error(std::string(path) + ".png: cannot convert the picture: " + SDL_GetError());
            shared = result;
        }
    }
    sprites_.emplace(std::string(path), result);
    return result;
}

std::shared_ptr<AudioClip> Resources::audioClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> result;
    std::error_code ec;
    // The order decides: when both files exist, the .wav is used.
    for (const char* ext : {".wav", ".ogg"}) {
        auto file = fileFor(path, ext);
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto clip = std::make_shared<AudioClip>();
        clip->path = std::string(path);
        clip->file = file;
        clip->id = ++lastClipId;
        if (std::string_view(ext) == ".wav") {
            SDL_AudioSpec spec;
            Uint8* buffer = nullptr;
            Uint32 length = 0;
            if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length))
                throw Error(std::string(path) + ".wav: not a readable WAV sound: " + SDL_GetError());
            // 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last 1
            // second. The samples are loaded only for this length and freed at once.
            int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
            if (frameBytes > 0 && spec.freq > 0) clip->seconds = double(length) / frameBytes / spec.freq;
            SDL_FreeWAV(buffer);
        }
        result = std::move(clip);
        break;
    }
    clips_.emplace(std::string(path), result);
    return result;
}

std::unique_ptr<Node> Resources::instantiate(std::string_view path) {
    auto t = templateAt(path);
    return t ? instantiate(*t) : nullptr;
}

// The builder is made afresh for each call, so nothing carries over from one tree to the next. The
// caller owns the returned node.
std::unique_ptr<Node> Resources::instantiate(const Template& t) {
    TemplateBuilder builder(*this);
    return builder.instantiate(t);
}

// False means there is no such template, and the scene has not been touched.
bool Resources::loadScene(std::string_view path, Scene& scene) {
    auto t = templateAt(path);
    if (!t) return false;
    TemplateBuilder builder(*this);
    builder.loadScene(*t, scene);
    return true;
}

}  // namespace engine
