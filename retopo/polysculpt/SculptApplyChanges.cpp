// The closing pass of the sculpt pool: the vertex moves since the texels last matched the mesh
// become displacement of the current layer, face by face in parallel, and the mesh's derived data
// (normals, tangent frames, per-texel stores) is brought up to date.
#include "retopo/polysculpt/SculptPool.h"

#include "framework/core/BezierPatch.h"
#include "framework/platform/cLog.h"
#include "paint/texels/ModelPointsScope.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "tools/io/TangentSpace.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace {

// Turns vertex moves into texel displacement by comparing two smoothed versions of the mesh, one
// from the base positions and one from the current ones. ApplyChanges builds positions and corner
// normals for both, publishes the pool through Curr_SCP, and lets workers run ApplyOneFace, which
// adds the difference of two patches to the layer. The shared arrays must be filled before the
// workers start and cleared after they end. A closing run keeps the smoothed shift in the vertices
// and records undo and dirty faces; another run puts vertices and normals back and takes them as
// the new base.
bool HasGrid(const OneFace& f) { return f.Points != nullptr && f.TexW > 0 && f.TexH > 0; }

bool Finite(const comms::cVec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Puts every vertex whose position is not a number back where the texels match it, rather than
// at the origin; returns how many.
int KeepNonFinite(PolyMesh& m, const DynArray<comms::cVec3, 15>& base) {
    int kept = 0;
    for (int v = 0; v < m.Verts.NValues; ++v) {
        if (Finite(VertexPosition(m, v))) continue;
        // The origin is the last resort, used when the base has no finite position for the vertex
        // either.
        SetVertexPosition(m, v, v < base.NValues && Finite(base[v]) ? base[v] : comms::cVec3::Zero);
        ++kept;
    }
    return kept;
}

// The Catmull-Clark vertex rule restricted to the faces with a texel grid, into `out`.
void SmoothedOnGridFaces(const DynArray<comms::cVec3, 15>& faceSum, const std::vector<int>& faces,
                         const DynArray<comms::cVec3, 15>& pos, int v, int n, const comms::cVec3& q,
                         comms::cVec3& out) {
    if (n == 0) {
        out = comms::cVec3::Zero;
        return;
    }
    // A vertex on no grid face gets a zero face term in both the base and the current run, so only
    // the difference of the two results has a meaning there.
    const comms::cVec3 f = faces[size_t(v)] > 0 ? faceSum[v] / float(faces[size_t(v)]) : comms::cVec3::Zero;
    // With F the mean face centre, Q the mean neighbour and P the vertex, n = 4 gives (F + Q + 2P)
    // / 4. The usual form with edge midpoints reduces to this, since twice their mean is P + Q.
    out = (f + q / float(n) + float(n - 2) * pos[v]) / float(n);
}

} // namespace

// Entry point for the parallel loop, which has no pool of its own to call; it does nothing while
// Curr_SCP is null.
void ApplyModToFaces(int face) {
    if (Curr_SCP != nullptr) Curr_SCP->ApplyOneFace(face);
}

