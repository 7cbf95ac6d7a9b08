// The sculpt pool's working set: entering it from the paint mesh, adjacency, corner normals and
// smoothed positions, the selection normal, freeze mobility, the selection centre and clearing.
#include "retopo/polysculpt/SculptPool.h"

#include "framework/core/cMath.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptSymmetry.h"
#include "tools/io/FaceSampling.h"

#include <cmath>

// Builds the per-vertex and per-face data that the sculpt operations share, mostly from PMS. Enter
// snapshots positions, samples the freeze and fills the neighbour table; corner normals and
// smoothing average over that table, so it has to describe the same mesh before they run.
// StartDrag retakes the drag-start snapshot, which GetCenter combines with the selection list and
// degrees. RecalcNormals works from the selected faces, so the selection lists must be current
// when it is called.
SculptPool* Curr_SCP = nullptr;
bool mp_Exit = false;
comms::cSpinLock ApplyOneFaceMutex;

namespace {

// The corner samples of the freeze: corner l of a face sits at these face coordinates.
constexpr float kCornerS[4] = {0, 1, 1, 0};
constexpr float kCornerT[4] = {0, 0, 1, 1};

// A key can hold several values, so the pair is looked up before it is added: two faces sharing an
// edge would otherwise list the neighbour twice and double its weight in the averages. Only a to b
// is stored; callers add the reverse themselves.
void AddPairOnce(uni_hash<unsigned int, unsigned int, 65536, 2048>& h, unsigned a, unsigned b) {
    hash_context ctx;
    h.start_scan(a, ctx);
    while (const unsigned* e = h.next(ctx))
        if (*e == b) return;
    h.add(a, b);
}

// Brings the array to n entries, keeping what is there and adding zeros.
void FitTo(DynArray<float, 15>& a, int n) {
    if (a.NValues > n) a.NValues = n;
    while (a.NValues < n) a.Add(0.0f);
}

} // namespace

SculptPool::~SculptPool() { ClearAllHandlers(); }

void SculptPool::Enter() {
    PolyMesh& m = PMS;
    MarkAllCellsChanged(m);
    UndoFaces.reset();
    DragStartPos.NValues = 0;
    BasePos.NValues = 0;
    VertMarks.NValues = 0;
    m.CalcNormals();
    FaceEdgeFlags.NValues = 0;
    const int nv = m.Verts.NValues;
    for (int v = 0; v < nv; ++v) {
        const comms::cVec3 p = VertexPosition(m, v);
        DragStartPos.Add(p);
        BasePos.Add(p);
        VertMarks.Add(0);
        m.InvalidatePosVertex(unsigned(v));
    }
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i].Normalize();
    // Fitted rather than cleared, so the degrees of an earlier selection survive entering again;
    // vertices beyond the old length start at 0.
    FitTo(SelDegree, nv);
    FitTo(FreezeK, nv);
    VertNeighbours.reset();
    const int nf = m.Faces.NValues;
    FaceEdgeFlags.Add(0, nf);
    std::vector<ChainCorner> chain;
    for (int f = 0; f < nf; ++f) {
        const unsigned parent = m.GetParent(f);
        ReadChain(m, f, chain);
        for (int l = 0; l < int(chain.size()); ++l) {
            const int v = chain[size_t(l)].Vertex;
            if (v < 0 || v >= nv) continue;
            // Mobility is the complement of freeze: a freeze of 0.25 leaves 0.75. A vertex shared
            // by several faces is written once per face, so the last face visited decides.
            if (l < 4) FreezeK[v] = 1 - GetInterpFreeze(m, f, kCornerS[l], kCornerT[l]);
            if (l == 0) continue;
            const int u = chain[size_t(l) - 1].Vertex;
            if (u < 0 || u >= nv) continue;
            AddPairOnce(VertNeighbours, unsigned(v), unsigned(u));
            AddPairOnce(VertNeighbours, unsigned(u), unsigned(v));
            hash_context ctx;
            // The key puts the smaller index first, so both directions of an edge reach the same
            // entry. The first face other than f decides the bit, and an edge with no other face
            // leaves it clear. A quad uses bits 1 to 4; the l < 8 test keeps the shift inside the
            // byte.
            m.EdgeFaces.start_scan(DWORDS2{unsigned(std::min(u, v)), unsigned(std::max(u, v))}, ctx);
            while (const unsigned* other = m.EdgeFaces.next(ctx)) {
                if (int(*other) == f) continue;
                if (m.GetParent(int(*other)) != parent && l < 8) FaceEdgeFlags[f] |= (unsigned char)(1u << l);
                break;
            }
        }
    }
}

