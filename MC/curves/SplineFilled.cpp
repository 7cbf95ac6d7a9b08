// Two other sweeps of a curve: a closed curve filled as a cushion that bulges along its plane
// normal, and copies of a profile mesh bent along the curve.
#include "MC/curves/SplineBoxHooks.h"
#include "MC/curves/SplineEvaluation.h"
#include "MC/curves/SplineSweep.h"
#include "framework/classes/cSurface.h"
#include "framework/meshes/cMeshConatainer.h"

#include <cmath>

namespace {

// Every free vertex moves to the mean of itself and all corners of the polygons around it; the
// rim (weight 0) stays.
void RelaxCushion(comms::cMeshConatainer& mesh, int rimBegin, int rimEnd, int passes) {
    // `Raw` is a flat list: a head entry holding the corner count k, then k entries whose first
    // number is a position index. Each pass adds the corner sums straight into `Positions`, counts
    // the terms in `weight` and divides at the end.
    const int n = mesh.Positions.Count();
    std::vector<float> weight(static_cast<size_t>(n), 1);
    for (int v = rimBegin; v < rimEnd && v < n; ++v) weight[static_cast<size_t>(v)] = 0;
    std::vector<comms::cVec3> snapshot(static_cast<size_t>(n));
    for (int pass = 0; pass < passes; ++pass) {
        // The sums must read the positions from before the pass, because `Positions` itself serves
        // as the accumulator.
        for (int v = 0; v < n; ++v) snapshot[static_cast<size_t>(v)] = mesh.Positions[v];
        for (int i = 0; i < mesh.Raw.Count();) {
            const int k = mesh.Raw[i][0];
            comms::cVec3 sum = comms::cVec3::Zero;
            for (int j = 1; j <= k; ++j) sum += snapshot[static_cast<size_t>(mesh.Raw[i + j][0])];
            for (int j = 1; j <= k; ++j) {
                const int v = mesh.Raw[i + j][0];
                if (weight[static_cast<size_t>(v)] <= 0) continue;
                mesh.Positions[v] += sum;
                // The weight starts at 1 for the vertex's own position. A vertex shared by four
                // quads ends at 1 + 4 * 4 = 17 terms.
                weight[static_cast<size_t>(v)] += float(k);
            }
            i += k + 1;
        }
        for (int v = 0; v < n; ++v) {
            float& w = weight[static_cast<size_t>(v)];
            if (w <= 0) continue;
            mesh.Positions[v] = mesh.Positions[v] / w;
            // The next pass again starts with the vertex's own position as one term.
            w = 1;
        }
    }
}

comms::cVec3 KeyAt(const comms::cSplineTCB<comms::cVec3>& s, float t) { return s.GetCurrentValue(t, false, 0); }

}  // namespace

