// Export of a texel store's sums and of one layer into images, and import of one layer from
// images. Colour images hold the top texel row first; float images keep texel row order.
#include "paint/brush/TexturePattern.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"
#include "framework/scene/tiff32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using texelwalk::ForEachQuad;

// f(x, y, sum, index) for every texel of the block inside the texture.
template <class F>
void ForEachTexel(const ModelPointsScope& s, const bi_DWORD& key, MapQuad* q, F&& f) {
    // The low four bits of the index are the column and the rest the row inside a 16-wide block.
    // In block (2, 1) index 35 is column 3, row 2, so the texel is (35, 18).
    for (int i = 0; i < kQuadTexels; ++i) {
        const int x = int(key.a) * 16 + (i & 15), y = int(key.b) * 16 + (i >> 4);
        // Blocks at the far edges reach past the texture when its size is no multiple of 16.
        // Without this test the callers would index outside their Width * Height images.
        if (x < s.Width && y < s.Height) f(x, y, q->Summ[i], i);
    }
}

bool FaceOrPadding(const LayersSumm& s) { return s.Kind() == LayersSumm::kFace || s.Kind() == LayersSumm::kPadding; }

// Turns texel rows over for colour images: with Height 4, y 0 lands in row 3 and y 3 in row 0.
size_t TopRow(const ModelPointsScope& s, int x, int y) { return size_t(x) + size_t(s.Height - 1 - y) * size_t(s.Width); }
size_t BottomRow(const ModelPointsScope& s, int x, int y) { return size_t(x) + size_t(y) * size_t(s.Width); }

// The multiplication copies the byte into all three colour bytes, so 0x40 becomes 0xFF404040.
unsigned Grey(unsigned char v) { return 0xFF000000u + unsigned(v) * 0x010101u; }

} // namespace

// Texels without a block, or of another kind than face and padding, are not written. The caller
// therefore has to fill `img` beforehand if it needs a known background.
void ModelPointsScope::ExportColor(unsigned* img) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int) {
            if (FaceOrPadding(s)) img[TopRow(*this, x, y)] = s.Color;
        });
    });
}

void ModelPointsScope::ExportSpecular(unsigned* img) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int) {
            if (FaceOrPadding(s)) img[TopRow(*this, x, y)] = Grey(s.Specular);
        });
    });
}

void ModelPointsScope::ExportDisplacement(float* img) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int) {
            if (FaceOrPadding(s)) img[BottomRow(*this, x, y)] = s.Depth;
        });
    });
}

void ModelPointsScope::ExportNormarls(unsigned* img, bool flipY) {
    // Gives texels that no face or padding covers a fixed background, so this export does not
    // depend on what the image held before.
    std::fill(img, img + size_t(Width) * size_t(Height), 0x17171717u);
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int) {
            if (!FaceOrPadding(s)) return;
            // Both normals are stored with 128 as zero, so their sum carries that bias twice and
            // one has to come off: 128 + 128 - 128 = 128 is still flat.
            int a = s.NX + s.MapNX - 128, b = s.NY + s.MapNY - 128;
            clampnm(a, b);
            // The third component completes a vector of length 128 (16384 is 128 squared); max
            // keeps the root away from negative input. A flat texel gives z 128, hence blue 256,
            // clamped to 255.
            const double z = std::sqrt(std::max(0, 16384 - (a - 128) * (a - 128) - (b - 128) * (b - 128)));
            // Red is mirrored around 128. An `a` of 0 gives 256, which would spill into the next
            // byte without the clamp.
            const unsigned red = unsigned(std::clamp(256 - a, 0, 255));
            const unsigned green = unsigned(std::clamp(flipY ? 256 - b : b, 0, 255));
            const unsigned blue = unsigned(std::clamp(int(z + 128), 0, 255));
            img[TopRow(*this, x, y)] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        });
    });
}

void ModelPointsScope::ExportLayerColor(unsigned* img, int layerID) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        const LayerQuad* b = q->FindLayer(layerID);
        if (b == nullptr) return;
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int i) {
            // Unlike the export of the sums, this one leaves padding texels out.
            if (s.Kind() != LayersSumm::kFace) return;
            const unsigned c = b->Points[i].Color;
            // Alpha 0 is raised to 1 so that the texel still counts as data when the image is read
            // back: ImportLayerColor tests for alpha above 0 before it makes a layer block. A
            // stored 0x00102030 leaves as 0x01102030.
            img[TopRow(*this, x, y)] = (c >> 24) == 0 ? (c | 0x01000000u) : c;
        });
    });
}

void ModelPointsScope::ExportLayerSpecular(unsigned* img, int layerID, bool asAlpha) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        const LayerQuad* b = q->FindLayer(layerID);
        if (b == nullptr) return;
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int i) {
            if (!FaceOrPadding(s)) return;
            const unsigned char v = b->Points[i].Specular;
            // As alpha, the specular value goes to byte 3 over white; otherwise it becomes an
            // opaque grey.
            img[TopRow(*this, x, y)] = asAlpha ? (unsigned(v) << 24) | 0x00FFFFFFu : Grey(v);
        });
    });
}

void ModelPointsScope::ExportLayerDisplacement(float* img, int layerID) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        const LayerQuad* b = q->FindLayer(layerID);
        if (b == nullptr) return;
        ForEachTexel(*this, key, q, [&](int x, int y, const LayersSumm& s, int i) {
            // Depth goes out in stored units, without PMS.Scale, and in texel row order.
            if (s.Kind() == LayersSumm::kFace) img[BottomRow(*this, x, y)] = b->Points[i].Depth;
        });
    });
}

