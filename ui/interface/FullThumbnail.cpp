// The large hint of a pattern shape or strip: title, black-and-white preview and the cached
// strip of channel previews under their labels.
#include "ui/interface/FullThumbnail.h"

#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryScheme.h"

#include "framework/images/cImage.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "paint/brush/BasicPenShape.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Counts every FillChannelStrip call, so a direct call raises it just as a rebuild of the cached
// strip does.
int g_Builds = 0;

// White with the alpha, which becomes 255 outside 0..255 as the hint has always shown it.
unsigned WhiteWithAlpha(int alpha) {
    if (alpha < 0 || alpha > 255) alpha = 255;
    return static_cast<unsigned>(alpha) << 24 | 0x00FFFFFFu;
}

// Scales 0..1 to 0..255, dropping the fraction, and clamps at both ends: 0.5 gives 127, -0.2 gives
// 0 and 1.5 gives 255. WhiteWithAlpha differs here, as it turns a negative value into 255.
unsigned Byte(float v) { return static_cast<unsigned>(std::clamp(static_cast<int>(v * 255), 0, 255)); }

// The cached strip: its texture, and the shape it was made for (with its file, so that a new
// shape made where a deleted one lived is not taken for it).
struct StripCache {
    // -1 means no texture, both before the first build and after a build that failed.
    int Texture = -1;
    // Only compared by address and never dereferenced through the cache, so it may outlive the
    // shape it points to.
    const BasicPenShape* Shape = nullptr;
    std::string File;
    bool Holds(const PatternPen& pen) const { return Shape == &pen && File == pen.Pattern.FileName.GetText(); }
};

// Replaces the one cached strip. The key is stored before the image is made, so if CreateRgbaImage
// fails, Holds still matches with Texture at -1 and the same shape is not built again on each
// draw.
void RebuildStrip(StripCache& cache, PatternPen& shape) {
    if (cache.Texture != -1) IRS->DeleteTexture(cache.Texture);
    cache.Texture = -1;
    cache.Shape = &shape;
    cache.File = shape.Pattern.FileName.GetText();
    // The fill needs the pattern's texels. They are released afterwards only if they were not
    // loaded on entry, so showing a hint leaves the pattern's load state as it was found.
    const bool wasLoaded = shape.Pattern.HasTexels();
    shape.Activate();
    std::vector<unsigned> pixels;
    FillChannelStrip(shape, pixels);
    if (!wasLoaded) shape.DeActivate();
    comms::cImage image;
    if (!CreateRgbaImage(image, kThumbStripWidth, kThumbStripHeight)) return;
    auto* words = reinterpret_cast<unsigned*>(image.GetPixels());
    // The copy has no size check of its own: it relies on FillChannelStrip sizing the vector by
    // the same two constants the image was created with, at 32 bits per pixel.
    std::copy(pixels.begin(), pixels.end(), words);
    ARGB2RGBA(image);
    image.Flip();
    cache.Texture = GetTextureByRgbaImage(image);
}

} // namespace

void FillChannelStrip(const BasicPenShape& shape, std::vector<unsigned>& pixels) {
    ++g_Builds;
    // The loop below writes columns 0 to 319 only, so this zero fill is what keeps the rest
    // transparent.
    pixels.assign(size_t(kThumbStripWidth) * kThumbStripHeight, 0u);
    const float aspect = shape.GetAspect();
    for (int r = 0; r < kThumbStripHeight; ++r) {
        unsigned* row = pixels.data() + size_t(r) * kThumbStripWidth;
        for (int k = 0; k < 64; ++k) {
            const float u = 2.0f * static_cast<float>(k) / 64.0f - 1.0f;
            // The aspect stretches v over the fixed 64 rows: with 1, v runs from -1 to 0.96875;
            // with 2, row 63 only reaches about -0.02; with 0.5, v is already 1 at row 32.
            const float v = 2.0f * static_cast<float>(r) / (64.0f * aspect) - 1.0f;
            comms::cVec4 colour(0, 0, 0, 0), extra(0, 0, 0, 0);
            shape.GetWeight8D(u, v, colour, extra);
            // The colour's x lands in the low (blue) byte and z in the red one.
            row[k] = Byte(colour.w) << 24 | Byte(colour.z) << 16 | Byte(colour.y) << 8 | Byte(colour.x);
            row[64 + k] = Byte(colour.w) << 24 | 0x00FFFFFFu;
            // Depth is signed and centred on 128: 0 gives 128, 1 gives 255 and -1 gives 1. The max
            // keeps deeper values at 0, since WhiteWithAlpha would make a negative one fully
            // opaque.
            row[128 + k] = WhiteWithAlpha(std::max(0, static_cast<int>(127 * extra.x + 128)));
            // The specular weight scaled to a byte, as the colour and erase columns are.
            row[192 + k] = WhiteWithAlpha(static_cast<int>(255 * extra.y * colour.w));
            row[256 + k] = WhiteWithAlpha(static_cast<int>(255 * extra.z));
        }
    }
}

