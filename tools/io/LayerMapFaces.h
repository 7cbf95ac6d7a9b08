/// What the map operations share about faces: which faces a map covers, the texture coordinates
/// of a face's texels and the writing of depths into a layer's records, the padding of float maps and the writing of a map file through
/// a temporary file.
#pragma once

#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "ui/tools/StoredToolData.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

/// Every face when `currentOnly` is clear; else those of the current material or UV set.
inline bool MapFaceSelected(const PolyMesh& m, const OneFace& f, bool currentOnly) {
    return !currentOnly || f.MtlIdx == m.CurrMtl || f.UVSetIdx == m.CurrRT;
}

/// True when the face's corner list is a closed quad (five entries) of existing corners.
inline bool IsClosedQuad(PolyMesh& m, int face) {
    const std::vector<unsigned> ring = texelwalk::FaceRing(&m, face);
    if (ring.size() != 5) return false;
    for (unsigned c : ring)
        if (c >= unsigned(m.UVVerts.NValues)) return false;
    return true;
}

/// texel(x, y, U, V) for every texel of the face's grid, rows outer, with (U, V) the texture
/// coordinates at the texel's centre (the imported ones when `PolyMesh::UseOriginalUVforExport`);
/// texels whose coordinates are not finite are passed over. Nothing for a face that is not a
/// closed quad.
template <class F>
void ForEachFaceTexelUV(PolyMesh& m, int face, F texel) {
    if (!IsClosedQuad(m, face)) return;
    const std::vector<unsigned> ring = texelwalk::FaceRing(&m, face);
    float u[4], v[4];
    for (int k = 0; k < 4; ++k) {
        const VertexUV& c = m.UVVerts[int(ring[size_t(k)])];
        u[k] = PolyMesh::UseOriginalUVforExport ? c.U0 : c.u;
        v[k] = PolyMesh::UseOriginalUVforExport ? c.V0 : c.v;
    }
    const OneFace& f = m.Faces[face];
    for (int y = 0; y < f.TexH; ++y) {
        for (int x = 0; x < f.TexW; ++x) {
            const float s = (float(x) + 0.5f) / float(f.TexW), t = (float(y) + 0.5f) / float(f.TexH);
            const float U = Bilinear(u[0], u[1], u[2], u[3], s, t), V = Bilinear(v[0], v[1], v[2], v[3], s, t);
            if (std::isfinite(U) && std::isfinite(V)) texel(x, y, U, V);
        }
    }
}

/// Every selected closed quad with surface points: the depth d = depth(U, V) along the base
/// normals of its texels into the layer's record (progress "LOADDISP_PROGRESS"). A face without a
/// record gets one only when makes(U, V) holds at some texel.
template <class Depth, class Makes>
void WriteLayerDepths(PolyMesh& m, int layer, bool currentOnly, Depth depth, Makes makes) {
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFace& face = m.Faces[f];
        if (!MapFaceSelected(m, face, currentOnly) || face.Points == nullptr || !IsClosedQuad(m, f)) continue;
        if ((f & 0x3FF) == 0x1FF) ShowGlobalProgress("LOADDISP_PROGRESS", f, m.Faces.NValues);
        OneFaceLayer* rec = m.GetSomeLayer(f, layer, false);
        if (rec == nullptr) {
            bool any = false;
            ForEachFaceTexelUV(m, f, [&](int, int, float U, float V) { any = any || makes(U, V); });
            if (any) rec = m.GetSomeLayer(f, layer, true);
        }
        if (rec == nullptr || rec->Points == nullptr) continue;
        ForEachFaceTexelUV(m, f, [&](int x, int y, float U, float V) {
            const int i = x + face.TexW * y;
            rec->Points[i].Disp = face.Points[i].BaseN * depth(U, V);
        });
    }
}

/// The empty texel of float maps: all 32 bits set, a not-a-number.
inline float EmptyFloatTexel() {
    const unsigned ones = 0xFFFFFFFFu;
    float f;
    std::memcpy(&f, &ones, sizeof f);
    return f;
}

/// Pads a W x H float map (empty texels all ones) as `FillEdgesF` does with `passes`, but the
/// texels that the padding does not reach become `unreached` instead of 0. A full border fill is
/// decided once for both of its runs.
void PadFloatMap(float* map, int W, int H, int passes, float unreached);

/// Runs `write` on a temporary file beside `path` with the same extension and moves it over
/// `path` when it succeeded. Otherwise nothing is left behind and the failure is shown with the
/// text of "EXP_ERROR", the path and `caption`; false then.
bool WriteMapFile(const char* path, const char* caption, const std::function<bool(const char* file)>& write);
/// The box of a map that could not be made or written: the text of "EXP_ERROR", then the path.
void ShowMapWriteError(const char* path, const char* caption);