void SculptPool::CreateVNV(PolyMesh* mesh) {
    VertNeighbours.reset();
    std::vector<ChainCorner> chain;
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        ReadChain(*mesh, f, chain);
        for (size_t l = 1; l < chain.size(); ++l) {
            const unsigned u = unsigned(chain[l - 1].Vertex), v = unsigned(chain[l].Vertex);
            AddPairOnce(VertNeighbours, u, v);
            AddPairOnce(VertNeighbours, v, u);
        }
    }
}

// The contributions are added to whatever `normals` already holds, so the caller zeroes the slots
// first when it wants normals from these positions alone. Unit contributions make large and small
// faces count equally.
void SculptPool::CalcNormals(PolyMesh* mesh, DynArray<comms::cVec3, 15>& positions,
                             DynArray<comms::cVec3, 15>& normals) {
    const int nv = positions.NValues;
    std::vector<comms::cVec3> centre(static_cast<size_t>(nv));
    for (int k = 0; k < nv; ++k) {
        int n = 0;
        comms::cVec3 sum = comms::cVec3::Zero;
        ForNeighbours(k, [&](int j) {
            if (j >= 0 && j < nv) sum += positions[j];
            ++n;
        });
        // With only two neighbours their mean lies on the line between them, and the cross product
        // below would vanish; the vertex's own position is used instead.
        centre[size_t(k)] = n >= 3 ? sum / float(n) : positions[k];
    }
    std::vector<ChainCorner> chain;
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        ReadChain(*mesh, f, chain);
        // The repeated first corner closes the chain; the face's own corners come before it.
        if (chain.size() > 1) chain.pop_back();
        const int n = int(chain.size());
        for (int i = 0; i < n; ++i) {
            const int c = chain[size_t(i)].Vertex;
            const int a = chain[size_t((i + n - 1) % n)].Vertex;
            const int b = chain[size_t((i + 1) % n)].Vertex;
            const int slot = chain[size_t(i)].Normal;
            if (c < 0 || c >= nv || a < 0 || a >= nv || b < 0 || b >= nv) continue;
            if (slot < 0 || slot >= normals.NValues) continue;
            const comms::cVec3& s = centre[size_t(c)];
            // Previous corner crossed with next corner points against the winding, hence the
            // subtraction below. For a counter-clockwise unit square in xy, measured from the
            // corner (0,0), (0,1) x (1,0) gives z = -1, and subtracting it yields +1.
            comms::cVec3 x = comms::cVec3::Cross(positions[a] - s, positions[b] - s);
            x.Normalize();
            normals[slot] -= x;
        }
    }
    for (int i = 0; i < normals.NValues; ++i) {
        if (normals[i].Normalize() == 0) normals[i].z = -1;
    }
}

void SculptPool::CalcNormals(DynArray<comms::cVec3, 15>& positions, DynArray<comms::cVec3, 15>& normals) {
    CalcNormals(&PMS, positions, normals);
}

