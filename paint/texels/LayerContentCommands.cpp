// Commands on whole layers in both paint forms: copying one channel into another, clamping
// depth, deleting the enabled channels, and bringing corner vertices up to date afterwards.
// Every change is backed up first (face backups, or layer-block copies of the texel stores).
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelChannels.h"
#include "paint/texels/TexelStoreWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using texelwalk::ForEachBlock;

// Marks a face side without a neighbour.
constexpr unsigned kNone = 0xFFFFFFFFu;
// Full freeze of a texel. Texel stores keep freeze as 0..65535, whereas face points keep it as a
// float whose full value is 1.
constexpr unsigned short kFrozenWord = 65535;
const comms::cVec2 kZero(0, 0);

bool HasGrid(const OneFace& f) { return f.Points != nullptr && f.TexW > 0 && f.TexH > 0; }
int Cells(const OneFace& f) { return int(f.TexW) * int(f.TexH); }

// Faces whose values changed: dirty, recomposed and invalidated, then their normals.
void RefreshChanged(PolyMesh& m, const std::vector<int>& faces) {
    for (int f : faces) {
        m.AddDirtyFace(unsigned(f));
        m.CalcFaceAttributesWithLayers(f);
        m.InvalidateFaceGeometry(unsigned(f), true, true);
    }
    for (int f : faces) m.CreateFaceNormals(f, false);
}

// The block saved for undo and queued for its textures.
void MarkBlock(ModelPointsScope& s, const bi_DWORD& key, MapQuad& q, int layer) {
    q.DropLayerToLBackup(layer);
    q.Dirty = 1;
    s.DirtySet.add_uniq(key, 0u);
    s.BackupMade = true;
}

// Clears one channel of the layer on every unfrozen point and texel, backing up first.
void ClearChannel(PolyMesh& m, int layer, int channel, int method, float factor, int alsoBackUp) {
    for (int i = 0; i < m.Faces.NValues; ++i) {
        const OneFace& f = m.Faces[i];
        if (!HasGrid(f) || m.GetSomeLayer(i, layer, false) == nullptr) continue;
        m.DropFaceToUndo(layer, unsigned(i), false, false);
        if (alsoBackUp >= 0) m.DropFaceToUndo(alsoBackUp, unsigned(i), false, false);
        // The layer is fetched after the backup calls, so no pointer from before them is used.
        OneFaceLayer* l = m.GetSomeLayer(i, layer, false);
        for (int k = 0; k < Cells(f); ++k) {
            // Points with partial freeze are passed on as well; just those at full freeze are held
            // back here.
            if (f.Points[k].Freeze < 1) SetChannel(&f.Points[k], &l->Points[k], channel, 0, kZero, 1, true);
        }
    }
    ForEachBlock(m, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        LayerQuad* b = q.FindLayer(layer);
        if (b == nullptr) return;
        MarkBlock(s, key, q, layer);
        if (alsoBackUp >= 0) q.DropLayerToLBackup(alsoBackUp);
        for (int k = 0; k < kQuadTexels; ++k) {
            if (q.Summ[k].Freeze != kFrozenWord) SetChannel(&q.Summ[k], &b->Points[k], channel, method, kZero, factor, true);
        }
    });
}

} // namespace

