/// The walks the freeze operations share over the scene mesh: which faces they touch, the
/// surface points and the texels of a face, and the dirty marks after a change.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/BasicTool.h"

namespace freezefaces {

/// Both shown flags: the face is visible and neither its material nor its object is locked.
inline bool Shown(const OneFace& f) { return f.Visible && f.Editable; }

/// The object and material filters of the whole-mesh commands (-1: any).
inline bool Passes(const OneFace& f, int object, int material) {
    return Shown(f) && (object == -1 || f.ObjIdx == object) && (material == -1 || f.MtlIdx == material);
}

inline int PointCount(const OneFace& f) {
    return f.Points != nullptr && f.TexW > 0 && f.TexH > 0 ? int(f.TexW) * int(f.TexH) : 0;
}

/// fn(store, ref, texel) for every texel of the face's texel list whose block exists; each block
/// is looked up without being created or marked, so that a pass which only reads or leaves the
/// values as they are rebuilds nothing. `layer` is the layer whose block `ref.LayerBlock` names
/// (-1: none).
template <class F>
void ForEachTexel(int face, int layer, F&& fn) {
    const OneFace& f = PMS.Faces[face];
    ModelPointsScope* s = PMS.GetMPS(f.RTIdx);
    if (f.PtArray == nullptr || s == nullptr) return;
    MapQuadRef ref(layer);
    ShortPoint* points = f.PtArray->Points();
    for (int i = 0; i < f.PtArray->Count; ++i) {
        if (s->GetQuadRef(ref, points[i].X, points[i].Y, false, false, false)) fn(*s, ref, points[i]);
    }
}

/// A block whose freeze alone changed goes into its store's dirty set; a pending change of its
/// paint stays pending.
inline void FreezeChanged(ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
    s.DirtySet.add_once(key, 1u);
    if (q.Dirty != 1) q.Dirty = 2;
}

/// The same for the block a lookup found.
inline void FreezeChanged(ModelPointsScope& s, const MapQuadRef& ref) {
    FreezeChanged(s, bi_DWORD{unsigned(ref.QX), unsigned(ref.QY)}, *ref.Quad);
}

/// A face whose surface-point freeze changed: redrawn, and its state counted again.
inline void FaceChanged(int face) {
    PMS.AddDirtyFace(unsigned(face));
    PMS.UpdateFreezeState(unsigned(face));
}

/// The end of a command that changed faces: textures brought up to date, the active tool told.
inline void Finish() {
    PMS.UpdateDirtyFaces(true, -1);
    BasicTool::ActiveTool()->OnChangeFreezeState();
}

} // namespace freezefaces