// BasePos and VertMarks must have one entry per vertex; otherwise the displacement is skipped and
// only the normals are recalculated. VertMarks says which corners moved, and BasePos is what the
// texels currently match.
void SculptPool::ApplyChanges(bool closing) {
    PolyMesh& m = PMS;
    mp_Exit = closing;
    BaseCCPos.NValues = CurCCPos.NValues = CurPosCopy.NValues = 0;
    CurCornerN.NValues = BaseCornerN.NValues = 0;
    ChangedFaces.NValues = 0;
    UndoFaces.reset();
    const int nv = m.Verts.NValues;
    // A pool entered on another mesh cannot describe this one.
    const bool fits = BasePos.NValues == nv && VertMarks.NValues == nv;
    // A vertex that is not a number keeps the position the texels match, so that neither it
    // nor the displacement around it is lost.
    int kept = fits ? KeepNonFinite(m, BasePos) : 0;
    DynArray<comms::cVec3, 15> savedNormals, savedPos;
    if (closing) {
        MarkAllCellsChanged(m);
    } else {
        m.Normals.CopyArrayTo(savedNormals);
        // Taken after the non-finite vertices were put back, so the restore at the end cannot
        // bring them in again.
        for (int v = 0; v < nv; ++v) savedPos.Add(VertexPosition(m, v));
    }
    bool anyGrid = false;
    for (int f = 0; f < m.Faces.NValues && !anyGrid; ++f) anyGrid = HasGrid(m.Faces[f]);
    if (anyGrid && fits) {
        const int layer = m.CurrLayer;
        for (int v = 0; v < nv; ++v) m.Verts[v].W = 0;
        m.CalcNormals();
        for (int v = 0; v < nv; ++v) CurPosCopy.Add(VertexPosition(m, v));
        // The slot count is read after CalcNormals so that both corner arrays match the normals
        // the corner chains refer to.
        const int slots = m.Normals.NValues;
        BaseCornerN.Add(comms::cVec3::Zero, slots);
        CurCornerN.Add(comms::cVec3::Zero, slots);
        CalcNormals(BasePos, BaseCornerN);
        BaseCCPos.Add(comms::cVec3::Zero, nv);
        CurCCPos.Add(comms::cVec3::Zero, nv);
        std::vector<int> faces(size_t(nv), 0);
        std::vector<ChainCorner> chain;
        for (int f = 0; f < m.Faces.NValues; ++f) {
            if (!HasGrid(m.Faces[f])) continue;
            ReadChain(m, f, chain);
            // The chain repeats its first corner at the end; without this a quad's five entries
            // would weigh that corner twice in the face centre.
            if (chain.size() > 1) chain.pop_back();
            comms::cVec3 c0 = comms::cVec3::Zero, c1 = comms::cVec3::Zero;
            int n = 0;
            for (const ChainCorner& c : chain)
                if (c.Vertex >= 0 && c.Vertex < nv) {
                    c0 += BasePos[c.Vertex];
                    c1 += CurPosCopy[c.Vertex];
                    ++n;
                }
            if (n == 0) continue;
            c0 /= float(n);
            c1 /= float(n);
            for (const ChainCorner& c : chain)
                if (c.Vertex >= 0 && c.Vertex < nv) {
                    // Until the smoothing loop below, these two arrays hold sums of face centres,
                    // not positions.
                    BaseCCPos[c.Vertex] += c0;
                    CurCCPos[c.Vertex] += c1;
                    ++faces[size_t(c.Vertex)];
                }
        }
        for (int k = 0; k < nv; ++k) {
            int n = 0;
            comms::cVec3 qb = comms::cVec3::Zero, qc = comms::cVec3::Zero;
            ForNeighbours(k, [&](int j) {
                if (j < 0 || j >= nv) return;
                // Smoothing shifts the neighbours of a moved vertex too, so they get bit 2. The
                // test looks at bit 1 alone, which keeps the spread to one ring whatever the
                // vertex order.
                if (VertMarks[k] & 1) VertMarks[j] |= 2;
                qb += BasePos[j];
                qc += CurPosCopy[j];
                ++n;
            });
            // Input sum and output share one element: the sum is read before the result is
            // written, and no other element is needed, so working in place is possible. A vertex
            // without neighbours becomes zero in both arrays and thus gets no shift.
            SmoothedOnGridFaces(BaseCCPos, faces, BasePos, k, n, qb, BaseCCPos[k]);
            SmoothedOnGridFaces(CurCCPos, faces, CurPosCopy, k, n, qc, CurCCPos[k]);
        }
        // The mesh stands at the base positions while the workers run; the smoothed shift is added
        // to these afterwards, not to the moved positions.
        for (int v = 0; v < nv; ++v) SetVertexPosition(m, v, BasePos[v]);
        CalcNormals(CurPosCopy, CurCornerN);

        Curr_SCP = this;
        CPMS = &m;
        tbb::parallel_for(0, m.Faces.NValues, [](int f) { ApplyModToFaces(f); });
        // The workers append in the order they finish; the rebuild below runs in face order.
        std::sort(ChangedFaces.Values, ChangedFaces.Values + ChangedFaces.NValues);

        // Example: a vertex amid four grid quads that alone moved by 1 shifts each face centre by
        // 0.25, so it ends (0.25 + 0 + 2) / 4 = 0.5625 from its base. The rest of the move lives
        // in the smoothed surface the texels follow.
        for (int v = 0; v < nv; ++v) SetVertexPosition(m, v, VertexPosition(m, v) + CurCCPos[v] - BaseCCPos[v]);
        kept += KeepNonFinite(m, BasePos);
        if (closing) {
            for (int v = 0; v < nv; ++v) {
                m.Verts[v].Touched = true;
                // The vertex's own position enters with weight 1, so one that the rebuild adds
                // nothing to is divided by 1 below and stays put.
                m.Verts[v].W = 1;
            }
            for (int i = 0; i < ChangedFaces.NValues; ++i) m.CreateFaceNormals(ChangedFaces[i], false);
            for (int v = 0; v < nv; ++v) {
                VertexPos& p = m.Verts[v];
                p.Touched = false;
                if (p.W > 0) p.x /= p.W, p.y /= p.W, p.z /= p.W;
                p.W = 1;
            }
            kept += KeepNonFinite(m, BasePos);
            for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i].Normalize();
        }
        BaseCCPos.Clear();
        CurCCPos.Clear();
        CurPosCopy.Clear();
        CurCornerN.Clear();
        BaseCornerN.Clear();
        m.CurrLayer = layer;
        CreateTangentSpaceFromBasicNormals(m, false);
        if (!closing) {
            savedNormals.CopyArrayTo(m.Normals);
            for (int v = 0; v < nv; ++v) SetVertexPosition(m, v, savedPos[v]);
            // The texels now match the restored positions, so the next call measures only later
            // moves and does not add these again.
            savedPos.CopyArrayTo(BasePos);
        }
    }
    if (kept > 0) comms::cLog::Message("Sculpt: %d vertices without a finite position kept where they were", kept);
    // A pool that does not describe this mesh (cleared, or entered on another) moved none of it.
    bool moved = false;
    // Testing fits first keeps BasePos from being indexed when its length differs from the mesh.
    for (int v = 0; v < nv && fits && !moved; ++v) moved = comms::cVec3::Distance(VertexPosition(m, v), BasePos[v]) > 0;
    m.CalcNormals();
    if (!moved) return;
    bool tangents = false;
    for (int rt = 0; rt < m.RenderTargets.GetAmountOfElements(); ++rt) {
        ModelPointsScope* scope = m.GetMPS(rt);
        if (scope == nullptr) continue;
        // The tangent frames are built once, before the first render target that has a scope, and
        // not at all when none has.
        if (!tangents) CreateTangentSpace(m, m.FaceVerts, true, true);
        tangents = true;
        scope->CreateFromMesh(&m, rt, false);
    }
}

