// Queries over the surface points of the faces: the disc average of the smoothing and fill
// tools, the bilinear surface position at face parameters, and the points along an edge.
#include "paint/mesh/PolyMesh.h"

#include "framework/core/cVec4.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/FourTexels.h"

#include <algorithm>
#include <cmath>

namespace {

// The smaller index goes first, so a-b and b-a find the same entry.
DWORDS2 EdgeKey(unsigned a, unsigned b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

// Reads all four points without a test, so the caller must have checked `q.All`.
comms::cVec3 BlendedPos(const FourTexels& q) {
    const comms::cVec3 p[4] = {q.P[0].Point->Pos, q.P[1].Point->Pos, q.P[2].Point->Pos, q.P[3].Point->Pos};
    return q.Blend(p);
}

// The value of a source record at a texel reached by the grid walk.
struct Source {
    const OneLayerPoint* Value;
    SurfPoint3D* Point;
};

// The corners' positions and normals of a face's first four ring entries; false without ring.
bool FaceCorners(PolyMesh& m, int face, comms::cVec3 pos[4], comms::cVec3 nrm[4], int pv[4]) {
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    int n = 0;
    unsigned c[4];
    while (n < 4) {
        const unsigned* e = m.FaceVerts.next(ctx);
        if (e == nullptr) break;
        c[n++] = *e;
    }
    if (n == 0) return false;
    // Missing entries repeat the first corner. A triangle 0 1 2 becomes 0 1 2 0, so pair 2 is
    // still its closing edge and pair 3 has no length.
    for (int k = n; k < 4; ++k) c[k] = c[0];
    for (int k = 0; k < 4; ++k) {
        pos[k] = nrm[k] = comms::cVec3::Zero;
        pv[k] = -1;
        // A corner that cannot be read keeps position and normal zero and vertex -1; the function
        // still returns true.
        if (c[k] >= unsigned(m.UVVerts.NValues)) continue;
        const VertexUV& uv = m.UVVerts[int(c[k])];
        pv[k] = uv.PosIndex;
        if (uv.PosIndex >= 0 && uv.PosIndex < m.Verts.NValues) {
            const VertexPos& v = m.Verts[uv.PosIndex];
            pos[k] = comms::cVec3(v.x, v.y, v.z);
        }
        if (uv.NormalIndex >= 0 && uv.NormalIndex < m.Normals.NValues) nrm[k] = m.Normals[uv.NormalIndex];
    }
    return true;
}

// Face parameters of the point at s along ring edge k (entry k to entry k + 1) of a quad.
void EdgeParams(int k, float s, float& u, float& v) {
    // The ring corners sit at (0,0), (1,0), (1,1) and (0,1), and s runs in ring direction on each
    // side. Edge 2 at s = 0.25 is therefore (0.75, 1).
    switch (k) {
    case 0: u = s, v = 0; break;
    case 1: u = 1, v = s; break;
    case 2: u = 1 - s, v = 1; break;
    default: u = 0, v = 1 - s; break;
    }
}

// The first face listed for the edge a-b and the ring pair (k, k + 1) that runs along it;
// `reversed` when the face walks it from b to a. False without such a face or pair.
bool FindEdgeOfFace(PolyMesh& m, int a, int b, int& face, int& k, bool& reversed) {
    const unsigned* f = m.EdgeFaces.get(EdgeKey(unsigned(a), unsigned(b)), 0, false);
    if (f == nullptr || *f >= unsigned(m.Faces.NValues)) return false;
    comms::cVec3 pos[4], nrm[4];
    int pv[5];
    if (!FaceCorners(m, int(*f), pos, nrm, pv)) return false;
    // The first vertex is repeated at the end so that pair 3 closes the ring without a modulo.
    pv[4] = pv[0];
    for (int j = 0; j < 4; ++j) {
        if ((pv[j] == a && pv[j + 1] == b) || (pv[j] == b && pv[j + 1] == a)) {
            face = int(*f);
            k = j;
            reversed = pv[j] == b;
            return true;
        }
    }
    return false;
}

} // namespace

// Uses the surface points when all four texels around (s, t) were found, which includes
// displacement, and otherwise the flat blend of the corners. The normal is a plain weighted sum in
// both cases and is not brought to unit length. A bad face or one without a ring gives zero for
// both results.
comms::cVec3 PolyMesh::GetInterpPointPN(int face, float s, float t, comms::cVec3& normal) {
    normal = comms::cVec3::Zero;
    if (face < 0 || face >= Faces.NValues) return comms::cVec3::Zero;
    const FourTexels q = FetchFourTexels(*this, face, s, t, false);
    if (q.All) {
        const comms::cVec3 n[4] = {q.P[0].Point->N, q.P[1].Point->N, q.P[2].Point->N, q.P[3].Point->N};
        normal = q.Blend(n);
        return BlendedPos(q);
    }
    comms::cVec3 pos[4], nrm[4];
    int pv[4];
    if (!FaceCorners(*this, face, pos, nrm, pv)) return comms::cVec3::Zero;
    normal = Bilinear(nrm[0], nrm[1], nrm[2], nrm[3], s, t);
    return Bilinear(pos[0], pos[1], pos[2], pos[3], s, t);
}

comms::cVec3 PolyMesh::GetInterpPointPos(int face, float s, float t) {
    if (face < 0 || face >= Faces.NValues) return comms::cVec3::Zero;
    // Beyond an open edge no texel is taken: the corners' bilinear point stands for the surface.
    const FourTexels q = FetchFourTexels(*this, face, s, t, true);
    if (q.All) return BlendedPos(q);
    comms::cVec3 pos[4], nrm[4];
    int pv[4];
    if (!FaceCorners(*this, face, pos, nrm, pv)) return comms::cVec3::Zero;
    return Bilinear(pos[0], pos[1], pos[2], pos[3], s, t);
}

// Here t runs from a to b whichever way the face walks the edge; a reversed edge is read at 1 - t.
// If no face lists the edge, the result is the straight line between the two vertices with a zero
// normal, and an index out of range counts as the origin.
comms::cVec3 PolyMesh::GetInterpEdgePN(int a, int b, float t, comms::cVec3& normal) {
    int face = -1, k = 0;
    bool reversed = false;
    if (FindEdgeOfFace(*this, a, b, face, k, reversed)) {
        float u, v;
        EdgeParams(k, reversed ? 1 - t : t, u, v);
        return GetInterpPointPN(face, u, v, normal);
    }
    normal = comms::cVec3::Zero;
    const auto at = [&](int i) {
        return i >= 0 && i < Verts.NValues ? comms::cVec3(Verts[i].x, Verts[i].y, Verts[i].z) : comms::cVec3::Zero;
    };
    return at(a) + (at(b) - at(a)) * t;
}

// Finds where the surface departs most from the straight edge by testing eight points along it.
// Without a face on the edge it returns zero and leaves `t` and `normal` unchanged, so they must
// hold usable values before the call.
comms::cVec3 PolyMesh::FindInterpEdgePN(int a, int b, float& t, comms::cVec3& normal) {
    int face = -1, k = 0;
    bool reversed = false;
    if (!FindEdgeOfFace(*this, a, b, face, k, reversed)) return comms::cVec3::Zero;
    comms::cVec3 pos[4], nrm[4];
    int pv[4];
    // The result needs no test: FindEdgeOfFace has just read the same corners with success.
    FaceCorners(*this, face, pos, nrm, pv);
    const comms::cVec3 Ps = pos[k], Pe = pos[(k + 1) % 4];
    comms::cVec3 best = comms::cVec3::Zero, bestN = comms::cVec3::Zero;
    float bestS = 0, bestD = 0;
    for (int j = 0; j < 8; ++j) {
        // Samples sit in the middle of eight equal parts, 1/16, 3/16 up to 15/16, so the end
        // vertices are never tested.
        const float s = 1.0f / 16 + float(j) / 8;
        float u, v;
        EdgeParams(k, s, u, v);
        comms::cVec3 n;
        const comms::cVec3 p = GetInterpPointPN(face, u, v, n);
        const float d = comms::cVec3::DistanceSq(p, Ps + (Pe - Ps) * s);
        // The first sample is always taken, so a perfectly straight edge still yields a point, at
        // s = 1/16. On equal distances the earlier sample stays.
        if (j == 0 || d > bestD) {
            best = p;
            bestN = n;
            bestS = s;
            bestD = d;
        }
    }
    normal = bestN;
    // The search ran in ring direction; the caller's t is measured from a.
    t = reversed ? 1 - bestS : bestS;
    return best;
}

comms::cVec3 PolyMesh::GetAveragePNC(unsigned face, int x, int y, int radius, comms::cVec3* normal, comms::cVec4* color,
                                     float& opacity, bool fromHistory) {
    // The outputs are cleared before the first exit, so a call that finds no texel reports zeros
    // and not old values.
    opacity = 0;
    if (normal != nullptr) *normal = comms::cVec3::Zero;
    if (color != nullptr) *color = comms::cVec4(0, 0, 0, 0);
    if (face >= unsigned(Faces.NValues) || Faces[int(face)].Points == nullptr) return comms::cVec3::Zero;

    // The source record of the texel a fetch reached, or null values.
    const auto source = [&](const PointInfo& p, bool create) -> Source {
        if (p.Point == nullptr || p.X < 0 || p.Y < 0 || p.X >= p.W || p.Y >= p.H) return Source{nullptr, nullptr};
        // History values replace the layer's own record when asked for, and then no layer is
        // looked up or created.
        OneFaceLayer* rec = fromHistory ? nullptr : GetSomeLayer(int(p.Face), CurrLayer, create);
        OneLayerPoint* values = fromHistory ? GetFaceHistory2(p.Face) : rec != nullptr ? rec->Points : nullptr;
        if (values == nullptr) return Source{nullptr, nullptr};
        return Source{&values[p.X + p.Y * p.W], p.Point};
    };
    comms::cVec3 dispSum = comms::cVec3::Zero, nSum = comms::cVec3::Zero;
    comms::cVec4 cSum(0, 0, 0, 0);
    float opSum = 0;
    int count = 0;
    const auto use = [&](const Source& s) {
        nSum += s.Point->N;
        const comms::cVec4 c = DW2V4D(s.Value->Color);
        // Colour is weighted by opacity so that nearly clear texels hardly tint the result. The
        // fourth component is summed unweighted and later divided by the count.
        cSum += comms::cVec4(c.x * s.Value->Opacity, c.y * s.Value->Opacity, c.z * s.Value->Opacity, c.w);
        opSum += s.Value->Opacity;
        ++count;
    };
    // The disc holds offsets with dx² + dy² below r(r + 1). Radius 1 takes the centre and its four
    // side neighbours, radius 2 also (1, 2) but not (2, 2); radius 0 takes nothing and returns
    // zero.
    const int r2 = radius * (radius + 1);
    if (CurrLayer != 0) {
        OneFaceLayer* base = GetSomeLayer(int(face), 0, true);
        const OneFace& f = Faces[int(face)];
        const bool inside = x >= 0 && y >= 0 && x < f.TexW && y < f.TexH;
        // The base position of the centre texel. Neighbours' positions are taken relative to it,
        // so the average on an upper layer is again a displacement and not a place in space.
        const comms::cVec3 B0 = base != nullptr && inside ? base->Points[x + y * f.TexW].Disp : comms::cVec3::Zero;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx * dx + dy * dy >= r2) continue;
                // An offset counts only together with its mirror images, so near an open border
                // the samples stay balanced and the average is not pulled inwards. The loops meet
                // each mirror group repeatedly: a neighbour with a full group is added four times,
                // the centre once. Radius 1 in the open thus gives a count of 17.
                const int mirrors = dx == 0 && dy == 0 ? 1 : 4;
                const int sx[4] = {dx, -dx, dx, -dx}, sy[4] = {dy, dy, -dy, -dy};
                PointInfo p[4];
                Source s[4];
                bool all = true;
                for (int k = 0; k < mirrors && all; ++k) {
                    // Strict, so a step over an open border gives no point and drops the whole
                    // mirror group.
                    p[k] = GetPoint(face, x + sx[k], y + sy[k], nullptr, true);
                    s[k] = source(p[k], true);
                    all = s[k].Value != nullptr;
                }
                if (!all) continue;
                for (int k = 0; k < mirrors; ++k) {
                    OneFaceLayer* l0 = GetSomeLayer(int(p[k].Face), 0, true);
                    const comms::cVec3 L0 = l0 != nullptr ? l0->Points[p[k].X + p[k].Y * p[k].W].Disp : comms::cVec3::Zero;
                    // The first layer stores positions, so L0 - B0 is the neighbour's offset on
                    // the undisplaced surface and the layer's own displacement comes on top.
                    dispSum += L0 - B0 + s[k].Value->Disp;
                    use(s[k]);
                }
            }
        }
        if (count == 0) return comms::cVec3::Zero;
        if (normal != nullptr) *normal = Unit(nSum);
        if (color != nullptr) {
            // With no opacity at all there is nothing to divide by, and the factor 1 keeps the
            // colour finite.
            const float k = opSum > 0 ? 1 / opSum : 1;
            *color = comms::cVec4(cSum.x * k, cSum.y * k, cSum.z * k, cSum.w / float(count));
        }
        opacity = opSum / float(count);
        return dispSum / float(count);
    }
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy >= r2) continue;
            // Not strict: at an open border GetPoint returns a texel of the border face instead,
            // which is counted like the others. No layer record is created for the reading.
            const Source s = source(GetPoint(face, x + dx, y + dy, nullptr, false), false);
            if (s.Value == nullptr) continue;
            dispSum += s.Value->Disp;
            // Opacity is averaged with itself as the weight: texels of 1 and 0.5 give 1.25 / 1.5,
            // about 0.83, where the upper-layer branch gives the plain mean 0.75.
            opacity += s.Value->Opacity * s.Value->Opacity;
            use(s);
        }
    }
    if (count == 0) return comms::cVec3::Zero;
    if (normal != nullptr) *normal = Unit(nSum);
    float rgb = 1;
    if (opSum > 0) {
        rgb = 1 / opSum;
        opacity /= opSum;
    }
    if (color != nullptr) *color = comms::cVec4(cSum.x * rgb, cSum.y * rgb, cSum.z * rgb, cSum.w / float(count));
    return dispSum / float(count);
}
