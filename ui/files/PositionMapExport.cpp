/*
 * Draws one UV set's corners as a small image whose colours encode positions, and offers it for
 * saving. The corner indices in use give a count, the count and the texture's proportions give the
 * grid, and the grid gives the image size. Positions are then measured against the centre of their
 * bounding box and written as pixel blocks.
 */
#include "ui/files/PositionMapExport.h"

#include "framework/images/cImage.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The range of corner indices that the faces of the UV set use.
void CornerRange(PolyMesh& mesh, int uvSet, long long& lo, long long& hi) {
    // With no face in the set these start values remain, and the count hi - lo + 1 is negative,
    // which no grid matches.
    lo = 1000000000;
    hi = 0;
    DynArray<unsigned int, 15> corners;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        if (mesh.Faces[f].UVSetIdx != uvSet) continue;
        corners.Clear();
        mesh.GetFaceVerts(unsigned(f), corners);
        for (int k = 0; k < corners.NValues; ++k) {
            lo = std::min<long long>(lo, corners[k]);
            hi = std::max<long long>(hi, corners[k]);
        }
    }
}

// The first grid of c = 4 << k columns that holds n corners; false when none does.
bool GridFor(long long n, int w, int h, int& c, int& d) {
    if (w <= 0) return false;
    for (int k = 0; k < 8; ++k) {
        const long long cols = 4 << k, rows = cols * h / w;
        // Besides the exact grid, one more row, one more column or both are accepted. For 4225
        // corners on a square target, 64 columns match as 65 x 65, giving c = d = 64.
        if (n == rows * cols || n == (rows + 1) * cols || n == rows * (cols + 1) || n == (rows + 1) * (cols + 1)) {
            c = int(cols);
            d = int(rows);
            return true;
        }
    }
    return false;
}

// Maps -r to 1, 0 to 128 and r to 255; r must not be zero.
unsigned char Channel(float offset, float r) { return static_cast<unsigned char>(int(offset / r * 127 + 128)); }

} // namespace

bool BuildPositionMap(PolyMesh& mesh, int uvSet, comms::cImage& image) {
    if (uvSet < 0 || uvSet >= mesh.RenderTargets.NValues) return false;
    const MRenderTarget& target = *mesh.RenderTargets[uvSet];
    long long lo = 0, hi = 0;
    CornerRange(mesh, uvSet, lo, hi);
    int c = 0, d = 0;
    if (!GridFor(hi - lo + 1, target.rtSizeX, target.rtSizeY, c, d) || d <= 0) return false;
    // The image is created last, after every check, so a refusal leaves it untouched.
    if (hi >= mesh.UVVerts.NValues || !CreateRgbaImage(image, 2 * c, 2 * d)) return false;
    if (lo <= hi) {
        const float inf = std::numeric_limits<float>::infinity();
        float lowest[3] = {inf, inf, inf}, highest[3] = {-inf, -inf, -inf};
        auto position = [&](long long i) -> const VertexPos* {
            const int p = mesh.UVVerts[int(i)].PosIndex;
            return p >= 0 && p < mesh.Verts.NValues ? &mesh.Verts[p] : nullptr;
        };
        for (long long i = lo; i <= hi; ++i) {
            const VertexPos* v = position(i);
            if (v == nullptr) continue;
            const float xyz[3] = {v->x, v->y, v->z};
            for (int a = 0; a < 3; ++a) lowest[a] = std::min(lowest[a], xyz[a]), highest[a] = std::max(highest[a], xyz[a]);
        }
        float m[3], r = 0;
        for (int a = 0; a < 3; ++a) m[a] = (lowest[a] + highest[a]) / 2;
        for (long long i = lo; i <= hi; ++i) {
            const VertexPos* v = position(i);
            if (v == nullptr) continue;
            // The largest offset along a single axis scales all three axes, so the part keeps its
            // proportions: half sizes 1, 2 and 5 give r = 5.
            r = std::max({r, std::fabs(v->x - m[0]), std::fabs(v->y - m[1]), std::fabs(v->z - m[2])});
        }
        // All corners in one place: every one of them is the centre.
        if (r == 0) r = 1;
        unsigned char* pixels = image.GetPixels();
        for (long long i = lo; i <= hi; ++i) {
            const VertexPos* v = position(i);
            if (v == nullptr) continue;
            const VertexUV& corner = mesh.UVVerts[int(i)];
            // Rounds to the nearest grid point, with row 0 at v = 1. For c = 64 and u = 0.5, col
            // is 32 and the block covers x = 63 and 64. Column 0 would start at -1 and column c
            // end at 2c, so the bounds test below clips both to one pixel.
            const int col = int(std::floor(c * corner.u + 0.5f)), row = int(std::floor((1 - corner.v) * d + 0.5f));
            // Red holds z, green the negated x and blue y, the same layout that MapPoint in the SL
            // map import reads back.
            const unsigned char rgba[4] = {Channel(v->z - m[2], r), Channel(-(v->x - m[0]), r), Channel(v->y - m[1], r),
                                           255};
            for (int y = 2 * row - 1; y <= 2 * row; ++y) {
                for (int x = 2 * col - 1; x <= 2 * col; ++x) {
                    if (x < 0 || y < 0 || x >= 2 * c || y >= 2 * d) continue;
                    std::copy(rgba, rgba + 4, pixels + (size_t(y) * size_t(2 * c) + size_t(x)) * 4);
                }
            }
        }
    }
    image.Flip();
    return true;
}

void PenInterface::ExportPaintMap() {
    if (!SelectCurrentUVSet(false)) return;
    comms::cImage image;
    // The image is built before the dialog opens, so a set that forms no grid ends the command
    // without asking for a file.
    if (!BuildPositionMap(PMS, PMS.CurrRT, image)) return;
    SaveFileDialog dialog;
    for (const char* ext : {"tga", "bmp", "jpg", "png", "dds"}) dialog.AddFilter(ext, ext);
    dialog.SetDefaultExtension("bmp");
    static char folder[512] = "UserData\\";
    std::string chosen;
    if (ShowCommandDialog(dialog, "SAVESL", folder, sizeof folder, chosen)) comms::cIO::SaveImage(chosen.c_str(), image);
}
