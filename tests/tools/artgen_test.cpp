// The art and sound generator: recipe faults are reported with file, entry and
// fault; pictures come out at their size, drawn and byte-for-byte repeatable;
// sounds are well-formed WAV; loops flow back into their start; up-to-date
// outputs are left alone.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/font.h"
#include "tools/artgen/generate.h"
#include "tools/artgen/recipe_error.h"
#include "tools/artgen/recipes.h"
#include "tools/artgen/synth.h"

namespace fs = std::filesystem;
using artgen::RecipeBook;

namespace {

// The fault a recipe text gives when read and resolved, or "" when it is fine.
std::string faultOf(const std::string& text, const std::string& second = "") {
    // Both texts go into one book under different file names, so a clash between two files can be
    // shown. An empty second text is left out rather than read as an empty recipe. Only
    // RecipeError is turned into a message; another kind of exception escapes and fails the test
    // that called this.
    try {
        RecipeBook book;
        book.add("case.json", text);
        if (!second.empty()) book.add("other.json", second);
        book.resolve();
        return "";
    } catch (const artgen::RecipeError& fault) {
        return fault.what();
    }
}

// A fresh folder for one test, removed with its contents when the object goes out of scope, so
// files in it must be read before then.
class TempDir {
  public:
    // The process id keeps test processes that run side by side apart, and the counter separates
    // folders within one process, as when a test holds two at once. Leftovers from an earlier
    // process with the same id are cleared first, since an old output could otherwise pass for a
    // new one.
    TempDir() {
        static int counter = 0;
        path_ =
            fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A file that cannot be opened gives an empty vector, not an error, so callers check existence or
// size before they rely on the bytes.
std::vector<char> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes one recipe text through reading, resolving and generating, as a real run would. It catches
// nothing, so a RecipeError from any of these stages reaches the calling test.
artgen::GenerateReport generateText(const std::string& text, const fs::path& out) {
    RecipeBook book;
    book.add("case.json", text);
    book.resolve();
    artgen::Font font(artgen::kDefaultFont);
    artgen::GenerateOptions options;
    options.out = out;
    return artgen::generate(book, font, options);
}

// Shared by the drawing and the up-to-date tests. The pixel checks depend on its rounded full
// rectangle: the radius leaves the corner pixel bare while the middle is filled. The noise has a
// fixed seed, as the repeatability check needs.
const char* kPicture = R"({
  "palette": {"gold": "#e8b64c"},
  "pictures": [{"path": "Arts/测试/图", "size": [96, 64], "space": [48, 32], "layers": [
    {"rect": "full", "inset": 1, "radius": 8, "fill": {"linear": ["gold", "#301808"]}, "stroke": "white", "stroke_width": 1.5},
    {"star": [14, 16, 9], "fill": "white alpha:0.8", "bevel": {"width": 2}},
    {"noise": 0.2, "scale": 4, "seed": 3},
    {"text": "金", "at": [32, 16], "size": 20, "fill": "white", "outline": {"width": 1, "colour": "black"}}
  ]}]
})";

}  // namespace

TEST(ArtgenRecipes, FaultsNameFileEntryAndFault) {
    // The valid remainder of a picture entry, spliced in after the path so that the path or the
    // key under test is the only fault.
    const std::string picture = R"("size": [8, 8], "layers": [])";
    struct Case {
        const char* name;
        std::string text, second;
        std::vector<std::string> expected;  // all must appear in the message
    };
    const std::vector<Case> cases = {
        {"malformed JSON", "{\"pictures\": [\n}", "", {"case.json", "malformed JSON", "line 2"}},
        {"absolute path",
         R"({"pictures": [{"path": "/etc/x", )" + picture + "}]}",
         "",
         {"case.json: /etc/x", "absolute"}},
        {"path climbing out",
         R"({"pictures": [{"path": "Arts/../../x", )" + picture + "}]}",
         "",
         {"Arts/../../x", "'..'"}},
        {"path with extension", R"({"pictures": [{"path": "Arts/x.png", )" + picture + "}]}", "", {"extension"}},
        {"unknown style",
         R"({"pictures": [{"path": "Arts/x", "style": "gemm"}]})",
         "",
         {"case.json: Arts/x", "unknown style 'gemm'"}},
        {"unknown value",
         R"({"pictures": [{"path": "Arts/x", "size": [8, 8], "layers": [{"text": "$glyph"}]}]})",
         "",
         {"Arts/x", "layer 1", "unknown value '$glyph'"}},
        {"misspelt entry key",
         R"({"styles": {"s": {"size": [8, 8], "layers": []}}, "pictures": [{"path": "Arts/x", "stlye": "s", )" +
             picture + "}]}",
         "",
         {"Arts/x", "'stlye'"}},
        {"unknown shape",
         R"({"pictures": [{"path": "Arts/x", "size": [8, 8], "layers": [{"use": "sword"}]}]})",
         "",
         {"unknown shape 'sword'"}},
        {"unknown instrument",
         R"({"sounds": [{"path": "Arts/Audio/x", "tracks": [{"instrument": "harp", "notes": "C4"}]}]})",
         "",
         {"Arts/Audio/x", "unknown instrument 'harp'"}},
        {"style defined twice",
         R"({"styles": {"s": {}}})",
         R"({"styles": {"s": {}}})",
         {"other.json", "style 's'", "case.json"}},
        {"path made twice",
         R"({"pictures": [{"path": "Arts/x", )" + picture + "}]}",
         R"({"pictures": [{"path": "Arts/x", )" + picture + "}]}",
         {"other.json: Arts/x", "made twice"}},
    };
    // A case without any fault stops the whole test, while a missing message part is reported and
    // the remaining cases still run.
    for (const Case& c : cases) {
        std::string fault = faultOf(c.text, c.second);
        ASSERT_FALSE(fault.empty()) << c.name << ": no fault reported";
        for (const std::string& part : c.expected)
            EXPECT_NE(fault.find(part), std::string::npos) << c.name << ": " << fault;
    }
    // Besides the Chinese path, this shows that the shared remainder is valid, so the path cases
    // above fail because of their paths.
    EXPECT_EQ(faultOf(R"({"pictures": [{"path": "Arts/Audio/点击声/图", )" + picture + "}]}"), "")
        << "Chinese paths are fine";
}