// Works in three stages: the destination channel is cleared for methods 0 and 1, values are copied
// on faces and then in texel blocks, and for method 1 the source channel is cleared last. Other
// methods write over what the destination already holds.
void PolyMesh::CopyChannel(int srcLayer, int srcChannel, int dstLayer, int dstChannel, int method, float factor) {
    if (PaintMeshHooks::SetActiveLayer != nullptr) PaintMeshHooks::SetActiveLayer(*this, dstLayer);
    const bool move = method == 1;
    if (method == 0 || move) ClearChannel(*this, dstLayer, dstChannel, method, factor, move ? srcLayer : -1);

    std::vector<int> changed;
    for (int i = 0; i < Faces.NValues; ++i) {
        const OneFace& f = Faces[i];
        OneFaceLayer* src = GetSomeLayer(i, srcLayer, false);
        if (!HasGrid(f) || src == nullptr) continue;
        bool any = false;
        // Looks for an unfrozen point with a nonzero source value first. Faces without one are
        // neither backed up nor given a destination layer.
        for (int k = 0; k < Cells(f) && !any; ++k) {
            const comms::cVec2 v = GetChannel(&f.Points[k], &src->Points[k], srcChannel);
            any = f.Points[k].Freeze < 1 && (v.x != 0 || v.y != 0);
        }
        if (!any) continue;
        DropFaceToUndo(dstLayer, unsigned(i), false, false);
        OneFaceLayer* dst = GetSomeLayer(i, dstLayer, true);
        src = GetSomeLayer(i, srcLayer, false);  // the face's layer list may have moved
        bool wrote = false;
        for (int k = 0; k < Cells(f); ++k) {
            const comms::cVec2 v = GetChannel(&f.Points[k], &src->Points[k], srcChannel);
            // SetChannel must stay on the left of the ||. The other way round, the first
            // successful write would short-circuit the rest and leave the remaining points
            // uncopied.
            wrote = SetChannel(&f.Points[k], &dst->Points[k], dstChannel, method, v, factor, true) || wrote;
        }
        if (wrote) changed.push_back(i);
    }
    RefreshChanged(*this, changed);

    OneLayerInfo* dstInfo = GetLayer(dstLayer);
    ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        LayerQuad* src = q.FindLayer(srcLayer);
        if (src == nullptr) return;
        bool unfrozen = false;
        // A block that is frozen throughout is left without a backup or a new destination layer.
        for (int k = 0; k < kQuadTexels && !unfrozen; ++k) unfrozen = q.Summ[k].Freeze != kFrozenWord;
        if (!unfrozen) return;
        // The backup precedes AddLayerRef, so it records the block before the destination layer
        // may be added to it.
        MarkBlock(s, key, q, dstLayer);
        LayerQuad* dst = q.AddLayerRef(this, dstInfo);
        // Looked up again because adding a layer can change the block's layer list.
        src = q.FindLayer(srcLayer);
        for (int k = 0; k < kQuadTexels; ++k) {
            if (q.Summ[k].Freeze == kFrozenWord) continue;
            const comms::cVec2 v = GetChannel(&q.Summ[k], &src->Points[k], srcChannel);
            SetChannel(&q.Summ[k], &dst->Points[k], dstChannel, method, v, factor, true);
        }
    });

    // The source may be cleared only now, as both copy passes above read from it.
    if (!move) return;
    // The cleared source is backed up too, so that undo brings it back.
    for (int i = 0; i < Faces.NValues; ++i) {
        const OneFace& f = Faces[i];
        if (!HasGrid(f) || GetSomeLayer(i, srcLayer, false) == nullptr) continue;
        DropFaceToUndo(srcLayer, unsigned(i), false, false);
        OneFaceLayer* src = GetSomeLayer(i, srcLayer, false);
        for (int k = 0; k < Cells(f); ++k) {
            if (f.Points[k].Freeze < 1) SetChannel(&f.Points[k], &src->Points[k], srcChannel, 0, kZero, 1, true);
        }
    }
    ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        LayerQuad* src = q.FindLayer(srcLayer);
        if (src == nullptr) return;
        MarkBlock(s, key, q, srcLayer);
        for (int k = 0; k < kQuadTexels; ++k) {
            if (q.Summ[k].Freeze != kFrozenWord) SetChannel(&q.Summ[k], &src->Points[k], srcChannel, 1, kZero, factor, true);
        }
    });
}

