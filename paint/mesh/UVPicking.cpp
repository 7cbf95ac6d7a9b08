// The pick in the UV window: the face of the shown render target whose texture-space triangle
// holds the point under the cursor, wrapped into the face's tile.
#include "paint/mesh/FaceFan.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"

#include "framework/core/NumericHelpers.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

// The remainder of a negative number is negative in C++, so 64 is added: -0.25 gives -16 and then
// 48, the same cell as 0.75.
int Wrap64(float x) {
    const int c = int(std::floor(64 * x)) % 64;
    return c < 0 ? c + 64 : c;
}

} // namespace

MeshPick PolyMesh::PickInUV(cVec2 point) {
    if (RenderTargets.NValues == 0) return LastPick;
    // Kept aside because Hit is cleared before the branch that may carry the old pick on.
    const bool prevHit = LastPick.Hit, prevInUV = LastPick.InUV;
    const int prevFace = LastPick.Face;
    BasicTool* tool = BasicTool::ActiveTool();
    const bool pickInvisible = BasicTool::SomeToolIsActive() && tool->PickInvisibleFaces();
    const float baseX = PaintPickHooks::BaseUVX != nullptr ? *PaintPickHooks::BaseUVX : 0.0f;
    const float baseY = PaintPickHooks::BaseUVY != nullptr ? *PaintPickHooks::BaseUVY : 0.0f;
    const int rt = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : -1;
    if (PaintPickHooks::CalcPV_UV == nullptr || rt < 0 || rt >= RenderTargets.NValues || RenderTargets[rt] == nullptr) {
        LastPick.Hit = false;
        return LastPick;
    }
    const cVec2 uv = PaintPickHooks::CalcPV_UV(point.x - baseX, point.y - baseY);
    const float w = float(RenderTargets[rt]->rtSizeX), h = float(RenderTargets[rt]->rtSizeY);
    // The v axis of the window runs against that of the mesh coordinates.
    const cVec2 p(uv.x, 1 - uv.y);

    // Shared by all calls, so two picks must not run at the same time.
    static FaceFan fan;
    int found = -1;
    cVec3 at;
    hash_context ctx;
    UVCellFaces.start_scan(bi_DWORD{unsigned(Wrap64(p.x)), unsigned(Wrap64(p.y))}, ctx);
    while (const unsigned* f = UVCellFaces.next(ctx)) {
        if (*f >= unsigned(Faces.NValues)) continue;
        const OneFace& face = Faces[int(*f)];
        if (face.RTIdx != rt || !Pickable(*this, face, pickInvisible) || !fan.Read(*this, *f, Scale, false)) continue;
        const VertexUV& c0 = UVVerts[int(fan.Corners[0])];
        // The point moved by whole tiles to within half a tile of the first corner.
        const cVec2 d(p.x - c0.u, p.y - c0.v);
        // Removes whole tiles: a point at 2.3 and a corner at 0.1 differ by 2.2, which becomes
        // 0.2.
        const cVec2 q(d.x - std::floor(d.x + 0.5f), d.y - std::floor(d.y + 0.5f));
        for (int k = 2; k <= fan.Last(); ++k) {
            if (fan.Skips(k)) continue;
            const VertexUV& c1 = UVVerts[int(fan.Corners[size_t(k - 1)])];
            const VertexUV& c2 = UVVerts[int(fan.Corners[size_t(k)])];
            cVec3 b;
            if (!BaryCoords(c1.u - c0.u, c1.v - c0.v, c2.u - c0.u, c2.v - c0.v, 0, 0, q.x, q.y, b)) continue;
            // The edge opposite the first corner is excluded, the two edges through it are
            // included.
            if (!(b.x >= 0 && b.y >= 0 && b.x + b.y < 1)) continue;
            found = int(*f);
            const cVec3 &a = fan.Pos[0], &pb = fan.Pos[size_t(k - 1)], &pc = fan.Pos[size_t(k)];
            at = a + (pb - a) * b.x + (pc - a) * b.y;
            // Leaves only the triangle loop. The walk over the cell goes on, so the last matching
            // face is the one picked.
            break;
        }
    }
    const bool fullUV = PaintPickHooks::FullUVPaintMode != nullptr && *PaintPickHooks::FullUVPaintMode;
    LastPick.Hit = false;
    if (found >= 0) {
        // In full UV mode the position is in pixels of the render target, otherwise the point on
        // the mesh found from the same weights.
        LastPick.Pos = fullUV ? cVec3(p.x * w, p.y * h, 0) : at;
        LastPick.UV[0] = p.x;
        LastPick.UV[1] = p.y;
        LastPick.Hit = true;
        LastPick.InUV = true;
        LastPick.Face = found;
    } else if (Widgets::lPressed && prevInUV && prevHit) {
        // While the left button is held, a stroke that began on a face keeps it across gaps
        // between islands. Outside full UV mode the old position stays too.
        if (fullUV) LastPick.Pos = cVec3(p.x * w, p.y * h, 0);
        LastPick.Hit = true;
        LastPick.Face = prevFace;
    }
    // Called once the pick is settled, on a hit or a miss, but not after the early returns above.
    if (PaintPickHooks::ProcessRChange != nullptr) PaintPickHooks::ProcessRChange();
    return LastPick;
}
