// Texel-grid changes of single faces for the Ptex import: nearest-texel resampling of the surface
// points and of every layer's values, so that nothing a face holds is read past its old grid.
#include "paint/aux/PtexResolutionReset.h"

#include "paint/mesh/PolyMesh.h"

#include <algorithm>

namespace {

template <class T>
T* Resampled(const T* old, int ow, int oh, int w, int h) {
    if (old == nullptr || ow <= 0 || oh <= 0) return nullptr;
    T* out = new T[size_t(w) * size_t(h)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[y * w + x] = old[(y * oh / h) * ow + x * ow / w];
    return out;
}

} // namespace

void ReSetPtexResolution(DynArray<int, 15>& faces, DynArray<comms::cVec<int, 3>, 15>& sizes, bool) {
    const int n = std::min(faces.NValues, sizes.NValues);
    for (int i = 0; i < n; ++i) {
        const int face = faces[i];
        if (face < 0 || face >= PMS.Faces.NValues) continue;
        OneFace& f = PMS.Faces[face];
        const int w = std::clamp(sizes[i][0], 2, 256), h = std::clamp(sizes[i][1], 2, 256);
        if (f.TexW == w && f.TexH == h) continue;
        PMS.FreePatchSpace(face);
        SurfPoint3D* points = Resampled(f.Points, f.TexW, f.TexH, w, h);
        delete[] f.Points;
        f.Points = points;
        for (int k = 0; k < f.NumLayers; ++k) {
            OneLayerPoint* values = Resampled(f.Layers[k].Points, f.TexW, f.TexH, w, h);
            delete[] f.Layers[k].Points;
            f.Layers[k].Points = values;
        }
        f.TexW = short(w);
        f.TexH = short(h);
    }
}

void UpdateSelFaces(DynArray<int, 15>& faces) {
    for (int i = 0; i < faces.NValues; ++i) {
        const int face = faces[i];
        if (face < 0 || face >= PMS.Faces.NValues || PMS.Faces[face].Points == nullptr) continue;
        PMS.CalcFaceAttributesWithLayers(face);
        PMS.CreateFaceNormals(face, false);
        PMS.AddDirtyFace(unsigned(face));
    }
}
