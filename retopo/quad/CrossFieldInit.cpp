// The initial cross field: principal curvature directions, overridden by drawn strokes, the
// symmetry plane and feature edges, then the face frames and the transport angles across edges.
#include "paint/brush/GeneralPen.h"
#include "retopo/quad/CrossField.h"
#include "retopo/tools/RetopoTool.h"

#include <cmath>
#include <vector>

namespace {

// x^T t y.
float Form(const comms::cMat3& t, const comms::cVec3& x, const comms::cVec3& y) {
    // The tensor is not assumed symmetric, so Form(t, u, v) and Form(t, v, u) can differ and the
    // caller computes both.
    float s = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) s += x[r] * t(r, c) * y[c];
    return s;
}

struct Vec2 {
    float x, y;
    float LengthSq() const { return x * x + y * y; }
    void Normalize() {
        const float l = std::sqrt(LengthSq());
        // A zero vector stays zero instead of becoming NaN; `CalcInitField` relies on this to
        // detect a missing eigenvector by its length.
        if (l > 0) {
            x /= l;
            y /= l;
        }
    }
};

void Corners(CrossField& cf, int f, comms::cVec3* p, int* idx) {
    heEdge* e = cf.mesh.faces[f].edge;
    // Corner k is the start of edge k, so p[k] to p[(k + 1) % 3] runs along edge k. The face must
    // be a triangle.
    for (int k = 0; k < 3; ++k, e = e->next) {
        p[k] = e->vertex->pos;
        idx[k] = static_cast<int>(e->vertex->index);
    }
}

// Face whose direction is fixed along its edge from corner i to corner j.
void FixAlong(CrossField& cf, CrossFieldFace& r, const comms::cVec3& d, int vi, int vj) {
    r.fieldDir = d;
    // kMax 1 and kMin 0 give an anisotropy of 1, so `Expand` takes the face as a trusted seed. The
    // two fixed vertices later let `SpreadPoles` recognise it as constrained.
    r.kMax = 1;
    r.kMin = 0;
    cf.fixedVerts.set(vi, true);
    cf.fixedVerts.set(vj, true);
}

// The last corner accepted by `ok`, then the last other one; false unless both exist.
template <class Ok>
bool TwoCorners(Ok ok, int& i, int& j) {
    // With all three corners accepted the result is i = 2, j = 1; with corners 0 and 2 it is i =
    // 2, j = 0.
    i = j = -1;
    for (int k = 0; k < 3; ++k)
        if (ok(k)) i = k;
    for (int k = 0; k < 3; ++k)
        if (k != i && ok(k)) j = k;
    return i >= 0 && j >= 0;
}

}  // namespace

void CrossField::CalcInitField() {
    const int nf = FaceCount();
    for (int f = 0; f < nf; ++f) {
        CrossFieldFace& r = faces[f];
        const comms::cVec3 N = r.normal;
        comms::cVec3 u = comms::cVec3::Cross(N, comms::cVec3(1, 0, 0));
        const double ux = u.x, uy = u.y, uz = u.z;
        // A normal close to the X axis makes the first cross product too short to normalise
        // reliably, so the Y axis takes over.
        if (ux * ux + uy * uy + uz * uz < 0.1) u = comms::cVec3::Cross(N, comms::cVec3(0, 1, 0));
        u.Normalize();
        comms::cVec3 v = comms::cVec3::Cross(N, u);
        v.Normalize();
        const float a = Form(r.tensor, u, u), b = Form(r.tensor, u, v);
        const float c = Form(r.tensor, v, u), d = Form(r.tensor, v, v);
        // The eigenvalues of the 2x2 matrix (a b; c d) are (a + d) / 2 plus or minus this root.
        // For a = 3, d = 1, b = c = 0 the root is 1, giving lp = 3 and lm = 1.
        const double root = std::sqrt((static_cast<double>(d) - a) * (static_cast<double>(d) - a) * 0.25 +
                                      static_cast<double>(b) * c);
        const float lp = static_cast<float>((a + d) * 0.5 + root);
        const float lm = static_cast<float>((a + d) * 0.5 - root);
        // For an eigenvalue l the vector (l - d, c) solves the second row of the matrix. It
        // vanishes when c is 0 and l equals d: in the example above e1 is zero while e2 is (2, 0).
        Vec2 e1{lm - d, c}, e2{lp - d, c};
        e1.Normalize();
        e2.Normalize();
        // A vanished eigenvector is rebuilt as the perpendicular of the other. If both vanish the
        // tensor is isotropic in this plane, the directions stay zero and the equal curvatures
        // keep the face from being a seed.
        if (e2.LengthSq() < 0.1f) e2 = Vec2{-e1.y, e1.x};
        if (e1.LengthSq() < 0.1f) e1 = Vec2{-e2.y, e2.x};
        r.kMax = lp;
        r.kMin = lm;
        r.curvDir = u * e1.x + v * e1.y;
        r.fieldDir = u * e2.x + v * e2.y;
    }
    // The order matters: strokes clear the curvatures of all faces, so they must come before the
    // constraints. Feature edges come last and win over the symmetry plane on a shared face, and
    // the frames need the final fieldDir.
    if (useStrokes) ApplyStrokes();
    if (symmAxis >= 0) ApplySymmetryPlane();
    if (featureEdges.NValues > 0) ApplyFeatureEdges();
    CalcFaceFrames();
}