void PolyMesh::ClampDepth(float minDepth, float maxDepth, int layer) {
    std::vector<int> layers;
    if (layer != -1) {
        layers.push_back(layer);
    } else {
        // A layer argument of -1 means all layers; for the faces, the one with id 0 is left out.
        for (int i = 0; i < Layers.NValues; ++i) {
            if (Layers[i]->LayerID != 0) layers.push_back(Layers[i]->LayerID);
        }
    }
    // Converts the limits to the units of the stored depth: with Scale 2, limits of -1 and 4
    // become -0.5 and 2. Scale must not be 0.
    const float lo = minDepth / Scale, hi = maxDepth / Scale;
    const auto outside = [&](float d) { return d < lo || d > hi; };
    std::vector<int> changed;
    for (int i = 0; i < Faces.NValues; ++i) {
        const OneFace& f = Faces[i];
        if (!HasGrid(f)) continue;
        for (int id : layers) {
            OneFaceLayer* l = GetSomeLayer(i, id, false);
            if (l == nullptr) continue;
            bool any = false;
            for (int k = 0; k < Cells(f) && !any; ++k) {
                // The depth of a face point is the part of its displacement along the base normal,
                // so sideways displacement does not count against the limits.
                any = f.Points[k].Freeze < 1 && outside(comms::cVec3::Dot(f.Points[k].BaseN, l->Points[k].Disp));
            }
            if (!any) continue;
            DropFaceToUndo(id, unsigned(i), false, false);
            l = GetSomeLayer(i, id, false);
            for (int k = 0; k < Cells(f); ++k) {
                const SurfPoint3D& p = f.Points[k];
                const float d = comms::cVec3::Dot(p.BaseN, l->Points[k].Disp);
                if (!outside(d)) continue;
                const float c = std::min(std::max(d, lo), hi);
                // Freeze blends the old displacement with the clamped one. With a unit normal,
                // depth 4, limit 2 and freeze 0.25, the result is 4 * 0.25 + 2 * 0.75 = 2.5. The
                // unfrozen share keeps no sideways part.
                l->Points[k].Disp = l->Points[k].Disp * p.Freeze + p.BaseN * (c * (1 - p.Freeze));
            }
            // Several layers of one face can change, but the face is listed once and so refreshed
            // once.
            if (std::find(changed.begin(), changed.end(), i) == changed.end()) changed.push_back(i);
        }
    }
    RefreshChanged(*this, changed);
    ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        for (int b = 0; b < q.Layers.NValues; ++b) {
            LayerQuad* lb = q.Layers[b];
            if (layer != -1 && lb->LayerID != layer) continue;
            bool any = false;
            // Checked before MarkBlock, so blocks already within the limits are neither backed up
            // nor queued.
            for (int k = 0; k < kQuadTexels && !any; ++k) any = q.Summ[k].Freeze != kFrozenWord && outside(lb->Points[k].Depth);
            if (!any) continue;
            MarkBlock(s, key, q, lb->LayerID);
            for (int k = 0; k < kQuadTexels; ++k) {
                const float d = lb->Points[k].Depth;
                if (!outside(d)) continue;
                // Brings freeze to 0..1. At 0 the depth becomes the limit itself and at 1 it keeps
                // its old value.
                const float u = float(q.Summ[k].Freeze) / 65535.0f;
                lb->Points[k].Depth = (1 - u) * std::min(std::max(d, lo), hi) + d * u;
            }
        }
    });
}