// Builds concentric rings from the outline to the centre, each sample giving a top and a bottom
// vertex, then joins, relaxes and subdivides them. `c.Tube` must exist and hold no positions yet,
// since the indices count from 0, and the curve needs at least one record.
void BuildCushion(SplineCurve& c, SplineBox& box, const CurveKnotLoop&) {
    comms::cMeshConatainer& mesh = *c.Tube;
    const int n = static_cast<int>(c.Refs.size());
    comms::cVec3 centre = comms::cVec3::Zero;
    float h = 0;
    for (const SplinePointAtrib& r : c.Refs) {
        centre += box.SharedPoints[r.Index].Pos;
        h += r.Scale.y * box.SharedPoints[r.Index].Size.y;
    }
    centre = centre / float(n);
    h /= float(n);
    comms::cVec3 normal = comms::cVec3::Zero;
    // Summing the cross products of neighbouring spokes gives a mean normal even for an outline
    // that is not flat. Its side follows the order of the points.
    for (int i = 0; i < n; ++i)
        normal += comms::cVec3::Cross(box.SharedPoints[c.Refs[static_cast<size_t>(i)].Index].Pos - centre,
                                      box.SharedPoints[c.Refs[static_cast<size_t>((i + 1) % n)].Index].Pos - centre);
    normal.Normalize();
    const int K = 2 * n;
    // Positions 0 and 1 are the top and bottom centres; the rings start at 2. From there on an
    // even index is a top vertex and the odd one after it its bottom twin.
    mesh.Positions.Add(centre + normal * h);
    mesh.Positions.Add(centre - normal * h);
    std::vector<int> size(static_cast<size_t>(K)), base(static_cast<size_t>(K) + 1);
    base[0] = 2;
    for (int r = 0; r < K; ++r) {
        // The sample count falls evenly from 16 * n on the outer ring to 5 on the innermost. For n
        // = 4 there are 8 rings, the first with 64 samples and the second with (64 * 7 - 59) / 7 =
        // 55.
        const int m = (16 * n * (K - 1) - r * (16 * n - 5)) / (K - 1);
        size[static_cast<size_t>(r)] = m;
        base[static_cast<size_t>(r) + 1] = base[static_cast<size_t>(r)] + 2 * m;
        // `a` is 0 on the outline and stays below 1, so no ring collapses into the centre. Both
        // the position and the half thickness are blended with it, from the curve's own radius to
        // the mean height `h`.
        const float a = float(r) / float(K);
        for (int j = 0; j < m; ++j) {
            const float s = float(j) / float(m);
            const comms::cVec3 q = centre * a + GetSplValue(c.Bezier, s) * (1 - a);
            const float t = (1 - a) * KeyAt(c.RadiusSpline, s).y + a * h;
            mesh.Positions.Add(q + normal * t);
            mesh.Positions.Add(q - normal * t);
        }
    }
    for (int r = 0; r < K; ++r) {
        const int m = size[static_cast<size_t>(r)], b0 = base[static_cast<size_t>(r)];
        const int mNext = r + 1 < K ? size[static_cast<size_t>(r) + 1] : 0;
        for (int j = 0; j < m; ++j) {
            const int a = b0 + 2 * j, b = b0 + 2 * ((j + 1) % m);
            int cc = 0, dd = 0;
            if (r + 1 < K) {
                // Sample j is mapped in proportion onto the smaller next ring. From 64 to 55
                // samples, j = 7 and j = 8 both land on 7 * 54 / 63 = 6 and 8 * 54 / 63 = 6, so
                // that step gets a triangle in place of a quad. On the last ring `cc` and `dd`
                // stay 0, the top centre, and their twins become 1.
                cc = b0 + 2 * (m + j * (mNext - 1) / (m - 1));
                dd = b0 + 2 * (m + ((j + 1) % m) * (mNext - 1) / (m - 1));
            }
            // Only the outer ring needs this wall, which closes the gap between its top and bottom
            // vertices.
            if (r == 0) AddCurvePolygon(mesh, {b, a, a + 1, b + 1});
            if (cc == dd)
                AddCurvePolygon(mesh, {a, b, cc});
            else
                AddCurvePolygon(mesh, {a, b, dd, cc});
            // The bottom twin, wound the other way.
            if (cc == dd)
                AddCurvePolygon(mesh, {b + 1, a + 1, dd + 1});
            else
                AddCurvePolygon(mesh, {b + 1, a + 1, cc + 1, dd + 1});
        }
    }
    // The outer ring's 16 * n samples take 32 * n positions from index 2 on; they are held so that
    // the cushion's edge stays on the curve while the rest is smoothed.
    RelaxCushion(mesh, 2, 2 + 32 * n, 30);
    if (mesh.Objects.Count() == 0) mesh.Objects.Add(comms::cMeshConatainer::Object());
    if (mesh.Materials.Count() == 0) mesh.Materials.Add(comms::cSurface());
    if (box.CoarseSweep || SplineBoxHooks::SubdivideMesh == nullptr) return;
    for (int step = 0; step < 2; ++step) {
        // `release` hands the mesh to the hook, so `mesh` must not be used from here on. A null
        // result leaves the curve without a tube.
        comms::cMeshConatainer* finer = SplineBoxHooks::SubdivideMesh(c.Tube.release(), 1, true);
        c.Tube.reset(finer);
        if (finer == nullptr) return;
    }
}