void CrossField::ApplyStrokes() {
    const int nf = FaceCount();
    // With strokes in use, measured curvature no longer makes a face trusted. The zero in kMax
    // also marks a face that no stroke has reached yet.
    for (int f = 0; f < nf; ++f) faces[f].kMin = faces[f].kMax = 0;

    struct Entry {
        int cx, cy, cz;
        comms::cVec3 c;
        int face;
    };
    // The added 1 keeps the modulus in `keyOf` above zero even for a mesh without faces.
    const unsigned buckets = static_cast<unsigned>(nf / 2 + 1);
    std::vector<std::vector<Entry>> hash(buckets);
    // Cells are 4 units wide while the reach is 2, so the 27 cells around a point hold every
    // candidate. The floor keeps cells equal in width across zero: -0.5 goes to cell -1, not 0.
    auto cellOf = [](float x) { return static_cast<int>(std::floor(x / 4)); };
    auto keyOf = [buckets](int cx, int cy, int cz) {
        // Negative cell numbers wrap as unsigned values, which is well defined, and the same cell
        // still gets the same key.
        return (static_cast<unsigned>(cz) * (1u << 20) + static_cast<unsigned>(cy) * 256u + static_cast<unsigned>(cx)) %
               buckets;
    };
    for (int f = 0; f < nf; ++f) {
        comms::cVec3 p[3];
        int idx[3];
        Corners(*this, f, p, idx);
        const comms::cVec3 c = (p[0] + p[1] + p[2]) / 3.0f;
        Entry e{cellOf(c.x), cellOf(c.y), cellOf(c.z), c, f};
        hash[keyOf(e.cx, e.cy, e.cz)].push_back(e);
    }

    auto reach = [&](const comms::cVec3& at, const comms::cVec3& dir) {
        const int x0 = cellOf(at.x), y0 = cellOf(at.y), z0 = cellOf(at.z);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int cx = x0 + dx, cy = y0 + dy, cz = z0 + dz;
                    for (const Entry& e : hash[keyOf(cx, cy, cz)]) {
                        // Different cells can share a bucket, so the stored cell is compared
                        // before the entry is used.
                        if (e.cx != cx || e.cy != cy || e.cz != cz) continue;
                        CrossFieldFace& r = faces[e.face];
                        // The first stroke segment to come within 2 units of the centroid wins;
                        // later ones find kMax already 1. The direction need not lie in the face,
                        // since `CalcFaceFrames` measures only its in-plane part.
                        if (comms::cVec3::DistanceSq(e.c, at) < 4.0f && r.kMax == 0) {
                            r.kMax = 1;
                            r.fieldDir = dir;
                        }
                    }
                }
    };

    const int mask = GeneralPen::SymmetryMask & 7;
    DrawnLines& lines = m_RetopoTool.Strokes;
    for (int s = 0; s < lines.Strokes.NValues; ++s) {
        OneDrawnStroke* stroke = lines.Strokes[s];
        for (int j = 1; j < stroke->Points.NValues; ++j) {
            comms::cVec3 P = stroke->Points[j - 1].Pos, Q = stroke->Points[j].Pos;
            // The points go to mesh space first, because the centroids, the reach and the mirror
            // planes through the origin are all in that space.
            P.TransformCoordinate(worldToMesh);
            Q.TransformCoordinate(worldToMesh);
            comms::cVec3 dir = Q - P;
            dir.Normalize();
            reach(P, dir);
            // Every mirror copy of the mask: each mirrors the point and the direction across
            // the planes of its own axes.
            for (int code = 1; code < 8; ++code) {
                // Only codes made wholly of mask bits pass: mask 5 (X and Z) lets through 1, 4 and
                // 5, which are the two single mirrors and the double one.
                if ((code & mask) != code) continue;
                comms::cVec3 mp = P, md = dir;
                for (int axis = 0; axis < 3; ++axis)
                    if (code & (1 << axis)) {
                        mp[axis] = -mp[axis];
                        md[axis] = -md[axis];
                    }
                reach(mp, md);
            }
        }
    }
}