int ChannelStripBuilds() { return g_Builds; }

void PenInterface::DrawFullPenThumbnail(BasicPenShape* shape, int x, int y, int alignX, int alignY) {
    auto* pen = dynamic_cast<PatternPen*>(shape);
    if (pen == nullptr) return;
    // Shared by all calls, so the strip is rebuilt only when the hint moves to another shape or
    // file.
    static StripCache cache;
    // Alignment 1 centres the 390 x 96 box on the point and 2 puts its right or bottom edge there:
    // an x of 500 becomes 305 or 110.
    x -= alignX == 1 ? 195 : alignX == 2 ? 390 : 0;
    y -= alignY == 1 ? 48 : alignY == 2 ? 96 : 0;
    const Rct box{static_cast<float>(x), static_cast<float>(y), 390, 96};
    const Rct inner{static_cast<float>(x + 3), static_cast<float>(y + 16), 384, 76};
    DrawFrame(box, -1, Rct{0, 0, 1, 1}, AppOptions::InterfaceColor, -2, 1, 1);
    rsRect(inner, 0, 0xFF000000u);
    rsFlush(true, false, true, false);
    char title[600];
    std::snprintf(title, sizeof title, "%s(%dx%d)%s", LibraryItemName(pen->Pattern.FileName.GetText()).c_str(),
                  pen->Pattern.Width(), pen->Pattern.Height(), TextManager::GetText("REN_RMB"));
    int width = 390;
    DrawMultilineText(x + 2, y, title, 12, AppOptions::FontColor, width, 0, 0, true);
    // The first label belongs to the black-and-white preview; the other five must keep the column
    // order that FillChannelStrip writes.
    static const char* const kLabels[6] = {"All", "Color", "Alpha", "Depth", "Specl", "Erase"};
    for (int i = 0; i < 6; ++i)
        DrawCenetrAlignedText(x + 34 + 64 * i, y + 13, TextManager::GetText(kLabels[i]), 64, 12, AppOptions::FontColor);
    FlushText();
    static const int shader = IRS->GetScreenShader("hud_smooth");
    const float left = inner.x, top = inner.y + 12;
    rsSetShader(shader);
    rsSetTexture(pen->GetPreviewTextureBW(), 0);
    rsRect(Rct{left, top, 64, 64}, Rct{0, 0, 1, 1}, 0, 0xFFFFFFFFu);
    rsFlush(true, false, false, false);
    if (!cache.Holds(*pen)) RebuildStrip(cache, *pen);
    rsSetTexture(cache.Texture, 0);
    // 0.875 of 512 is 448, so the strip is drawn one texel to a pixel. Its five filled columns end
    // at the right edge of the inner box; the 128 pixels beyond it are transparent.
    rsRect(Rct{left + 64, top, 448, 64}, Rct{0, 0, 0.875f, 1}, 0, 0xFFFFFFFFu);
    rsFlush(true, false, false, false);
    rsRestoreShader();
    rsSetTexture(-1, 0);
    rsFrame(inner, 0, AppOptions::FontColor);
    rsFlush(false, false, true, false);
}
