// The face-grid side of the occlusion bake.
#include "paint/layers/OcclusionPasses.h"

#include "paint/layers/LayerWalks.h"
#include "paint/layers/OcclusionRaster.h"

#include <algorithm>

using comms::cVec3;

namespace {

// A face without a grid counts zero cells, so its vectors stay empty and SumAt returns null for
// it. A grid 4 wide and 6 high gives 24 cells.
size_t Cells(const OneFace& f) { return layerwalk::HasGrid(f) ? size_t(f.TexW) * size_t(f.TexH) : 0; }

// A face with a texel list is left to OcclusionTexels even when it has a grid as well, so no face
// is baked by both sides.
bool IsGridFace(const OneFace& f) { return f.PtArray == nullptr && layerwalk::HasGrid(f); }

} // namespace

OcclusionGrids::OcclusionGrids(PolyMesh& mesh, int layer) : Mesh(mesh), Layer(layer) {}

void OcclusionGrids::Prepare() {
    const int n = Mesh.Faces.NValues;
    Sum.assign(size_t(n), {});
    Scratch.assign(size_t(n), {});
    for (int face = 0; face < n; ++face) {
        const OneFace& f = Mesh.Faces[face];
        Sum[size_t(face)].assign(Cells(f), 0.0f);
        Scratch[size_t(face)].assign(Cells(f), 0.0f);
        // Any face with a grid may be written: the smoothing reaches across borders and gives
        // neighbours an entry of the layer. A face without one is recorded as having none.
        if (layerwalk::HasGrid(f)) Mesh.DropEvenEmptyFaceToUndo(unsigned(face));
    }
}

// An x past the row needs its own test, because x == TexW would silently read the first point of
// the next row. A y past the last row gives an index beyond the vector, which the size test
// catches.
float* OcclusionGrids::SumAt(unsigned face, int x, int y) {
    if (face >= Sum.size()) return nullptr;
    const OneFace& f = Mesh.Faces[int(face)];
    const size_t at = size_t(x) + size_t(y) * size_t(f.TexW);
    return x >= 0 && y >= 0 && x < f.TexW && at < Sum[face].size() ? &Sum[face][at] : nullptr;
}

void OcclusionGrids::Accumulate(int face, const cVec3& D) {
    const OneFace& f = Mesh.Faces[face];
    if (!IsGridFace(f)) return;
    Mesh.GetSomeLayer(face, Layer, true);
    std::vector<float>& sums = Sum[size_t(face)];
    for (size_t i = 0; i < sums.size(); ++i) {
        const SurfPoint3D& point = f.Points[i];
        float own = 0, front = 0;
        if (!OcclusionDepthAt(point.Pos - mp_Center, own, front)) continue;
        // With the front at 10, a point at 7.5 is lit and one at 7 is not. A normal 60 degrees off
        // D adds 0.5, and one facing away adds 0 rather than a negative amount.
        if (own > front - 3) sums[i] += std::max(0.0f, cVec3::Dot(D, point.N));
    }
}

// Reads Sum and writes Scratch only, so the order of the faces within a pass does not change the
// result. The new values count only after EndPass.
void OcclusionGrids::Smooth(int face) {
    const OneFace& f = Mesh.Faces[face];
    if (!IsGridFace(f)) return;
    static const int kDiagonals[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int y = 0; y < f.TexH; ++y) {
        for (int x = 0; x < f.TexW; ++x) {
            float total = 0;
            for (const auto& d : kDiagonals) {
                const PointInfo at = Mesh.GetPoint(unsigned(face), x + d[0], y + d[1], nullptr, true);
                if (at.Point == nullptr) continue;
                Mesh.GetSomeLayer(int(at.Face), Layer, true);
                if (const float* s = SumAt(at.Face, at.X, at.Y)) total += *s;
            }
            // The total is not divided by the number of neighbours: four sums of 2 give 8.
            // Normalize divides by the largest sum, which cancels the common growth.
            Scratch[size_t(face)][size_t(x) + size_t(y) * size_t(f.TexW)] = total;
        }
    }
    Smoothed.push_back(face);
}

void OcclusionGrids::EndPass() {
    // Faces that were not smoothed must be left out, since their scratch values are zero or stale
    // and would overwrite valid sums.
    for (int face : Smoothed) Sum[size_t(face)] = Scratch[size_t(face)];
    Smoothed.clear();
}

void OcclusionGrids::Normalize() {
    float largest = 0;
    for (int face = 0; face < Mesh.Faces.NValues; ++face) {
        if (!IsGridFace(Mesh.Faces[face]) || !OcclusionReceives(Mesh, face)) continue;
        for (float s : Sum[size_t(face)]) largest = std::max(largest, s);
    }
    for (int face = 0; face < Mesh.Faces.NValues; ++face) {
        if (!IsGridFace(Mesh.Faces[face]) || !OcclusionReceives(Mesh, face)) continue;
        OneFaceLayer* entry = Mesh.GetSomeLayer(face, Layer, true);
        if (entry == nullptr || entry->Points == nullptr) continue;
        const std::vector<float>& sums = Sum[size_t(face)];
        for (size_t i = 0; i < sums.size(); ++i) {
            // Divided first: the largest sum then gives exactly 1, so its grey is 255, which
            // sum x 255 / largest may round to just below.
            const unsigned grey = largest > 0 ? unsigned(std::min(255, int(sums[i] / largest * 255))) : 0u;
            // The multiplication copies one grey byte into three channels: a sum of 6 against a
            // largest of 8 gives 191, or 0xBF, hence 0xBFBFBF.
            entry->Points[i].Color = grey * 0x10101u;
            entry->Points[i].Opacity = 1;
        }
        Mesh.CalcFaceAttributesWithLayers(face);
    }
}
