// The freeze tool's whole-mesh commands: freeze and unfreeze all (or one object or material),
// invert, and keep the border of the mask. Each is one freeze undo step.
#include "paint/tools/FreezeFaces.h"
#include "paint/tools/FreezeTool.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/texels/TexelStoreWalk.h"
#include "ui/tools/FaceUndoRecords.h"

#include <algorithm>

using namespace freezefaces;

namespace {

// Rewrites the freeze mask of the scene mesh in both places it is kept: as a float from 0 to 1 in
// the surface points of a face, and as a 16-bit value from 0 to 65535 in the texels. The commands
// that change values call DropFreezeUndo before their first write, then walk texel blocks, faces
// or both. FreezeAll derives its values from the dependence callbacks, which run only when
// GeneralPen::DepthOnColorDependence is set and the matching hook is installed. The object and
// material commands pick an index and hand it to FreezeAll or UnFreezeAll.
bool Dependent(bool texel) {
    return GeneralPen::DepthOnColorDependence != 0 &&
           (texel ? PaintPointHooks::OperateDependencePL != nullptr : PaintPointHooks::OperateDependence != nullptr);
}

// The dependence factor of a surface point of the face.
float PointDependence(int face, int x, int y) {
    // Also the null check for the hook called below: past this line OperateDependence is known to
    // be installed.
    if (!Dependent(false)) return 1;
    OneFace& f = PMS.Faces[face];
    ModPointInfo p;
    p.Column = x;
    p.Row = y;
    p.Face = face;
    p.Tag = 0;
    p.Point = &f.Points[y * f.TexW + x];
    p.Layer = p.Start = nullptr;
    // Points are stored row by row, so the layer entry has the same index as the surface point. A
    // face without a current layer passes null for both Layer and Start.
    if (OneFaceLayer* l = PMS.GetCurrentLayer(face, false)) p.Layer = p.Start = l->Points + (y * f.TexW + x);
    p.Cache = nullptr;
    p.X = p.Y = p.U = p.V = 0;
    p.TexU = p.TexV = 0;
    p.Normal = p.Point->N;
    p.Position = p.Point->Pos;
    float d = 1;
    PaintPointHooks::OperateDependence(d, p);
    return d;
}

// The value `FreezeAll` gives a texel: frozen, or by the dependence on its current-layer paint.
unsigned short TexelValue(ModelPointsScope& s, MapQuadRef& ref, const ShortPoint& t, int face) {
    // Without a layer block there is no paint to depend on, so the texel is frozen fully.
    if (!Dependent(true) || ref.LayerBlock == nullptr) return 65535;
    ModPointInfoPL p{};
    p.Texel = &ref.Summ();
    p.Layer = p.Start = &ref.LayerBlock->Points[ref.Index];
    p.Position = t.Pos;
    p.Normal = t.N;
    p.Weight = 1;
    p.TexX = t.X;
    p.TexY = t.Y;
    p.Face = face;
    p.LayerInfo = ref.LayerBlock->Layer;
    p.Scope = &s;
    float d = 1;
    PaintPointHooks::OperateDependencePL(d, p);
    // The clamp comes before the cast because converting an out-of-range float to unsigned short
    // is undefined. The fraction is cut off: a factor of 0.5 gives 32767.
    return (unsigned short)std::clamp(d * 65535.0f, 0.0f, 65535.0f);
}

// Sets the texel's freeze; true when it changed.
bool SetTexel(ModelPointsScope& s, MapQuadRef& ref, unsigned short value) {
    unsigned short& freeze = ref.Summ().Freeze;
    if (freeze == value) return false;
    freeze = value;
    FreezeChanged(s, ref);
    return true;
}

bool HasStoreForEveryTarget() {
    // With no render targets the loop would find nothing missing and answer true, so this case is
    // ruled out first. InvertFreeze then goes on to the faces.
    if (PMS.RenderTargets.NValues == 0) return false;
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (PMS.GetMPS(i) == nullptr) return false;
    }
    return true;
}

// A chooser that is not installed gives -1, the same answer as a cancelled choice.
int AskFor(int (*select)(const char*), const char* title) { return select != nullptr ? select(title) : -1; }

} // namespace

void FreezeTool::FreezeAll(int object, int material) {
    FreezeUndo::DropFreezeUndo();
    bool any = false;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        OneFace& f = PMS.Faces[i];
        if (!Passes(f, object, material)) continue;
        bool changed = false;
        // The PointCount test keeps a face without surface points out of the loop, whatever its
        // TexW and TexH say.
        for (int y = 0; PointCount(f) > 0 && y < f.TexH; ++y)
            for (int x = 0; x < f.TexW; ++x) {
                const float d = PointDependence(i, x, y);
                // A dependence of 0.25 with FreezeDegree 0.5 gives 0.125, or 0.375 when InvFreeze
                // is set. Both settings act on surface points only; texels take the dependence
                // alone.
                const float v = std::clamp((InvFreeze ? 1 - d : d) * FreezeDegree, 0.0f, 1.0f);
                float& freeze = f.Points[y * f.TexW + x].Freeze;
                changed |= freeze != v;
                freeze = v;
            }
        // The current layer is passed because TexelValue reads the paint through the reference's
        // LayerBlock. Unfreezing needs no paint and passes -1.
        ForEachTexel(i, PMS.CurrLayer, [&](ModelPointsScope& s, MapQuadRef& ref, const ShortPoint& t) {
            changed |= SetTexel(s, ref, TexelValue(s, ref, t, i));
        });
        if (changed) FaceChanged(i);
        any |= changed;
    }
    if (any) Finish();
}

