// Filling the cavities of a volume: a closed skin whose triangles enclose a negative volume faces
// inwards, so it bounds a hole inside the material; its triangles are voxelized into the volume.
#include "MC/picking/MeshMerger.h"
#include "MC/surface/ComponentWalk.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <vector>

// Triangulates the whole volume, splits the mesh into connected skins and fills each skin whose
// signed volume is negative. The face callback sums that volume in twiceVolume; the component
// callback judges it and resets it, so the faces of one component must all be visited before its
// own callback runs. A skin with zero or positive volume is left alone.
void VolumeObject::CloseInnerHoles() {
    BasicTool::ShowProgress(0, 0, TextManager::GetText("ExtractingHulls"));
    TriangulationContext ctx;
    PerformGlobalTriangulation(&ctx);
    HalfEdgeMesh mesh;
    mesh.CreateFromTC(&ctx);
    ctx.Clear();
    MeshMerger merger;
    int k = 0;
    double twiceVolume = 0;
    WalkComponents(
        mesh,
        [&](int f) {
            heVertex* v[3];
            FaceVertices(mesh, f, v);
            if (v[0] == nullptr || v[1] == nullptr || v[2] == nullptr) return;
            const comms::cVec3 &a = v[0]->pos, &b = v[1]->pos, &c = v[2]->pos;
            // Mean x times the x part of the cross product sums to twice the enclosed volume. For
            // an outward unit cube the two triangles at x = 1 give 1 + 1 = 2 and the other faces
            // add 0.
            twiceVolume += (a.x + b.x + c.x) / 3.0 * comms::cVec3::Cross(b - a, c - a).x;
        },
        [&](const std::vector<int>& faces) {
            const bool cavity = twiceVolume < 0;
            twiceVolume = 0;
            if (!cavity) {
                k += 1;
                return;
            }
            for (int f : faces) {
                heVertex* v[3];
                FaceVertices(mesh, f, v);
                if (v[0] == nullptr || v[1] == nullptr || v[2] == nullptr) continue;
                comms::cVec3 p[3] = {v[0]->pos, v[1]->pos, v[2]->pos};
                // The corners are copies, so converting them into the volume's space leaves the
                // mesh intact.
                for (comms::cVec3& q : p) TransformPtInv(q);
                merger.AddTriangle(p[0], p[1], p[2]);
            }
            char text[64];
            std::snprintf(text, sizeof text, "FillingHole #%d", k + 1);
            BasicTool::ShowProgress(0, 0, text);
            merger.Merge(this, 3, true);
            merger.Clear();
            k += 2;
        });
}