namespace {

// Visits the selected texels of every block; `brings` says whether a texel's data makes the
// layer block, `write` stores it. Blocks holding the layer block afterwards are marked.
template <class Select, class Brings, class Write>
void ImportLayer(ModelPointsScope& s, OneLayerInfo* layer, Select select, Brings brings, Write write) {
    ForEachQuad(s, [&](const bi_DWORD& key, MapQuad* q) {
        // First asks for the layer block without creating it. If there is none, the texels are
        // scanned, and the block is created when at least one selected texel brings data, so empty
        // image areas cost no layer memory.
        LayerQuad* b = q->GetLayerRef(s.Mesh, layer, false);
        if (b == nullptr) {
            bool any = false;
            ForEachTexel(s, key, q, [&](int x, int y, const LayersSumm& sum, int) {
                any = any || (select(sum) && brings(x, y));
            });
            if (any) b = q->GetLayerRef(s.Mesh, layer, true);
        }
        if (b == nullptr) return;
        ForEachTexel(s, key, q, [&](int x, int y, const LayersSumm& sum, int i) {
            // Once the block exists, each selected texel is written, also those that bring
            // nothing. Empty pixels thus overwrite what the layer held there.
            if (select(sum)) write(b->Points[i], x, y);
        });
        s.MarkQuad(key, q);
    });
}

bool IsFace(const LayersSumm& s) { return s.Kind() == LayersSumm::kFace; }

} // namespace

void ModelPointsScope::ImportLayerColor(unsigned* img, int layerID, bool all) {
    // With `all`, texels of whatever kind take the image's colour; otherwise just face and padding
    // texels do. Alpha decides whether a block is worth creating, not whether a texel is written.
    ImportLayer(
        *this, LayerOf(layerID), [&](const LayersSumm& s) { return all || FaceOrPadding(s); },
        [&](int x, int y) { return (img[TopRow(*this, x, y)] >> 24) > 0; },
        [&](OneLayerPoint2D& p, int x, int y) { p.Color = img[TopRow(*this, x, y)]; });
}

void ModelPointsScope::ImportLayerSpecular(unsigned* img, int layerID) {
    ImportLayer(
        *this, LayerOf(layerID), IsFace, [&](int x, int y) { return (img[TopRow(*this, x, y)] & 0xFFu) > 0; },
        [&](OneLayerPoint2D& p, int x, int y) {
            const unsigned c = img[TopRow(*this, x, y)];
            // The green byte is taken as the specular value and weighted by alpha: green 200 with
            // alpha 128 gives 200 * 128 / 255 = 100.
            p.Specular = (unsigned char)(((c >> 8) & 0xFFu) * (c >> 24) / 255);
        });
}

namespace {

template <class Depth>
void ImportDepth(ModelPointsScope& s, OneLayerInfo* layer, Depth depth) {
    // Depths within 1e-8 of zero do not make a layer block, yet they are stored where one exists.
    // `depth` can run twice for a texel, once for the test and once for the write, so it must
    // return the same value both times.
    ImportLayer(
        s, layer, IsFace, [&](int x, int y) { return std::fabs(depth(x, y)) > 1e-8f; },
        [&](OneLayerPoint2D& p, int x, int y) { p.Depth = depth(x, y); });
}

// The texture position of texel (x, y): its centre, with v counted from the bottom row.
float TexelU(const ModelPointsScope& s, int x) { return (float(x) + 0.5f) / float(s.Width); }
// The flip matches sources whose v starts at the other end: with Height 4, texel row 0 reads at
// 3.5 / 4 = 0.875.
float TexelV(const ModelPointsScope& s, int y) { return (float(s.Height - 1 - y) + 0.5f) / float(s.Height); }

} // namespace

void ModelPointsScope::ImportLayerDisplacement(TexturePattern* p, int layerID, float scale, float offset) {
    if (p == nullptr || Width <= 0 || Height <= 0) return;
    ImportDepth(*this, LayerOf(layerID), [&](int x, int y) {
        // The offset is added after scaling and before the test for data. A non-zero offset can
        // therefore create layer blocks even where the pattern is zero.
        return scale * p->getPixelUV(TexelU(*this, x), TexelV(*this, y)).y + offset;
    });
}

void ModelPointsScope::ImportLayerDisplacement(tiff_io* t, int layerID, float scale, float offset) {
    if (t == nullptr || t->Width < 1 || t->Height < 1 || Width <= 0 || Height <= 0) return;
    ImportDepth(*this, LayerOf(layerID), [&](int x, int y) {
        return scale * t->GetPixelF(TexelU(*this, x), TexelV(*this, y), 0) + offset;
    });
}

void ModelPointsScope::ImportLayerDisplacement(float* values, int w, int h, int layerID, float scale, float offset) {
    if (values == nullptr || w < 1 || h < 1 || Width <= 0 || Height <= 0) return;
    ImportDepth(*this, LayerOf(layerID), [&](int x, int y) {
        // Samples without the half-texel shift and without turning rows over, because float arrays
        // keep texel row order, as ExportLayerDisplacement writes them.
        return scale * GetInterpFloat(values, w, h, float(x) / float(Width), float(y) / float(Height)) + offset;
    });
}