// Removes the channels enabled in the pen from one layer, in proportion to how unfrozen each point
// is. Hidden faces and faces with FreezeState 2 are passed over.
void PolyMesh::DeleteLayerContence(int layer) {
    const bool depth = GeneralPen::EnableChannel[0], colour = GeneralPen::EnableChannel[1],
               specular = GeneralPen::EnableChannel[3];
    PolyMesh& m = *this;
    for (int i = 0; i < m.Faces.NValues; ++i) {
        const OneFace& f = m.Faces[i];
        if (!f.Visible || f.FreezeState == 2 || !HasGrid(f) || m.GetSomeLayer(i, layer, false) == nullptr) continue;
        m.DropFaceToUndo(layer, unsigned(i), false, false);
        OneFaceLayer* l = m.GetSomeLayer(i, layer, false);
        bool changedFace = false, remains = false;
        for (int k = 0; k < Cells(f); ++k) {
            OneLayerPoint& v = l->Points[k];
            const float z = f.Points[k].Freeze;
            if (z < 0.999f) {
                if (depth && (v.Disp.x != 0 || v.Disp.y != 0 || v.Disp.z != 0)) {
                    // Freeze is the share that survives: 0 clears the displacement and 0.5 keeps
                    // half of it. Opacity and specular below follow the same rule.
                    v.Disp = v.Disp * z;
                    changedFace = true;
                }
                if (colour && v.Opacity != 0) {
                    v.Opacity *= z;
                    changedFace = true;
                }
                const unsigned spec = v.Color >> 24;
                // Specular is scaled by itself only when colour is not being deleted; with colour
                // enabled, it is the opacity that goes down. A top byte of 200 at freeze 0.5
                // becomes 100.
                if (specular && !colour && spec != 0) {
                    v.Color = (v.Color & 0x00FFFFFFu) | (unsigned(float(spec) * z) << 24);
                    changedFace = true;
                }
            }
            // Displacement or opacity on a single point keeps the layer on the face. Colour and
            // specular bytes do not count, so a layer left with nothing else is dropped below.
            remains = remains || v.Disp.x != 0 || v.Disp.y != 0 || v.Disp.z != 0 || v.Opacity > 0;
        }
        if (changedFace) m.AddDirtyFace(unsigned(i));
        if (!remains) m.DelLayerOnFace(i, layer);
    }
    // Deleting depth moves the surface, so corner vertices and neighbouring normals have to
    // follow. Without it, recomposing the dirty faces is enough.
    if (depth) {
        m.UpdateVertsOnDirtyFaces();
    } else {
        hash_context ctx;
        m.DirtyFaces.start_scan(ctx);
        while (const unsigned* f = m.DirtyFaces.next(ctx)) m.CalcFaceAttributesWithLayers(int(*f));
    }
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        if (ModelPointsScope* s = m.GetMPS(i)) s->DeleteUnfrozen(layer, depth, colour, specular);
    }
}

// Recomposes the dirty faces, marks their corner vertices, widens the dirty set by the adjoining
// faces, rebuilds normals over that wider set and finally settles the marked vertices. DirtyFaces
// keeps the widened set on return.
void PolyMesh::UpdateVertsOnDirtyFaces() {
    // Copied out because the set is emptied and refilled further down while these faces are still
    // needed.
    std::vector<int> faces;
    hash_context ctx;
    DirtyFaces.start_scan(ctx);
    while (const unsigned* f = DirtyFaces.next(ctx)) faces.push_back(int(*f));
    DynArray<unsigned int, 15> ring;
    for (int f : faces) {
        CalcFaceAttributesWithLayers(f);
        ring.Clear();
        GetFaceVerts(unsigned(f), ring);
        for (int k = 0; k < ring.NValues; ++k) Verts[UVVerts[int(ring[k])].PosIndex].Touched = true;
    }
    DirtyFaces.reset();
    for (int f : faces) {
        const OneFace& face = Faces[f];
        for (int side : {2, 3, 0, 1}) {
            // The upper bound also guards the Faces array against an index past its end.
            if (face.Neib[side] != kNone && face.Neib[side] < unsigned(Faces.NValues)) AddDirtyFace(face.Neib[side]);
        }
        AddDirtyFace(unsigned(f));
    }
    std::vector<int> dirty;
    DirtyFaces.start_scan(ctx);
    while (const unsigned* f = DirtyFaces.next(ctx)) dirty.push_back(int(*f));
    // Normals are rebuilt for the whole widened set before any vertex is divided, so the division
    // below works on finished values.
    for (int f : dirty) CreateFaceNormals(f, false);
    for (int f : dirty) {
        ring.Clear();
        GetFaceVerts(unsigned(f), ring);
        for (int k = 0; k < ring.NValues; ++k) {
            VertexPos& v = Verts[UVVerts[int(ring[k])].PosIndex];
            // Corners are shared between faces. Clearing the flag on the first visit makes sure a
            // vertex is divided once, not once per face.
            if (!v.Touched) continue;
            v.Touched = false;
            // Position is held as a sum with its weight in W: x = 6 with W = 3 becomes 2. A weight
            // of 0 leaves the position as it is, and W ends as 1 either way.
            if (v.W != 0) {
                v.x /= v.W;
                v.y /= v.W;
                v.z /= v.W;
            }
            v.W = 1;
        }
    }
}
