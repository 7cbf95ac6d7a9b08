// Smoothing and all-quad subdivision of an output polygon mesh, every moved or new point put
// back on the surface by the projection of the work mesh.
#include "retopo/quad/MCExtender.h"

#include "framework/meshes/cMeshConatainer.h"

#include <vector>

// Evens out a polygon mesh or splits it into quads, and places the points it moves or adds by
// searching from a per-vertex hint. Both methods read faces as a count entry followed by that many
// corner entries, and stop at a count that runs past the end. Smoothing first gathers
// length-weighted neighbours for all vertices and only then moves them; subdivision appends points
// and hints together, so the two lists have to be equally long beforehand for the numbers to
// match.
void MCExtender::SmoothMesh(comms::cMeshConatainer* m, DynArray<int, 15>& hints, float t, bool project) {
    m->CalcNormals();
    if (!project) return;
    const int n = m->Positions.Count();
    std::vector<comms::cVec3> sum(size_t(n), comms::cVec3(0, 0, 0));
    std::vector<float> weight(size_t(n), 0.0f);
    const int count = m->Raw.Count();
    for (int i = 0; i < count;) {
        const int c = m->Raw[i][0];
        if (c < 0 || i + c >= count) break;
        // Starting from the last corner makes the closing edge part of the loop.
        int u = m->Raw[i + c][0];
        for (int k = 1; k <= c; ++k) {
            const int v = m->Raw[i + k][0];
            if (u >= 0 && v >= 0 && u < n && v < n) {
                // Longer edges pull harder: neighbours at distances 1 and 3 count as one quarter
                // and three quarters. An edge shared by two faces is added once for each.
                const float L = comms::cVec3::Distance(m->Positions[v], m->Positions[u]);
                sum[size_t(v)] += m->Positions[u] * L;
                weight[size_t(v)] += L;
                sum[size_t(u)] += m->Positions[v] * L;
                weight[size_t(u)] += L;
            }
            u = v;
        }
        i += c + 1;
    }
    for (int i = 0; i < n && i < hints.NValues; ++i) {
        // A vertex without edges, or with only zero-length ones, has no mean to move to and keeps
        // its place.
        if (!(weight[size_t(i)] > 0)) continue;
        const comms::cVec3 target = m->Positions[i] * (1 - t) + sum[size_t(i)] * (t / weight[size_t(i)]);
        const comms::cVec3 normal = i < m->Normals.Count() ? m->Normals[i] : comms::cVec3(0, 0, 0);
        FindBestLocationForVertex(hints[i], target, normal, m->Positions[i]);
    }
}

namespace {

/// The projection of p tried from a copy of each hint in turn; the best (first on a tie).
struct Projected {
    comms::cVec3 pos;
    int hint = 0;
    float score = 0;
    bool any = false;
};

// A lower score is better. The search gets a copy of the hint, so each try starts from the value
// given and the caller's hint stays unchanged.
void TryFrom(MCExtender& ex, int hint, const comms::cVec3& p, const comms::cVec3& n, Projected& best) {
    int h = hint;
    comms::cVec3 out;
    const float score = ex.FindBestLocationForVertex(h, p, n, out);
    if (!best.any || score < best.score) {
        best.pos = out;
        best.hint = h;
        best.score = score;
        best.any = true;
    }
}

} // namespace

// Splits each face with n corners into n quads around a new centre point, so a triangle gives
// three. The original vertices keep their positions, and faces with fewer than three corners do
// not reach the output.
void MCExtender::SubdivMesh(comms::cMeshConatainer* m, DynArray<int, 15>& hints) {
    m->CalcNormals();
    uni_hash<int, DWORDS2, 3517, 512> mids;
    comms::cList<comms::cVec<int, 3>> out;
    auto hintOf = [&](int v) { return v < hints.NValues ? hints[v] : 0; };
    auto normalOf = [&](int v) { return v < m->Normals.Count() ? m->Normals[v] : comms::cVec3(0, 0, 0); };
    auto append = [&](const Projected& p) {
        m->Positions.Add(p.pos);
        hints.Add(p.hint);
        return m->Positions.Count() - 1;
    };
    DynArray<int, 15> corners, mid;
    const int count = m->Raw.Count();
    for (int i = 0; i < count;) {
        const int n = m->Raw[i][0];
        if (n < 0 || i + n >= count) break;
        corners.NValues = 0;
        for (int k = 1; k <= n; ++k) corners.Add(m->Raw[i + k][0]);
        i += n + 1;
        if (n < 3) continue;
        mid.NValues = 0;
        for (int k = 0; k < n; ++k) {
            const int a = corners[(k + n - 1) % n], b = corners[k];
            // Ordering the two ends gives both faces at an edge the same key, so they share one
            // midpoint and no crack opens.
            DWORDS2 key{unsigned(std::min(a, b)), unsigned(std::max(a, b))};
            if (const int* known = mids.get(key, 0, false)) {
                mid.Add(*known);
                continue;
            }
            const comms::cVec3 M = (m->Positions[a] + m->Positions[b]) * 0.5f;
            comms::cVec3 N = normalOf(a) + normalOf(b);
            // Opposite normals can cancel to zero length, which cannot be normalised.
            if (N.Length() > 0) N.Normalize();
            Projected best;
            TryFrom(*this, hintOf(b), M, N, best);
            TryFrom(*this, hintOf(a), M, N, best);
            const int v = append(best);
            mids.add(key, v);
            mid.Add(v);
        }
        comms::cVec3 C(0, 0, 0), NC(0, 0, 0);
        for (int k = 0; k < n; ++k) {
            C += m->Positions[corners[k]];
            NC += normalOf(corners[k]);
        }
        C /= float(n);
        if (NC.Length() > 0) NC.Normalize();
        Projected best;
        // Each corner's hint gets a try, since the corners of a large face may lead to different
        // parts of the surface.
        for (int k = 0; k < n; ++k) TryFrom(*this, hintOf(corners[k]), C, NC, best);
        const int z = append(best);
        for (int k = 0; k < n; ++k) {
            out.Add(comms::cVec<int, 3>{4, 0, 0});
            // mid[k] lies before corner k and mid[k + 1] after it, so this order keeps the winding
            // of the original face.
            out.Add(comms::cVec<int, 3>{mid[k], -1, -1});
            out.Add(comms::cVec<int, 3>{corners[k], -1, -1});
            out.Add(comms::cVec<int, 3>{mid[(k + 1) % n], -1, -1});
            out.Add(comms::cVec<int, 3>{z, -1, -1});
        }
    }
    // The face list is replaced only now, because the loop above was still reading the old one.
    m->Raw.Copy(out);
    m->CalcNormals();
}
