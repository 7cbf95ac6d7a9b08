// Resampling of per-face texel grids through the face sampling, which reads across shared edges:
// all new grids are built first and swapped in afterwards, so no face reads a replaced grid.
#include "paint/aux/PtexResolutionReset.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/FaceSampling.h"
#include "ui/tools/SurfaceUndo.h"

#include <algorithm>
#include <memory>

namespace {

// Gives faces of the scene mesh PMS new texel grids and brings mesh and display back in step.
// ResampleFaces does the core work in two phases, building and then swapping; ReSetPtexResolution
// wraps it with the patch space, the undo record and an optional redraw. UpdateSelFaces is the
// closing step for a caller that asked for no immediate update and then wrote texels itself.
// PMS.CurrLayer selects the layer being sampled, so it changes on the way and is put back.
struct NewGrid {
    int face = -1;
    int w = 0, h = 0;
    std::unique_ptr<SurfPoint3D[]> points;
    std::vector<std::unique_ptr<OneLayerPoint[]>> layers;
};

} // namespace

// The face must be a valid index, as it is used unchecked; ResampleFaces tests the range first.
bool HasPatchMap(int face) {
    const short rt = PMS.Faces[face].RTIdx;
    return rt >= 0 && rt < PMS.RenderTargets.NValues && PMS.RenderTargets[rt] != nullptr &&
           PMS.RenderTargets[rt]->PatchSpace != nullptr;
}

void OnChangeMtlList() {
    if (PaintMeshHooks::OnChangeMtlList != nullptr) PaintMeshHooks::OnChangeMtlList();
}

// Expects valid face indices already marked dirty, as ResampleFaces leaves them; the one
// UpdateDirtyFaces call at the end serves the whole list.
void RedrawResampled(const std::vector<int>& faces, int layer) {
    for (int face : faces) {
        PMS.CreateFaceNormals(face, false);
        PMS.InvalidateFaceGeometry(unsigned(face), true, true);
    }
    PMS.CurrLayer = layer;
    OnChangeMtlList();
    PMS.UpdateDirtyFaces(false, -1);
}

void ResampleFaces(const std::vector<int>& faces, const std::vector<FaceGridSize>& sizes) {
    std::vector<NewGrid> grids;
    const int layer = PMS.CurrLayer;
    for (size_t i = 0; i < faces.size() && i < sizes.size(); ++i) {
        const int face = faces[i];
        if (face < 0 || face >= PMS.Faces.NValues || !HasPatchMap(face)) continue;
        OneFace& f = PMS.Faces[face];
        // The level is kept as a signed byte: one pushed past its ends stays there rather than
        // coming back with the other sign.
        f.Level = (unsigned char)(signed char)std::clamp(sizes[i][2], -128, 127);
        NewGrid g;
        g.face = face;
        g.w = std::clamp(sizes[i][0], 2, 256);
        g.h = std::clamp(sizes[i][1], 2, 256);
        g.points.reset(new SurfPoint3D[size_t(g.w) * size_t(g.h)]);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                SurfPoint3D& p = g.points[size_t(y) * size_t(g.w) + size_t(x)];
                // Samples are taken at texel centres: with w = 4, u runs through 0.125, 0.375,
                // 0.625 and 0.875.
                const float u = (float(x) + 0.5f) / float(g.w), v = (float(y) + 0.5f) / float(g.h);
                GetInterpSurfPointAll(PMS, face, u, v, &p.Pos, &p.N, &p.Color, &p.Opacity, &p.BaseN, &p.Freeze);
            }
        for (int k = 0; k < f.NumLayers; ++k) {
            // GetInterpLayerPoint takes no layer argument, so the layer to sample is set through
            // CurrLayer first.
            PMS.CurrLayer = f.Layers[k].LayerID;
            std::unique_ptr<OneLayerPoint[]> values(new OneLayerPoint[size_t(g.w) * size_t(g.h)]);
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    OneLayerPoint& p = values[size_t(y) * size_t(g.w) + size_t(x)];
                    GetInterpLayerPoint(PMS, face, (float(x) + 0.5f) / float(g.w), (float(y) + 0.5f) / float(g.h), &p);
                    p.Emboss = 0;
                }
            g.layers.push_back(std::move(values));
        }
        grids.push_back(std::move(g));
    }
    PMS.CurrLayer = layer;
    for (NewGrid& g : grids) {
        OneFace& f = PMS.Faces[g.face];
        // Ownership passes from the unique_ptr to the mesh, which holds bare arrays made with
        // new[]. For a face listed twice, the later entry wins.
        delete[] f.Points;
        f.Points = g.points.release();
        f.TexW = short(g.w);
        f.TexH = short(g.h);
        for (int k = 0; k < f.NumLayers && k < int(g.layers.size()); ++k) {
            delete[] f.Layers[k].Points;
            f.Layers[k].Points = g.layers[size_t(k)].release();
        }
    }
    for (int face : faces)
        if (face >= 0 && face < PMS.Faces.NValues) PMS.AddDirtyFace(unsigned(face));
}

void ReSetPtexResolution(DynArray<int, 15>& faces, DynArray<comms::cVec<int, 3>, 15>& sizes, bool updateNow) {
    const int n = std::min(faces.NValues, sizes.NValues);
    if (n == 0) return;
    bool same = true;
    // Only width and height are compared, so a request that differs in nothing but the level
    // returns early.
    for (int i = 0; i < n && same; ++i) {
        const int face = faces[i];
        same = face >= 0 && face < PMS.Faces.NValues && PMS.Faces[face].TexW == sizes[i][0] &&
               PMS.Faces[face].TexH == sizes[i][1];
    }
    if (same) return;
    std::vector<int> listed;
    std::vector<FaceGridSize> wanted;
    for (int i = 0; i < n; ++i) {
        if (faces[i] < 0 || faces[i] >= PMS.Faces.NValues) continue;
        listed.push_back(faces[i]);
        wanted.push_back(sizes[i]);
        // Done while the faces still have their old sizes; ReallocPTexPatches places them again
        // after the resampling.
        PMS.FreePatchSpace(faces[i]);
    }
    const int layer = PMS.CurrLayer;
    // Must precede ResampleFaces, which deletes the old arrays that the undo record has to hold.
    FullFaceUndo::Drop(listed);
    ResampleFaces(listed, wanted);
    if (updateNow)
        for (int face : listed) PMS.CalcFaceAttributesWithLayers(face);
    DynArray<int, 15> realloc;
    for (int face : listed) realloc.Add(face);
    PMS.ReallocPTexPatches(realloc);
    OnChangeMtlList();
    if (updateNow) RedrawResampled(listed, layer);
    PMS.CurrLayer = layer;
}

void UpdateSelFaces(DynArray<int, 15>& faces) {
    // Two passes: all listed faces are recomposed before the first normals are made, so that
    // normals do not meet a mix of old and new positions.
    for (int i = 0; i < faces.NValues; ++i) {
        const int face = faces[i];
        if (face < 0 || face >= PMS.Faces.NValues || PMS.Faces[face].Points == nullptr) continue;
        PMS.CalcFaceAttributesWithLayers(face);
        PMS.AddDirtyFace(unsigned(face));
    }
    for (int i = 0; i < faces.NValues; ++i) {
        const int face = faces[i];
        if (face < 0 || face >= PMS.Faces.NValues || PMS.Faces[face].Points == nullptr) continue;
        PMS.CreateFaceNormals(face, false);
        PMS.InvalidateFaceGeometry(unsigned(face), true, true);
    }
    PMS.UpdateDirtyFaces(false, -1);
}
