/*
 * Lays pictures out in a grid of fixed cells, filled row by row, each with a checkered square and
 * a caption below it. makeSheet works out the grid, paints the background and then handles one
 * cell at a time: it fits the picture, averages source pixels through sampleArea, and lets label
 * write the name and the original size.
 */
#include "tools/artgen/sheet.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Pixels, apart from the column count. A cell with its gap is 192 wide and 232 high.
constexpr int kThumb = 180, kLabel = 40, kGap = 12, kColumns = 8;

// Box-filtered sample of the source over the area one sheet pixel covers.
Colour sampleArea(const Canvas& source, float x0, float y0, float x1, float y1) {
    float sum[4] = {0, 0, 0, 0}, weight = 0;
    for (int y = static_cast<int>(y0); y < std::min(source.height(), static_cast<int>(std::ceil(y1))); ++y)
        for (int x = static_cast<int>(x0); x < std::min(source.width(), static_cast<int>(std::ceil(x1))); ++x) {
            Colour c = source.straightAt(x, y);
            // Colours are weighted by alpha so that hidden colours of transparent pixels do not
            // bleed in: one opaque red and three clear pixels give pure red at alpha 0.25.
            sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a;
            weight += 1;
        }
    if (weight == 0 || sum[3] == 0) return {};
    return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / weight};
}

void label(Canvas& sheet, Font& font, const std::string& text, int left, int top) {
    Mask mask = font.render(text, 15, 0, false);
    float shrink = std::min(1.0f, static_cast<float>(kThumb) / static_cast<float>(std::max(mask.width, 1)));
    // Text 240 pixels wide shrinks by 0.75 to size 11. The floor of 8 keeps it legible, so a very
    // long name may still be wider than the thumbnail.
    if (shrink < 1) mask = font.render(text, std::max(8, static_cast<int>(15 * shrink)), 0, false);
    int x0 = left + (kThumb - mask.width) / 2;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            sheet.blend(x0 + x, top + y, {0.92f, 0.9f, 0.85f, 1}, mask.at(x, y), Blend::Over);
}

}  // namespace

Canvas makeSheet(const std::vector<std::pair<std::string, Canvas>>& pictures, Font& font) {
    int count = static_cast<int>(pictures.size());
    int columns = std::max(1, std::min(kColumns, count));
    // Rounds up: 10 pictures in 8 columns need 2 rows. An empty list still yields a sheet of one
    // blank cell.
    int rows = (count + columns - 1) / columns;
    int cellW = kThumb + kGap, cellH = kThumb + kLabel + kGap;
    Canvas sheet(columns * cellW + kGap, std::max(1, rows) * cellH + kGap);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.blend(x, y, {0.16f, 0.16f, 0.17f, 1}, 1, Blend::Over);
    for (int i = 0; i < count; ++i) {
        const auto& [path, picture] = pictures[static_cast<size_t>(i)];
        int left = kGap + (i % columns) * cellW, top = kGap + (i / columns) * cellH;
        for (int y = 0; y < kThumb; ++y)
            for (int x = 0; x < kThumb; ++x) {
                bool light = ((x / 12) + (y / 12)) % 2 == 0;
                float v = light ? 0.42f : 0.34f;
                sheet.blend(left + x, top + y, {v, v, v, 1}, 1, Blend::Over);
            }
        float scale = std::min(static_cast<float>(kThumb) / static_cast<float>(picture.width()),
                               static_cast<float>(kThumb) / static_cast<float>(picture.height()));
        // Small pictures are enlarged at most twofold: 32 by 32 is shown as 64 by 64, centred in
        // the square.
        scale = std::min(scale, 2.0f);
        int w = std::max(1, static_cast<int>(picture.width() * scale)),
            h = std::max(1, static_cast<int>(picture.height() * scale));
        int ox = left + (kThumb - w) / 2, oy = top + (kThumb - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Colour c = sampleArea(picture, x / scale, y / scale, (x + 1) / scale, (y + 1) / scale);
                sheet.blend(ox + x, oy + y, c, 1, Blend::Over);
            }
        std::string name = path;
        size_t slash = name.find('/');
        if (name.rfind("Arts/", 0) == 0 && slash != std::string::npos) name = name.substr(slash + 1);
        label(sheet, font, name + "  " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()), left,
              top + kThumb + 6);
    }
    return sheet;
}

}  // namespace artgen