void CrossField::ApplySymmetryPlane() {
    for (int f = 0; f < FaceCount(); ++f) {
        comms::cVec3 p[3];
        int idx[3];
        Corners(*this, f, p, idx);
        int i, j;
        // Both corners must lie within 1e-4 of the plane through the mesh origin; a face touching
        // it at one corner keeps its direction.
        if (!TwoCorners([&](int k) { return std::fabs(static_cast<double>(p[k][symmAxis])) < 1e-4; }, i, j)) continue;
        comms::cVec3 d = p[j] - p[i];
        // Coincident corners have no direction, so the face is left as it was.
        if (!(d.Normalize() > 0)) continue;
        // The small remainder across the plane is removed so that the direction lies exactly in
        // it, then the length is restored.
        d[symmAxis] = 0;
        d.Normalize();
        FixAlong(*this, faces[f], d, idx[i], idx[j]);
    }
}

void CrossField::ApplyFeatureEdges() {
    // Marking the end vertices makes the face test a bit lookup per corner instead of a search
    // through the edge list.
    UnlimitedBitset marked;
    for (int k = 0; k < featureEdges.NValues; ++k) {
        marked.set(featureEdges[k].first, true);
        marked.set(featureEdges[k].second, true);
    }
    for (int f = 0; f < FaceCount(); ++f) {
        comms::cVec3 p[3];
        int idx[3];
        Corners(*this, f, p, idx);
        int i, j;
        if (!TwoCorners([&](int k) { return marked.get(idx[k]); }, i, j)) continue;
        comms::cVec3 d = p[j] - p[i];
        if (!(d.Normalize() > 0)) continue;
        FixAlong(*this, faces[f], d, idx[i], idx[j]);
    }
}

void FaceFrame(CrossField& cf, int f, comms::cVec3& x, comms::cVec3& y) {
    comms::cVec3 p[3];
    int idx[3];
    Corners(cf, f, p, idx);
    // x runs along edge 0 and y lies in the face on the side of corner 2. Angles stored per face
    // are measured in this frame, so other code that writes `angle` must use it too.
    x = (p[1] - p[0]).ToNormal();
    const comms::cVec3 n = comms::cVec3::Cross(p[2] - p[0], p[1] - p[0]).ToNormal();
    y = comms::cVec3::Cross(x, n).ToNormal();
}

void CrossField::CalcFaceFrames() {
    const int nf = FaceCount();
    auto angleIn = [](const comms::cVec3& w, const comms::cVec3& x, const comms::cVec3& y) {
        return std::atan2(comms::cVec3::Dot(w, y), comms::cVec3::Dot(w, x));
    };
    for (int f = 0; f < nf; ++f) {
        comms::cVec3 p[3];
        int idx[3];
        Corners(*this, f, p, idx);
        CrossFieldFace& r = faces[f];
        comms::cVec3 x, y;
        FaceFrame(*this, f, x, y);
        r.angle = angleIn(r.fieldDir, x, y);
        // Edge 0 is the x axis itself. For corners (0,0), (1,0), (0,1) the other two edges get 3/4
        // pi and -1/2 pi.
        r.edgeAngle[0] = 0;
        r.edgeAngle[1] = angleIn(p[2] - p[1], x, y);
        r.edgeAngle[2] = angleIn(p[0] - p[2], x, y);
    }
    // This needs a second loop because an edge's transport reads the edge angles of the neighbour,
    // which may have a higher index.
    for (int f = 0; f < nf; ++f)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = FaceEdge(f, k);
            if (e->twin == nullptr) continue;
            const int g = e->twin->face->index;
            int kk = 0;
            for (int i = 0; i < 3; ++i)
                if (FaceEdge(g, i) == e->twin) kk = i;
            // An angle in g plus this transport is the same direction in f. The twin runs the
            // opposite way, hence the added pi: with parallel frames, a shared edge at 0 in f is
            // at pi in g, and the transport is 0 - pi + pi = 0.
            faces[f].transport[k] = faces[f].edgeAngle[k] - faces[g].edgeAngle[kk] + 3.1415927f;
        }
}