// The profile's y runs along the curve and its x and z span the cross-section. `c.ProfileMesh` and
// `c.Tube` must both be set.
void BuildMeshAlongCurve(SplineCurve& c, SplineBox& box, const CurveKnotLoop& loop) {
    const comms::cMeshConatainer& M = *c.ProfileMesh;
    comms::cMeshConatainer& out = *c.Tube;
    // A profile read from a file that names positions it lacks lays nothing along the curve.
    if (!M.CornerPositionsKnown()) return;
    const int nv = M.Positions.Count();
    float RM = 0;
    // RM is the profile's largest distance from its y axis; dividing by it below fits the profile
    // to the curve's radius. A profile lying wholly on the axis would give 0, hence the 1.
    for (int v = 0; v < nv; ++v) RM = std::max(RM, std::sqrt(M.Positions[v].x * M.Positions[v].x + M.Positions[v].z * M.Positions[v].z));
    if (RM == 0) RM = 1;
    const float D = 2 * loop.S;
    int C = 1;
    // A single segment stretches one copy over the whole curve. Otherwise the count is rounded,
    // with at least one copy: D * RM = 3.6 gives 4 copies, 0.2 gives 1.
    if (box.SingleSegment)
        RM = 1 / D;
    else
        C = std::max(1, static_cast<int>(std::floor(D * RM + 0.5f)));
    out.Positions.Resize(C * nv);
    out.Raw.Resize(C * M.Raw.Count());
    for (int i = 0; i < C; ++i) {
        for (int v = 0; v < nv; ++v) {
            const comms::cVec3& p = M.Positions[v];
            const float y = box.FlipSpline ? 1 - p.y : p.y;
            // Copy i fills the part from i / C to (i + 1) / C: with C = 4, y = 0.5 in copy 2 lands
            // at 0.625.
            float s = y / float(C) + float(i) / float(C);
            // A vertex reaching past the profile's 0..1 range goes round the seam of a closed
            // curve, 1.05 becoming 0.05; on an open curve the clamp below stops it at the end.
            if (c.Closed) {
                if (s < 0) s += 1;
                if (s > 1) s -= 1;
            }
            s = std::min(1.0f, std::max(0.0f, s));
            const comms::cVec3 P = GetSplValue(c.Bezier, s);
            const comms::cVec3 dir = GetSplDerivative(c.Bezier, s).ToNormal();
            const comms::cVec3 R = KeyAt(c.RadiusSpline, s);
            const float kz = R.z / RM, ky = R.y / RM;
            const float f = c.GetProfile(s, (ky + kz) / 2, loop.L);
            comms::cVec3 up = KeyAt(c.UpSpline, s);
            // The part of the up key along the path is removed so that the cross-section stands
            // square to the curve.
            up = (up - dir * comms::cVec3::Dot(dir, up)).ToNormal();
            const comms::cVec3 side = comms::cVec3::Cross(up, dir).ToNormal();
            const comms::cVec3 across = up * (kz * p.x), along = side * (ky * p.z);
            // Flipping reverses y, which alone would mirror the mesh; negating `across` as well
            // turns it into a rotation, so the polygons keep their facing.
            out.Positions.Add(P + (box.FlipSpline ? along - across : across + along) * f);
        }
        // Polygons are copied head first, their corners shifted to copy i's own vertices: with 100
        // vertices, corner 7 of copy 2 becomes 207. The second bound keeps a truncated last
        // polygon from being read past the list.
        for (int r = 0; r < M.Raw.Count();) {
            const comms::cVec<int, 3>& head = M.Raw[r];
            out.Raw.Add(head);
            for (int j = 1; j <= head[0] && r + j < M.Raw.Count(); ++j)
                out.Raw.Add(comms::cVec<int, 3>(i * nv + M.Raw[r + j][0], -1, -1));
            r += head[0] + 1;
        }
    }
}