// A good circle comes before the faulty rectangle, so the message has to pick out the right layer
// and not just the first one.
TEST(ArtgenRecipes, LayerFaultFoundWhileDrawingNamesTheEntry) {
    TempDir out;
    try {
        generateText(R"({"pictures": [{"path": "Arts/x", "size": [8, 8], "layers": [
            {"circle": [4, 4, 3], "fill": "white"}, {"rect": "full", "radus": 2, "fill": "white"}]}]})",
                     out.path());
        // Reached only when nothing was thrown; without it the test would pass if the misspelt key
        // were silently ignored.
        FAIL() << "a misspelt layer key was accepted";
    } catch (const artgen::RecipeError& fault) {
        std::string text = fault.what();
        EXPECT_NE(text.find("case.json: Arts/x: layer 2 (rect)"), std::string::npos) << text;
        EXPECT_NE(text.find("'radus'"), std::string::npos) << text;
    }
}

TEST(ArtgenPictures, DrawnAtTheirSizeAndRepeatable) {
    // Two separate folders, so the second run cannot find the first run's output and skip the
    // drawing.
    TempDir first, second;
    generateText(kPicture, first.path());
    generateText(kPicture, second.path());
    fs::path file = first.path() / "Arts/测试/图.png";
    // Must come before the comparison: two missing files would both read as empty and count as
    // equal.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(readBytes(file), readBytes(second.path() / "Arts/测试/图.png")) << "same recipe, different bytes";

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Brings whatever format the loader chose to bytes in the order red, green, blue, alpha, which
    // the pixel reader below takes for granted.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, 96);
    ASSERT_EQ(image->h, 64);
    // Packs red into the lowest byte and alpha into the highest, so a shift by 24 leaves the
    // alpha. Opaque #e8b64c becomes 0xff4cb6e8. Rows are found through the pitch because they may
    // be padded, and alpha is widened before its shift because 255 << 24 does not fit a signed
    // int.
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return static_cast<uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    };
    // The gradient, the noise and the smoothed edges together should give far more than 200
    // distinct values; a blank or flat picture gives only a few.
    std::set<uint32_t> colours;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 200u) << "the picture is (nearly) blank";
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "the rounded corner should stay transparent";
    EXPECT_EQ(pixel(48, 40) >> 24, 255u) << "the middle should be covered";
    SDL_FreeSurface(image);
}