void FreezeTool::UnFreezeAll(int object, int material) {
    FreezeUndo::DropFreezeUndo();
    // With no filter the texel blocks are zeroed directly, without going through the faces. With a
    // filter only the texels reached from matching faces may change, which is left to the loop
    // below.
    if (object == -1 && material == -1) {
        texelwalk::ForEachBlock(PMS, [](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
            for (LayersSumm& t : q.Summ) t.Freeze = 0;
            s.MarkQuad(key, &q);
        });
    }
    bool any = false;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        OneFace& f = PMS.Faces[i];
        if (!Passes(f, object, material)) continue;
        bool changed = false;
        for (int p = 0; p < PointCount(f); ++p) {
            changed |= f.Points[p].Freeze != 0;
            f.Points[p].Freeze = 0;
        }
        ForEachTexel(i, -1, [&](ModelPointsScope& s, MapQuadRef& ref, const ShortPoint&) { changed |= SetTexel(s, ref, 0); });
        if (!changed) continue;
        PMS.AddDirtyFace(unsigned(i));
        // Every value handled for this face is 0 now, so its state is set directly instead of
        // through FaceChanged.
        f.FreezeState = 0;
        any = true;
    }
    if (any) Finish();
}

void FreezeTool::InvertFreeze() {
    FreezeUndo::DropFreezeUndo();
    texelwalk::ForEachBlock(PMS, [](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        // Exact in integers: 20000 becomes 45535, and a second inversion brings back 20000.
        for (LayersSumm& t : q.Summ) t.Freeze = (unsigned short)(65535 - t.Freeze);
        FreezeChanged(s, key, q);
    });
    // A mesh painted only per texel is inverted now; faces with surface points follow.
    if (HasStoreForEveryTarget()) return;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        OneFace& f = PMS.Faces[i];
        if (!Shown(f)) continue;
        if (PointCount(f) > 0) {
            for (int p = 0; p < PointCount(f); ++p) f.Points[p].Freeze = 1 - f.Points[p].Freeze;
            FaceChanged(i);
        } else if (f.PtArray != nullptr) {
            f.FreezeState = f.PtArray->Count > 0 ? 1 : 0;
            PMS.AddDirtyFace(unsigned(i));
        }
    }
    Finish();
}

void FreezeTool::opFreezeBorder() {
    FreezeUndo::DropFreezeUndo();
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        OneFace& f = PMS.Faces[i];
        bool changed = false;
        for (int p = 0; p < PointCount(f); ++p) {
            float& v = f.Points[p].Freeze;
            // Free and fully frozen points both become 0, 0.5 becomes 1 and 0.25 becomes 0.75. The
            // result stays within 0 to 1 for input in that range. Only 0 and 0.75 map to
            // themselves, so a wholly free face counts as unchanged.
            const float border = 4 * v * (1 - v);
            changed |= border != v;
            v = border;
        }
        if (changed) {
            // The state follows the values: a frozen face keeps no frozen point here.
            FaceChanged(i);
            BasicTool::ActiveTool()->OnChangeFreezeState();
        }
        ForEachTexel(i, -1, [](ModelPointsScope& s, MapQuadRef& ref, const ShortPoint&) {
            const double b = ref.Summ().Freeze / 65535.0;
            // 262140 is 4 * 65535, the same curve as for the points scaled to 16 bits: 16384
            // becomes 49151. The product peaks at 65535, so the minimum only guards against
            // rounding above it before the cast.
            SetTexel(s, ref, (unsigned short)std::min(65535.0, b * 262140.0 * (1 - b)));
        });
    }
}

void FreezeTool::opFreezeSomeObject(bool unfreeze) {
    const int object = AskFor(FreezeToolHooks::SelectSomeObject, unfreeze ? "MENU_UNFREEZE_OBJECT" : "MENU_FREEZE_OBJECT");
    // Index 0 is a valid choice; only negative answers stop here.
    if (object < 0) return;
    if (unfreeze) {
        UnFreezeAll(object, -1);
    } else {
        FreezeAll(object, -1);
    }
}

void FreezeTool::opFreezeSomeMtl(bool unfreeze) {
    const int material = AskFor(FreezeToolHooks::SelectSomeMaterial, unfreeze ? "MENU_UNFREEZE_MTL" : "MENU_FREEZE_MTL");
    if (material < 0) return;
    if (unfreeze) {
        UnFreezeAll(-1, material);
    } else {
        FreezeAll(-1, material);
    }
}