void SculptPool::ApplyOneFace(int face) {
    PolyMesh& m = PMS;
    OneFace& f = m.Faces[face];
    if (!HasGrid(f)) return;
    std::vector<ChainCorner> chain;
    ReadChain(m, face, chain);
    // A triangle passes too: its chain of four entries ends with the first corner again.
    if (chain.size() < 4) return;
    const int nv = m.Verts.NValues;
    bool marked = false;
    for (size_t i = 0; i < chain.size() && i < 5; ++i) {
        const int v = chain[i].Vertex;
        if (v < 0 || v >= nv || chain[i].Normal < 0 || chain[i].Normal >= CurCornerN.NValues) return;
        if (VertMarks[v] != 0) marked = true;
    }
    if (!marked) return;
    // The undo copy has to be taken before the displacement below changes the face.
    if (mp_Exit) m.DropFaceToUndo(unsigned(face));
    comms::cVec3 cp[4], cn[4], bp[4], bn[4];
    for (int k = 0; k < 4; ++k) {
        cp[k] = CurCCPos[chain[size_t(k)].Vertex];
        bp[k] = BaseCCPos[chain[size_t(k)].Vertex];
        cn[k] = CurCornerN[chain[size_t(k)].Normal];
        bn[k] = BaseCornerN[chain[size_t(k)].Normal];
    }
    BezierPatch a, b;
    // Chain order runs round the face, so corner 3 goes in before corner 2; the weights further
    // down likewise put corner 3 at s = 0, t = 1 and corner 2 at s = 1, t = 1.
    a.create(cp[0], cn[0], cp[1], cn[1], cp[3], cn[3], cp[2], cn[2]);
    b.create(bp[0], bn[0], bp[1], bn[1], bp[3], bn[3], bp[2], bn[2]);
    OneFaceLayer* layer = m.GetCurrentLayer(face, true);
    if (layer == nullptr || layer->Points == nullptr) return;
    const int w = f.TexW, h = f.TexH;
    const bool baseLayer = m.CurrLayer == 0;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            // Samples lie at texel centres: with w = 4, s runs 0.125, 0.375, 0.625, 0.875.
            const float s = (float(j) + 0.5f) / float(w), t = (float(i) + 0.5f) / float(h);
            // Adding the difference keeps the detail already in the layer and moves it along with
            // the surface.
            layer->Points[i * w + j].Disp += a.get(s, t) - b.get(s, t);
            if (!baseLayer) continue;
            comms::cVec3 n = (1 - s) * (1 - t) * cn[0] + s * (1 - t) * cn[1] + s * t * cn[2] + (1 - s) * t * cn[3];
            n.Normalize();
            f.Points[i * w + j].N = n;
        }
    if (!mp_Exit) return;
    m.CalcFaceAttributesWithLayers(face);
    // Faces are worked on in parallel, but these two lists are shared, so appending needs the
    // lock.
    comms::cSpinLockGuard guard(ApplyOneFaceMutex);
    m.AddDirtyFace(unsigned(face));
    ChangedFaces.Add(face);
}