TEST(ArtgenPictures, UpToDateOutputsAreLeftAlone) {
    TempDir recipes, out;
    { std::ofstream(recipes.path() / "a.json") << kPicture; }
    // Builds the book, font and options anew on each call, so nothing but the files in the two
    // folders can carry over from one run to the next.
    auto run = [&] {
        RecipeBook book;
        book.addFolder(recipes.path());
        book.resolve();
        artgen::Font font(artgen::kDefaultFont);
        artgen::GenerateOptions options;
        options.out = out.path();
        // The earliest time there is, so the age of the tool gives no reason to redraw and only
        // the recipe's time counts.
        options.toolTime = fs::file_time_type::min();
        return artgen::generate(book, font, options);
    };
    EXPECT_EQ(run().pictures, 1);
    artgen::GenerateReport again = run();
    EXPECT_EQ(again.pictures, 0);
    EXPECT_EQ(again.skipped, 1);
    // The recipe's text stays the same, so the redraw comes from its time alone. Five seconds
    // ahead makes it clearly newer than the picture without a wait, even where file times are
    // coarse.
    fs::last_write_time(recipes.path() / "a.json", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(run().pictures, 1) << "a changed recipe must redraw";
}

TEST(ArtgenSounds, WavHeaderDescribesTheSamples) {
    TempDir out;
    generateText(R"({"sounds": [{"path": "Arts/Audio/提示音", "peak": 0.5, "tracks": [
        {"instrument": {"attack": 0.01, "decay": 0.1, "sustain": 0, "release": 0.05}, "notes": "E6:0.2"}]}]})",
                 out.path());
    std::vector<char> bytes = readBytes(out.path() / "Arts/Audio/提示音.wav");
    // Guards the fixed offsets below, which would otherwise index past the end of a missing or
    // cut-off file.
    ASSERT_GT(bytes.size(), 44u);
    // Copies the bytes out instead of casting the pointer, so alignment does not matter. They are
    // taken in the machine's own order, which agrees with WAV on a little-endian machine.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, &bytes[at], 2);
        return v;
    };
    EXPECT_EQ(std::string(&bytes[0], 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes; the data size further
    // down leaves out the whole 44-byte header.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(&bytes[8], 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 2);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(&bytes[36], 4), "data");
    EXPECT_EQ(u32(40), bytes.size() - 44);
    // Two bytes a sample, one channel: 0.25 s is 11025 samples, or 22050 bytes after the header.
    double seconds = (bytes.size() - 44) / 2.0 / 44100;
    EXPECT_GT(seconds, 0.25) << "note and release";
    EXPECT_LT(seconds, 0.4);
    // Each pair of bytes is cast back to signed so that negative swings count too. A peak of 0.5
    // means a loudest sample near 16384, and the tolerance allows about 328 steps either way.
    int16_t loudest = 0;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(static_cast<int16_t>(u16(at)))));
    EXPECT_NEAR(loudest / 32767.0, 0.5, 0.01) << "normalised to its peak";
}

TEST(ArtgenSounds, LoopTailsWrapIntoTheStart) {
    // The note rings on past the end of the two-beat loop; that tail must sound
    // at the start, so the end flows into the start without a click.
    artgen::Json sound = artgen::Json::parse(R"({"tempo": 60, "loop": true, "reverb": {"mix": 0.3}, "tracks": [
        {"instrument": {"wave": "sine", "attack": 0.05, "sustain": 0.8, "release": 1.0}, "notes": ".:0.5 A4:1.5"}]})");
    artgen::Audio audio = artgen::synthesise(sound);
    const std::vector<float>& s = audio.samples;
    // At tempo 60 a beat lasts one second, so 0.5 + 1.5 beats make exactly 88200 frames. The
    // one-second release must not lengthen the loop.
    ASSERT_EQ(audio.frames(), 2u * 44100u);
    double rms = 0;
    // 4410 frames are the first 0.1 s, well inside the half-beat rest that opens the track, so
    // sound found here can only have wrapped round from the end.
    for (size_t i = 0; i < 4410; ++i) rms += s[i] * s[i];
    rms = std::sqrt(rms / 4410);
    EXPECT_GT(rms, 0.05) << "the start of the loop is silent: the tail did not wrap";
    // In playback the first sample follows the last. A full-scale 440 Hz sine moves by at most
    // about 0.063 between neighbouring samples at 44100 Hz, so the limit lets an ordinary step
    // through but not a larger jump.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.07) << "a jump at the seam";
}

// Resolves the real recipes without drawing them, so it checks paths and not looks. Recipes may
// make more than is listed here; renaming or dropping a listed one fails.
TEST(ArtgenRecipes, BaseKitMakesThePathsTheGameLoads) {
    RecipeBook book;
    book.addFolder(fs::path(TORNQ_SOURCE_DIR) / "tools/artgen/recipes");
    book.resolve();
    // Recipe paths carry no extension, so each kind gets its own here before it is compared with
    // the full file names.
    std::set<std::string> made;
    for (const auto& job : book.pictures()) made.insert(job.path + ".png");
    for (const auto& job : book.sounds()) made.insert(job.path + ".wav");
    for (const char* path : {"Arts/backgrounds/bk-bk.png", "Arts/backgrounds/slt.png", "Arts/bs/gj.png",
                             "Arts/bs/fy.png", "Arts/bs/xl.png", "Arts/bs/ll.png", "Arts/bs/zl.png", "Arts/bs/wu.png",
                             "Arts/enemy/bs.png", "Arts/bullet/pb1.png", "Arts/icons/suo3.png", "Arts/icons/suo4.png",
                             "Arts/icons/baoxiang2.png", "Arts/Audio/点击声.wav", "Arts/Audio/提示音.wav",
                             "Arts/Audio/再次确认.wav", "Arts/Audio/升级声.wav", "Arts/Audio/背景音乐.wav"})
        EXPECT_TRUE(made.count(path)) << path;
}