// `result` is emptied before `positions` is read, so the two must be different arrays. Face
// centres are summed into it first, then each entry is replaced by the final position.
void SculptPool::CalcSmoothedPos(PolyMesh* mesh, DynArray<comms::cVec3, 15>& positions,
                                 DynArray<comms::cVec3, 15>& result) {
    const int nv = positions.NValues;
    result.NValues = 0;
    result.Add(comms::cVec3::Zero, nv);
    std::vector<int> faces(size_t(nv), 0);
    std::vector<ChainCorner> chain;
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        ReadChain(*mesh, f, chain);
        if (chain.size() > 1) chain.pop_back();
        if (chain.empty()) continue;
        comms::cVec3 c = comms::cVec3::Zero;
        int n = 0;
        for (const ChainCorner& k : chain)
            if (k.Vertex >= 0 && k.Vertex < nv) {
                c += positions[k.Vertex];
                ++n;
            }
        if (n == 0) continue;
        c /= float(n);
        for (const ChainCorner& k : chain)
            if (k.Vertex >= 0 && k.Vertex < nv) {
                result[k.Vertex] += c;
                ++faces[size_t(k.Vertex)];
            }
    }
    for (int k = 0; k < nv; ++k) {
        int n = 0;
        comms::cVec3 q = comms::cVec3::Zero;
        ForNeighbours(k, [&](int j) {
            if (j >= 0 && j < nv) q += positions[j];
            ++n;
        });
        if (n == 0) {
            result[k] = comms::cVec3::Zero;
            continue;
        }
        const comms::cVec3 f = faces[size_t(k)] > 0 ? result[k] / float(faces[size_t(k)]) : comms::cVec3::Zero;
        // The usual rule (F + 2R + (n-3)P) / n with R, the mean edge midpoint, written as (P + Q)
        // / 2, where Q is the neighbour mean. For n = 4 this is (F + Q + 2P) / 4, so the weights
        // add up to 1.
        result[k] = (f + q / float(n) + float(n - 2) * positions[k]) / float(n);
    }
}

void SculptPool::RecalcNormals() {
    PolyMesh& m = PMS;
    comms::cVec3 sum = comms::cVec3::Zero;
    std::vector<ChainCorner> chain;
    for (int i = 0; i < SelFaceList.NValues; ++i) {
        const int f = SelFaceList[i];
        m.InvalidateFaceGeometry(unsigned(f), true, true);
        ReadChain(m, f, chain);
        // Chains count the repeated first corner, so 4 or 5 entries mean a triangle or a quad.
        if (chain.size() > 5 || chain.size() < 4) continue;
        for (int l = 0; l < 4; ++l) {
            const int v = chain[size_t(l)].Vertex;
            if (v < 0 || v >= SelDegree.NValues || SelDegree[v] == 0) continue;
            const comms::cVec3 cur = VertexPosition(m, v);
            const comms::cVec3 prev = VertexPosition(m, chain[size_t((l + 3) % 4)].Vertex);
            const comms::cVec3 next = VertexPosition(m, chain[size_t((l + 1) % 4)].Vertex);
            const comms::cVec3 x = comms::cVec3::Cross(prev - cur, next - cur);
            const int slot = chain[size_t(l)].Normal;
            // The large factor lets the new cross product outweigh a unit vector still in the
            // slot: edges of 0.01 at a right angle give 0.0001, which becomes 10.
            if (slot >= 0 && slot < m.Normals.NValues) m.Normals[slot] -= 100000.0f * x;
            // Only positive degrees count, and x keeps its sign here, so SelNormal points opposite
            // to the corner normals accumulated above.
            if (SelDegree[v] > 0) sum += SelDegree[v] * x;
        }
    }
    for (int i = 0; i < SelFaceList.NValues; ++i) {
        ReadChain(m, SelFaceList[i], chain);
        for (const ChainCorner& c : chain)
            if (c.Normal >= 0 && c.Normal < m.Normals.NValues) m.Normals[c.Normal].Normalize();
    }
    // A sum of zero has no direction, so the previous selection normals stay in place.
    if (sum.Length() > 0) {
        sum.Normalize();
        SelNormal = MirrSelNormal = sum;
        ForSymmetryCopies(GeneralPen::SymmetryMask, [&](int flags) {
            if (flags & 1) MirrSelNormal.x = -MirrSelNormal.x;
            if (flags & 2) MirrSelNormal.y = -MirrSelNormal.y;
            if (flags & 4) MirrSelNormal.z = -MirrSelNormal.z;
        });
    }
}

