// The layer composition of a face's surface points: displacements by their depth operations
// (the first entry, the base positions, added last), colours by blend mode, opacity and link.
#include "paint/layers/FaceLayerSums.h"

#include "paint/layers/CombineSteps.h"

#include <algorithm>

void CalcFaceAttributesWithLayers(PolyMesh& mesh, int face) {
    using namespace layermix;
    if (face < 0 || face >= mesh.Faces.NValues) return;
    OneFace& f = mesh.Faces[face];
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return;
    const int points = int(f.TexW) * int(f.TexH);
    const int n = std::min(f.NumLayers, kMaxLayers);
    const float scale = mesh.Scale;
    const OneLayerPoint* link[kMaxLayers];
    FaceLinks(mesh, face, n, link);
    DissolveRandom rnd{std::uint64_t(unsigned(face))};
    for (int t = 0; t < points; ++t) {
        SurfPoint3D& sp = f.Points[t];
        FaceRun run;
        comms::cVec3 base(0, 0, 0);
        for (int k = 0; k < n; ++k) {
            if (!Combines(f.Layers[k])) continue;
            const FacePart part = CombineEntry(run, f.Layers[k], k, link[k], t, sp.N, scale, rnd);
            if (k == 0) base = part.dL;
        }
        comms::cVec4& acc = run.acc;
        acc.w = std::min(acc.w, 255.0f);
        Clamp4(acc);
        sp.Color = V4D2DW(acc);
        sp.Opacity = run.opacity;
        sp.Pos = run.disp + base;
    }
}
