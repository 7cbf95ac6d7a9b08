/*
 * Names the files of final renders and works on their pixels as 32-bit values. Tiles written under
 * the `TileFile` names are read back by `AssembleTiles`, which interleaves them into one large
 * picture. `FreeFileName` probes the disk through `FileReadable` to find a name not yet taken.
 */
#include "MC/render/RenderImageFiles.h"

#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/render/RgbaImages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Alpha takes precedence over `bmp`; frame 42 without either becomes "000042.jpg".
std::string SequenceFrameFile(const std::string& folder, int frame, bool alpha, bool bmp) {
    char name[32];
    std::snprintf(name, sizeof(name), alpha ? "%06d.tga" : bmp ? "%06d.bmp" : "%06d.jpg", frame);
    return folder + name;
}

std::string TileFile(int tile) {
    char name[64];
    std::snprintf(name, sizeof(name), "Temp/tempimage%d.tga", tile);
    return GetSafeFolder(name);
}

void CropImageRGBA(comms::cImage& image, int w, int h) {
    const int iw = image.GetWidth(), ih = image.GetHeight();
    if (iw == w && ih == h) return;
    const int nw = std::min(iw, w), nh = std::min(ih, h);
    if (nw <= 0 || nh <= 0 || image.GetPixels() == nullptr) return;
    // Half of the surplus goes on each side: cutting a width of 1920 to 1280 starts at column 320.
    const int x0 = (iw - nw) / 2, y0 = (ih - nh) / 2;
    comms::cImage cut(comms::cFormat::Rgba8, nw, nh, 1, 1);
    const auto* src = reinterpret_cast<const unsigned*>(image.GetPixels());
    auto* dst = reinterpret_cast<unsigned*>(cut.GetPixels());
    if (src == nullptr || dst == nullptr) return;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) dst[y * nw + x] = src[(y0 + y) * iw + x0 + x];
    image.Copy(cut);
}

void Unpremultiply(comms::cImage& image) {
    image.ToFormat(comms::cFormat::Rgba8);
    unsigned char* p = image.GetPixels();
    if (p == nullptr) return;
    const int count = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < count; ++i, p += 4) {
        const float a = p[3] / 255.0f;
        // Without alpha there is nothing to divide by, so the colour stays as it is.
        if (!(a > 0)) continue;
        for (int c = 0; c < 3; ++c) {
            // A colour of 64 at alpha 128 gives 127.5, stored as 127. The limit of 255 keeps a
            // colour larger than its alpha from overflowing the byte.
            const float v = p[c] / a;
            p[c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}

bool AssembleTiles(int n, comms::cImage& out) {
    if (n <= 0) return false;
    std::vector<comms::cImage> tiles(static_cast<size_t>(n * n));
    int w = 0, h = 0;
    bool any = false;
    for (int t = 0; t < n * n; ++t) {
        if (!LoadRgbaImage(tiles[t], TileFile(t).c_str())) continue;
        // The first tile that loads sets the size for the whole picture; tiles of another size are
        // passed over below.
        if (!any) {
            w = tiles[t].GetWidth();
            h = tiles[t].GetHeight();
        }
        any = true;
    }
    if (!any || !out.Create(comms::cFormat::Rgba8, w * n, h * n, 1, 1)) return false;
    auto* dst = reinterpret_cast<unsigned*>(out.GetPixels());
    // Cleared first because a skipped tile leaves gaps spread over the whole picture, not one
    // empty block.
    std::memset(dst, 0, static_cast<size_t>(w) * n * h * n * 4);
    for (int t = 0; t < n * n; ++t) {
        const comms::cImage& tile = tiles[t];
        if (tile.IsEmpty() || tile.GetWidth() != w || tile.GetHeight() != h) continue;
        const auto* src = reinterpret_cast<const unsigned*>(tile.GetPixels());
        // Each tile holds one pixel of every n x n cell, filled from the far corner: with n = 2,
        // tile 0 goes to (1, 1) and tile 3 to (0, 0).
        const int ox = n - 1 - t % n, oy = n - 1 - t / n;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned p = src[y * w + x];
                // The reader exchanged the first and third bytes; the copy puts them back.
                dst[(y * n + oy) * (w * n) + x * n + ox] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            }
    }
    return true;
}

bool FileReadable(const std::string& path) {
    FILE* f = OpenFILE(path.c_str(), "rb");
    if (f == nullptr) return false;
    CloseFILE(f);
    return true;
}

std::string FreeFileName(const std::string& path) {
    if (!FileReadable(path)) return path;
    const size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder name, so the number then goes at the
    // end: "a.b/c" becomes "a.b/c_1", but "a/c.png" becomes "a/c_1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    for (int k = 1;; ++k) {
        const std::string candidate = path.substr(0, dot) + "_" + std::to_string(k) + path.substr(dot);
        if (!FileReadable(candidate)) return candidate;
    }
}