void SculptPool::UpdateFreeze() {
    PolyMesh& m = PMS;
    // A length mismatch means the pool was not filled for the present vertices; their mobility is
    // left alone.
    if (FreezeK.NValues != m.Verts.NValues || m.Faces.NValues == 0) return;
    std::vector<ChainCorner> chain;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        ReadChain(m, f, chain);
        for (int l = 0; l < 4 && l < int(chain.size()); ++l) {
            const int v = chain[size_t(l)].Vertex;
            if (v >= 0 && v < FreezeK.NValues) FreezeK[v] = 1 - GetInterpFreeze(m, f, kCornerS[l], kCornerT[l]);
        }
    }
}

comms::cVec3 SculptPool::GetCenter(bool fromDragStart) {
    PrepareSymmParams();
    PolyMesh& m = PMS;
    for (int pass = 0; pass < 2; ++pass) {
        comms::cVec3 sum = comms::cVec3::Zero;
        float w = 0;
        for (int i = 0; i < SelVertList.NValues; ++i) {
            const int v = SelVertList[i];
            if (v < 0 || v >= DragStartPos.NValues || v >= SelDegree.NValues) continue;
            // The filter looks at the drag-start position even when current positions are
            // averaged, so the set of counted vertices does not change while they move.
            if (!CheckWhereIsPoint(DragStartPos[v])) continue;
            const float d = SelDegree[v];
            // The first pass favours the soft rim: a degree of 0.5 weighs 0.25^8, about 1.5e-5,
            // while 0.9 weighs 0.09^8, about 4e-9, and 0 or 1 nothing. If every degree is 0 or 1
            // the total is zero and the second pass weighs by the degree itself.
            const float k = pass == 0 ? float(std::pow(double(d) * (1.0 - double(d)), 8.0)) : d;
            sum += k * (fromDragStart ? DragStartPos[v] : VertexPosition(m, v));
            w += k;
        }
        if (w > 0) return sum / w;
    }
    return comms::cVec3::Zero;
}

void SculptPool::ClearAllHandlers() {
    CurrHandler = -1;
    ActiveHandlers.Clear();
    for (int i = 0; i < HandlerList.NValues; ++i) {
        // The handler struct has no destructor, so its map must be freed before the list drops the
        // pointer.
        delete HandlerList[i].DistMap;
        HandlerList[i].DistMap = nullptr;
    }
    HandlerList.Clear();
}

void SculptPool::StartDrag() {
    PolyMesh& m = PMS;
    DragStartPos.NValues = 0;
    for (int v = 0; v < m.Verts.NValues; ++v) DragStartPos.Add(VertexPosition(m, v));
}

// The undo tables and FaceEdgeFlags are left as they are. With FreezeK empty, Mobility answers 1
// for any vertex.
void SculptPool::Clear() {
    ClearAllHandlers();
    DragStartPos.NValues = 0;
    BasePos.NValues = 0;
    VertMarks.NValues = 0;
    SelDegree.NValues = 0;
    FreezeK.NValues = 0;
    SelVertList.NValues = 0;
    SelFaceList.NValues = 0;
    VertNeighbours.reset();
}

float rnv(float a) {
    const float r = comms::cMath::Rand01();
    // For r = 0.25 the rounded step is 8192, and (8192 - 16384) / 16384 gives -a / 2.
    return (std::floor(32768.0f * r + 0.5f) - 16384.0f) * a / 16384.0f;
}
