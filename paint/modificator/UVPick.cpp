// The pick in the UV view: the faces of the shown render target whose texture area lies near the
// rod in texel space, found through the 64 x 64 UV cells (cell coordinates wrap, so a stroke
// across the texture border finds faces on both sides).
#include "paint/modificator/SurfaceModificator.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/PointListRings.h"
#include "paint/modificator/UVReference.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

using VertexSet = uni_hash<unsigned char, unsigned int, 3517, 512>;
using EdgeTable = uni_hash<unsigned int, bi_DWORD, 47351, 1024>;

// Result lies in [0, 1) for negative input too: -0.25 gives 0.75.
float Frac(float t) { return t - std::floor(t); }

cVec3 TexelPos(PolyMesh& m, unsigned corner) {
    const VertexUV& c = m.UVVerts[int(corner)];
    return cVec3(c.u * GlobalRTX, c.v * GlobalRTY, 0);
}

} // namespace

// Fills NearFaces, NearVerts and InsideVerts for the step from PrevPos to CurrPos. Without a mesh
// or a texture size the lists come back empty. The result is a fixed direction along -z, since the
// UV plane has z = 0.
cVec3 SurfaceModificator::CreateVertListUV() {
    const float r = (Radius + PrevR) * 1.2f;
    float lo[2], w[2];
    for (int a = 0; a < 2; ++a) {
        // The box is centred on the step and reaches r / 2 past it on each side: two radii of 10
        // give r = 24 and a margin of 12 texels.
        w[a] = std::fabs(CurrPos[a] - PrevPos[a]) + r;
        lo[a] = (CurrPos[a] + PrevPos[a]) / 2 - w[a] / 2;
    }
    PrepareCubic();
    NearVerts.NValues = 0;
    NearFaces.NValues = 0;
    InsideVerts.NValues = 0;
    // Bucket count grows with the mesh up to a ceiling: 10000 faces give 5100.
    const int buckets = std::min(PMS.Faces.NValues / 2 + 100, 20000);
    VertexSet seen, inside;
    EdgeTable edges;
    seen.NBuckets = inside.NBuckets = edges.NBuckets = buckets;
    const float R3 = 1.5f * std::max(Radius, PrevR);
    const int view = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : -1;

    if (M != nullptr && GlobalRTX > 0 && GlobalRTY > 0) {
        std::vector<RingEntry> ring;
        const int x0 = int(std::floor(lo[0] / GlobalRTX * 64)), x1 = int(std::floor((lo[0] + w[0]) / GlobalRTX * 64));
        const int y0 = int(std::floor(lo[1] / GlobalRTY * 64)), y1 = int(std::floor((lo[1] + w[1]) / GlobalRTY * 64));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                hash_context ctx;
                // The cell range may start below 0 or end above 63, and the mask wraps it: on a
                // 1024 texture a left edge at -20 falls in cell -2, which is looked up as 62.
                M->UVCellFaces.start_scan(bi_DWORD{unsigned(x & 63), unsigned(y & 63)}, ctx);
                while (const unsigned* face = M->UVCellFaces.next(ctx)) {
                    if (*face >= unsigned(M->Faces.NValues)) continue;
                    OneFace& f = M->Faces[int(*face)];
                    // A face can be listed in several cells; the mark lets it into NearFaces once.
                    if (f.RTIdx != view || Marked(f)) continue;
                    ReadRing(*M, *face, ring);
                    cVec3 centre = cVec3::Zero;
                    int counted = 0;
                    for (const RingEntry& e : ring) {
                        const VertexUV& c = M->UVVerts[int(e.Corner)];
                        if (!(Frac(c.u - lo[0]) < w[0] && Frac(c.v - lo[1]) < w[1])) continue;
                        centre += TexelPos(*M, e.Corner);
                        ++counted;
                    }
                    // Also keeps the division below away from zero.
                    if (counted == 0) continue;
                    centre /= float(counted);
                    float rf = 0;
                    // The radius is taken from unwrapped positions before the centre moves, as
                    // shifting a face by whole textures does not change its size.
                    for (const RingEntry& e : ring) rf = std::max(rf, (TexelPos(*M, e.Corner) - centre).Length());
                    comms::cVec2 c2(centre.x, centre.y);
                    ConvToRefUVS(c2);
                    float t = 0;
                    // With rf 12 and radii of 10 the face is taken below 12 + 15 = 27 texels. The
                    // negated test also turns away a distance that is not a number.
                    if (!(GetDVToRode(cVec3(c2.x, c2.y, 0), t).Length() < rf + R3)) continue;
                    Mark(f);
                    NearFaces.Add(int(*face));
                    for (size_t k = 0; k < ring.size(); ++k) {
                        const RingEntry& e = ring[k];
                        // The closing entry of the ring is passed over, and `seen` keeps a vertex
                        // shared by several faces to one record, made from the corner met first.
                        if ((k + 1 < ring.size() || ring.size() == 1) && seen.get(unsigned(e.Vertex), 0, false) == nullptr) {
                            seen.add(unsigned(e.Vertex), 1);
                            inside.add(unsigned(e.Vertex), 1);
                            NearVerts.Add(NearVertInfo{e.Vertex, int(e.Corner), e.NormalIndex, StoredPos(*M, e.Vertex) * M->Scale,
                                                       SlotNormal(*M, e.NormalIndex), 0});
                        }
                        if (k > 0) {
                            const int a = ring[k - 1].Vertex, b = e.Vertex;
                            // The smaller vertex goes first, so two faces that walk an edge in
                            // opposite directions file it under one key.
                            edges.add_uniq(a < b ? bi_DWORD{unsigned(a), unsigned(b)} : bi_DWORD{unsigned(b), unsigned(a)},
                                           *face);
                        }
                    }
                }
            }
        }
        // The marks live on the mesh's faces; left set, they would hide these faces from the next
        // pick.
        for (int k = 0; k < NearFaces.NValues; ++k) Unmark(M->Faces[NearFaces[k]]);
    }

    hash_context all;
    edges.start_scan(all);
    for (int e = edges.next_i(all); e >= 0; e = edges.next_i(all)) {
        const bi_DWORD key = *edges.key(e);
        // An edge with exactly two picked faces lies within the picked area. With any other count
        // it is a rim or a branching edge, and both its ends stop being inside vertices.
        if (edges.size(key) == 2) continue;
        inside.del(key.a, -1);
        inside.del(key.b, -1);
    }
    // Walking NearVerts gives InsideVerts the order of the pick and not that of the hash table.
    for (int k = 0; k < NearVerts.NValues; ++k)
        if (inside.get(unsigned(NearVerts[k].Vertex), 0, false) != nullptr) InsideVerts.Add(NearVerts[k].Vertex);

    GeneralPen::CurvBuff.Clear();
    GeneralPen::ZCheck.Clear();
    const int sel = GeneralPen::SelectionMode;
    if (sel == 2 || sel == 3 || sel == 5) GeneralPen::CurvBuff.CreateCurveBuffer(GeneralPen::SelPoints, true);
    CalcBrushMip();
    return cVec3(0, 0, -1);
}
