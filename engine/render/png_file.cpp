#include "engine/render/png_file.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void onError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The libpng calls, in a function that holds no C++ object: libpng reports
// an error by longjmp, which must not cross a destructor (and the browser
// build refuses setjmp in a function that may unwind).
bool WriteImage(png_structp png, png_infop info, FILE* file, const SDL_Surface& argb, png_byte* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // The fastest deflate level and the cheapest useful filter: about ten
    // times quicker than the library's defaults, for files some 40% larger.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(argb.w), static_cast<png_uint_32>(argb.h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < argb.h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb.pixels) + y * argb.pitch);
        png_byte* out = row;
        for (int x = 0; x < argb.w; ++x, out += 4) {
            const uint32_t v = in[x];
            out[0] = static_cast<png_byte>(v >> 16);
            out[1] = static_cast<png_byte>(v >> 8);
            out[2] = static_cast<png_byte>(v);
            out[3] = static_cast<png_byte>(v >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePng(const SDL_Surface& argb, const std::filesystem::path& path, std::string& error) {
    if (argb.format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "not a 32-bit ARGB picture";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::string("cannot create: ") + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Rows are converted one at a time into this buffer; it lives outside the
    // function that may longjmp, so that an error cannot skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(argb.w) * 4);
    bool ok = png && info;
    if (!ok) error = "out of memory";
    if (ok) ok = WriteImage(png, info, file, argb, row.data());
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0 && ok) {
        error = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace engine
