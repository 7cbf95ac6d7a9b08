// The texel-store side of the occlusion bake.
#include "paint/layers/OcclusionPasses.h"

#include "paint/layers/LayerWalks.h"
#include "paint/layers/OcclusionRaster.h"

#include <algorithm>

using comms::cVec3;

namespace {

constexpr unsigned kColourBytes = 0x00FFFFFFu;

} // namespace

bool OcclusionReceives(const PolyMesh& mesh, int face) {
    const OneFace& f = mesh.Faces[face];
    return f.Visible && f.Editable;
}

OcclusionTexels::OcclusionTexels(PolyMesh& mesh, int layer) : Mesh(mesh), Layer(layer), Info(mesh.GetLayer(layer)) {}

// Sums are keyed by the block's address, so a block must not be freed or moved during the bake.
// The backup happens at the first meeting only; a second one would record half-baked values. The
// returned reference survives later insertions, as unordered_map does not move its elements.
OcclusionTexels::Sums& OcclusionTexels::SumsOf(ModelPointsScope& store, unsigned qx, unsigned qy, MapQuad& quad,
                                               LayerQuad& block) {
    auto found = Blocks.find(&block);
    if (found != Blocks.end()) return found->second;
    // The block's values as they are before the bake; the undo step of the bake writes them back.
    quad.DropLayerToLBackup(Layer);
    store.MarkQuad(bi_DWORD{qx, qy}, &quad);
    store.BackupMade = true;
    return Blocks[&block];
}

// Entering every block beforehand means that even texels no direction reaches take part in
// Normalize: their mean stays 0 and they turn opaque black if anything else was lit.
void OcclusionTexels::Prepare() {
    layerwalk::ForEachStore(Mesh, [&](ModelPointsScope& s) {
        s.SetCurrentLayer(Layer);
        texelwalk::ForEachQuad(s, [&](const bi_DWORD& key, MapQuad* q) {
            LayerQuad* block = q->AddLayerRef(&Mesh, Info);
            if (block != nullptr) SumsOf(s, key.a, key.b, *q, *block);
        });
    });
}

// The face must have a texel list, as PtArray is used without a test.
void OcclusionTexels::Accumulate(int face, const cVec3& D) {
    const OneFace& f = Mesh.Faces[face];
    ModelPointsScope* s = Mesh.GetMPS(f.RTIdx);
    if (s == nullptr || s->Width <= 0 || s->Height <= 0) return;
    MapQuadRef ref(Layer);
    ShortPoint* points = f.PtArray->Points();
    for (int i = 0; i < f.PtArray->Count; ++i) {
        const ShortPoint& pt = points[i];
        // The half addresses the texel's centre: X = 3 in a store 8 wide samples u = 0.4375.
        const float t = s->GetInterpDv((float(pt.X) + 0.5f) / float(s->Width), (float(pt.Y) + 0.5f) / float(s->Height));
        const cVec3 p = pt.Pos + pt.N * t - mp_Center;
        float own = 0, front = 0;
        if (!OcclusionDepthAt(p, own, front)) continue;
        if (!s->GetQuadRef(ref, pt.X, pt.Y, true, true, true)) continue;
        if (ref.LayerBlock == nullptr) ref.LayerBlock = ref.Quad->AddLayerRef(&Mesh, Info);
        if (ref.LayerBlock == nullptr) continue;
        Sums& sums = SumsOf(*s, unsigned(ref.QX), unsigned(ref.QY), *ref.Quad, *ref.LayerBlock);
        // A shadowed texel adds no light but still counts as a sample, which is what darkens it:
        // three lit samples of 0.8 and one in shadow average 0.6. Texels outside the buffer are
        // not counted. A texel listed by two faces gets two samples per direction, and the mean
        // evens that out.
        if (own > front - 5) sums.Sum[ref.Index] += std::max(0.0f, cVec3::Dot(D, pt.N));
        sums.Count[ref.Index] += 1;
    }
}

// Every mean must be known before the first grey is written, hence the two walks. If nothing was
// lit, the layer keeps its colours.
void OcclusionTexels::Normalize() {
    float largest = 0;
    for (auto& entry : Blocks) {
        Sums& sums = entry.second;
        for (int i = 0; i < kQuadTexels; ++i) {
            if (sums.Count[i] != 0) sums.Sum[i] /= float(sums.Count[i]);
            largest = std::max(largest, sums.Sum[i]);
        }
    }
    if (!(largest > 0)) return;
    for (auto& entry : Blocks) {
        LayerQuad* block = entry.first;
        for (int i = 0; i < kQuadTexels; ++i) {
            // Divided first: the largest sum then gives exactly 1, so its grey is 255, which
            // sum x 255 / largest may round to just below.
            const unsigned grey = unsigned(std::min(255, int(entry.second.Sum[i] / largest * 255)));
            // The top byte is the opacity. A mean of 0.25 against a largest of 0.5 gives grey 127,
            // stored as 0xFF7F7F7F.
            block->Points[i].Color = 0xFF000000u + grey * 0x10101u;
        }
    }
    // Locked faces shadow the others but take no paint of their own.
    for (int face = 0; face < Mesh.Faces.NValues; ++face) {
        const OneFace& f = Mesh.Faces[face];
        ModelPointsScope* s = f.PtArray != nullptr ? Mesh.GetMPS(f.RTIdx) : nullptr;
        if (s == nullptr || !f.Visible || f.Editable) continue;
        MapQuadRef ref(Layer);
        for (int i = 0; i < f.PtArray->Count; ++i) {
            const ShortPoint& pt = f.PtArray->Points()[i];
            if (!s->GetQuadRef(ref, pt.X, pt.Y, false, false, false) || ref.LayerBlock == nullptr) continue;
            // Has to follow the grey loop, which makes every texel of the blocks opaque. The mask
            // clears the opacity and keeps the grey; a texel shared with an editable face turns
            // transparent too.
            ref.LayerBlock->Points[ref.Index].Color &= kColourBytes;
        }
    }
}
