// The sculpt pool's soft selection: painting degrees with the pen, the rectangle and lasso, a
// gradient between two points, a whole connected piece, grow, contract, expand, widen, smooth and
// clear, and the derived lists of selected vertices and faces.
#include "retopo/polysculpt/SculptPool.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptPen.h"
#include "retopo/polysculpt/SculptSymmetry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Edits the per-vertex selection degrees and derives from them the lists of selected vertices and
// faces. Each operation computes new degrees from the pen falloff, a screen region, neighbouring
// degrees or a flood over the edges, and hands the vertices it touches to AddSelToUndo. The public
// edits finish with CreateSelLists, since other pool code walks the lists rather than all degrees;
// the single pen pass and unrecorded smoothing leave that to their caller. Flooding and neighbour
// averages need VertNeighbours to be filled beforehand.
float ShapeWeight(float d) { return SculptPenShape().GetWeight(d, 0); }

// Eases from 0 to 1 with zero slope at both ends, so the gradient joins its flat sides without a
// crease. It is slightly above linear in the middle: t = 0.5 gives 0.25 * 2.25 = 0.5625.
float Ramp(float t) {
    if (t < 0) return 0;
    if (t > 1) return 1;
    return t * t * (2 - t) * (2 - t);
}

// The vertex nearest to p (strictly smaller wins), recording every vertex for undo; -1 for none.
int Nearest(SculptPool& pool, const PolyMesh& m, const comms::cVec3& p) {
    int best = -1;
    float bestD = 0;
    for (int v = 0; v < m.Verts.NValues; ++v) {
        // Recorded here for the whole mesh because Set2PSelection overwrites the seeds' degrees
        // without recording them itself.
        pool.AddSelToUndo(v);
        const float d = comms::cVec3::DistanceSq(VertexPosition(m, v), p);
        if (best < 0 || d < bestD) best = v, bestD = d;
    }
    return best;
}

} // namespace

// Walks faces rather than vertices, so a vertex that belongs to no face is never listed, whatever
// its degree. One selected corner is enough to list a face. Negative degrees count as selected,
// because pen strokes store them on the mirrored side.
void SculptPool::CreateSelLists() {
    PolyMesh& m = PMS;
    SelFaceList.NValues = 0;
    SelVertList.NValues = 0;
    // Guards against duplicates: a vertex comes up once per face around it, and once more as the
    // closing corner of a chain.
    std::vector<bool> listed(size_t(SelDegree.NValues), false);
    std::vector<ChainCorner> chain;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        ReadChain(m, f, chain);
        bool faceListed = false;
        for (const ChainCorner& c : chain) {
            const int v = c.Vertex;
            // A degree that is not a number selects nothing.
            if (v < 0 || v >= SelDegree.NValues || !(std::fabs(SelDegree[v]) > 0)) continue;
            if (!faceListed) SelFaceList.Add(f);
            faceListed = true;
            if (!listed[size_t(v)]) SelVertList.Add(v);
            listed[size_t(v)] = true;
        }
    }
}

// Applies one pen dab to the near vertices. Type 0 starts a new selection, -1 adds to the present
// one, 1 raises, 2 lowers and 3 smooths; `factor` matters only for 0 and -1.
void SculptPool::AddCurrVertsListToSelection(float factor, int type) {
    PolyMesh& m = PMS;
    // Keeps the smoothing blend below a true mix of two degrees, so its result cannot leave [-1,
    // 1]. The clamped value is written back to the shared pen setting.
    GeneralPen::SmoothDegree = std::min(1.0f, std::max(0.0f, GeneralPen::SmoothDegree));
    if (type == 0) {
        SelDegree.NValues = 0;
        SelDegree.Add(0.0f, m.Verts.NValues);
    }
    std::vector<std::pair<int, float>> queued;
    const DynArray<NearVertInfo, 15>& near = SurfaceModificator::NearVerts;
    for (int i = 0; i < near.NValues; ++i) {
        const int v = near[i].Vertex;
        if (v < 0 || v >= SelDegree.NValues) continue;
        const float d = (SurfaceModificator::CurrPos - near[i].Pos).Length() / GeneralPen::PenRadius;
        // Written as a negation so that a distance that is not a number, such as 0 / 0 for a zero
        // radius, is rejected too.
        if (!(d < 1)) continue;
        const float w = ShapeWeight(d);
        AddSelToUndo(v);
        float& s = SelDegree[v];
        switch (type) {
            case 0:
            // A factor of -1 makes the mirrored side negative. Where both dabs reach a vertex they
            // offset each other: 0.8 from the first and 0.3 from the mirrored one leave 0.5.
            case -1: s += w * factor; break;
            case 1: s = std::max(w, s); break;
            // Caps the degree instead of subtracting, so repeating the dab in place takes nothing
            // more away: w = 0.75 brings 1 down to 0.25 and keeps it there.
            case 2: s = std::min(1 - w, s); break;
            case 3: {
                float sum = 0;
                int n = 0;
                ForNeighbours(v, [&](int j) {
                    if (j >= 0 && j < SelDegree.NValues) sum += SelDegree[j], ++n;
                });
                if (n > 0) {
                    const float sd = GeneralPen::SmoothDegree;
                    // Queued until the loop ends so that each vertex averages degrees from before
                    // this dab, independent of the order of the near list. With s = 1, a neighbour
                    // mean of 0.2 and sd = 0.5 the result is 0.6.
                    queued.emplace_back(v, (1 - sd) * s + sd * sum / float(n));
                }
                break;
            }
            default: break;
        }
        s = std::min(1.0f, std::max(-1.0f, s));
    }
    for (const auto& q : queued) SelDegree[q.first] = q.second;
}

void SculptPool::AddCurrVertsListToSelectionWithSymmetry(int type) {
    PolyMesh& m = PMS;
    // A new selection, or a pool without a drag-start snapshot, starts from current positions and
    // zero degrees, both sized to the present vertex count.
    if (type == 0 || DragStartPos.NValues == 0) {
        DragStartPos.NValues = 0;
        for (int v = 0; v < m.Verts.NValues; ++v) DragStartPos.Add(VertexPosition(m, v));
        SelDegree.NValues = 0;
        SelDegree.Add(0.0f, m.Verts.NValues);
    }
    AddCurrVertsListToSelection(1, type);
    ForSymmetryCopies(GeneralPen::SymmetryMask, [&](int flags) {
        GeneralPen::PushSymmParam(flags);
        SurfaceModificator::CreateVertList();
        // Type 0 becomes -1 for the copies, because another 0 would wipe the degrees the first
        // side has just received. The vertex list has to be rebuilt after the symmetry push and
        // before this call, and the pop must use the same flags.
        AddCurrVertsListToSelection(-1, type == 0 ? -1 : type);
        GeneralPen::PopSymmParam(flags);
    });
    CreateSelLists();
}

// Weighs every vertex by its screen position. With symmetry the larger of its own weight and that
// of its opposite point counts, so both sides get the same sign, unlike pen dabs.
void SculptPool::ApplyRect(int type) {
    PolyMesh& m = PMS;
    PrepareSymmParams();
    const int n = std::min(m.Verts.NValues, SelDegree.NValues);
    for (int k = 0; k < n; ++k) {
        const comms::cVec3 p = VertexPosition(m, k) * m.Scale;
        const comms::cVec3 s = GetWorldToScreenSpaceZ(p);
        float g = GeneralPen::GetSelWeightZ(s.x, s.y, s.z);
        if (GeneralPen::SymmetryMask != 0) {
            const comms::cVec3 o = GetWorldToScreenSpaceZ(GetOppositePoint(p));
            g = std::max(g, GeneralPen::GetSelWeightZ(o.x, o.y, o.z));
        }
        AddSelToUndo(k);
        if (type == 0) SelDegree[k] = g;
        else if (type == 1) SelDegree[k] = std::max(g, SelDegree[k]);
        else if (type == 2) SelDegree[k] = std::min(1 - g, SelDegree[k]);
    }
    CreateSelLists();
}

void SculptPool::ClearSelection() {
    for (int v = 0; v < SelDegree.NValues; ++v) {
        if (SelDegree[v] == 0) continue;
        AddSelToUndo(v);
        SelDegree[v] = 0;
    }
    CreateSelLists();
}

// Multiplies existing degrees only, so unselected vertices stay at 0 and the outline does not
// move. With factor 2, 0.3 becomes 0.6 and 0.6 stops at 1.
void SculptPool::GrowSelection(float factor) {
    for (int v = 0; v < SelDegree.NValues; ++v) {
        if (SelDegree[v] == 0) continue;
        AddSelToUndo(v);
        SelDegree[v] = std::min(1.0f, factor * SelDegree[v]);
    }
    CreateSelLists();
}

namespace {

// New degree of every vertex from its neighbours' degrees by `fold`, starting at `start`.
template <class Fold>
std::vector<float> FromNeighbours(const DynArray<float, 15>& sel, Fold fold, float start,
                                  uni_hash<unsigned int, unsigned int, 65536, 2048>& nb) {
    // Results go to a separate array so that every fold reads the old degrees. The vertex's own
    // degree takes no part, and one without neighbours ends at `start`.
    std::vector<float> out(size_t(sel.NValues));
    for (int k = 0; k < sel.NValues; ++k) {
        float v = start;
        hash_context ctx;
        nb.start_scan(unsigned(k), ctx);
        while (const unsigned* j = nb.next(ctx))
            if (int(*j) < sel.NValues) v = fold(v, sel[int(*j)]);
        out[size_t(k)] = v;
    }
    return out;
}

// The rest of every piece the flood reached takes the degree of the vertex it was reached
// from, sweep by sweep from the visited vertices in index order.
void FillFromVisited(SculptPool& pool, std::vector<unsigned char>& visited) {
    const int nv = int(visited.size());
    std::vector<int> front, next;
    for (int v = 0; v < nv; ++v)
        if (visited[size_t(v)]) front.push_back(v);
    while (!front.empty()) {
        next.clear();
        for (int i : front)
            pool.ForNeighbours(i, [&](int j) {
                if (j < 0 || j >= nv || visited[size_t(j)]) return;
                // Marked when queued, not when expanded, so a vertex reached from several sides is
                // recorded and written once, with the degree of the first to reach it.
                visited[size_t(j)] = 1;
                pool.AddSelToUndo(j);
                pool.SelDegree[j] = pool.SelDegree[i];
                next.push_back(j);
            });
        front.swap(next);
    }
}

// Records and writes every degree that differs, then rebuilds the lists.
void SetChangedDegrees(SculptPool& pool, const std::vector<float>& next) {
    for (int k = 0; k < pool.SelDegree.NValues; ++k) {
        if (next[size_t(k)] == pool.SelDegree[k]) continue;
        pool.AddSelToUndo(k);
        pool.SelDegree[k] = next[size_t(k)];
    }
    pool.CreateSelLists();
}

} // namespace

void SculptPool::ConractSelection() {
    // Starting at 1, the upper limit of a degree, lets the smallest neighbour decide; a vertex
    // with any neighbour at 0 or below drops out of the positive selection.
    SetChangedDegrees(*this, FromNeighbours(SelDegree, [](float a, float b) { return std::min(a, b); }, 1.0f, VertNeighbours));
}

void SculptPool::ExpandSelection() {
    SetChangedDegrees(*this, FromNeighbours(SelDegree, [](float a, float b) { return std::max(a, b); }, 0.0f, VertNeighbours));
}

void SculptPool::WideSelection() {
    for (int k = 0; k < SelDegree.NValues; ++k) {
        float sum = 0;
        int n = 0;
        ForNeighbours(k, [&](int j) {
            if (j >= 0 && j < SelDegree.NValues) sum += SelDegree[j], ++n;
        });
        // Only raises: a vertex whose neighbours average no more than its own degree is left
        // alone. Writes are in place, so later vertices already see raised neighbours and the
        // result depends on index order.
        if (n == 0 || !(sum / float(n) > SelDegree[k])) continue;
        AddSelToUndo(k);
        SelDegree[k] = sum / float(n);
    }
    CreateSelLists();
}

// Each pass replaces a degree by the plain mean of its neighbours, read from the previous pass.
// Without `record`, neither the undo table nor the lists are updated, so the caller has to see to
// both.
void SculptPool::SmoothSelection(int iterations, bool record) {
    for (int it = 0; it < iterations; ++it) {
        std::vector<float> next(size_t(SelDegree.NValues), 0.0f);
        for (int k = 0; k < SelDegree.NValues; ++k) {
            float sum = 0;
            int n = 0;
            ForNeighbours(k, [&](int j) {
                if (j >= 0 && j < SelDegree.NValues) sum += SelDegree[j], ++n;
            });
            next[size_t(k)] = n > 0 ? sum / float(n) : 0.0f;
        }
        for (int k = 0; k < SelDegree.NValues; ++k) {
            if (next[size_t(k)] == SelDegree[k]) continue;
            if (record) AddSelToUndo(k);
            SelDegree[k] = next[size_t(k)];
        }
    }
    if (record) CreateSelLists();
}

// Lays a gradient from 0 at p1 to 1 at a far point, then floods it over the connected piece. The
// far point lies in the view plane through p1; p2 supplies only the screen direction and distance.
void SculptPool::Set2PSelection(comms::cVec3 p1, comms::cVec3 p2) {
    PolyMesh& m = PMS;
    PrepareSymmParams();
    const float scale = m.Scale;
    const comms::cVec3 s1 = GetWorldToScreenSpace(p1 * scale), s2 = GetWorldToScreenSpace(p2 * scale);
    const float dx = s2.x - s1.x, dy = s2.y - s1.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    comms::cVec3 far = p1;
    if (l > 0) {
        const comms::cViewer* viewer = GetViewer();
        const comms::cVec3 right = viewer != nullptr ? viewer->Right : comms::cVec3(1, 0, 0);
        const comms::cVec3 up = viewer != nullptr ? viewer->Up : comms::cVec3(0, 1, 0);
        // Screen y runs against the viewer's up vector, hence the minus sign.
        const comms::cVec3 w = (dx / l) * right - (dy / l) * up;
        const comms::cVec3 q = GetWorldToScreenSpace(p1 * scale + w);
        const float ql = std::sqrt((q.x - s1.x) * (q.x - s1.x) + (q.y - s1.y) * (q.y - s1.y));
        // ql is the screen length of the step w, so l / ql steps cover the drawn distance. With l
        // = 200 and ql = 50 the far point is 4 steps away; dividing by the scale returns it to
        // mesh units.
        if (ql > 0) far = (p1 * scale + (l / ql) * w) / scale;
    }
    const int nv = std::min(m.Verts.NValues, SelDegree.NValues);
    const int seed = nv > 0 ? Nearest(*this, m, p1) : -1;
    const comms::cVec3 o1 = GetOppositePoint(p1 * scale) / scale, of = GetOppositePoint(far * scale) / scale;
    const int mirror = GeneralPen::SymmetryMask != 0 && nv > 0 ? Nearest(*this, m, o1) : -1;
    const float len = (far - p1).Length();
    if (seed >= 0) {
        std::vector<unsigned char> visited(size_t(nv), 0);
        std::vector<int> front{seed}, next;
        visited[size_t(seed)] = 1;
        SelDegree[seed] = 0;
        if (mirror >= 0 && mirror != seed) {
            front.push_back(mirror);
            visited[size_t(mirror)] = 1;
            SelDegree[mirror] = 0;
        }
        // Points that meet on the screen give no direction: only the seeds are set, and the
        // rest of their piece takes the seeds' degree.
        if (len > 0) {
            const comms::cVec3 dir = (far - p1) / len;
            comms::cVec3 mdir = of - o1;
            mdir.Normalize();
            while (!front.empty()) {
                next.clear();
                for (int i : front) {
                    const float gi = SelDegree[i];
                    ForNeighbours(i, [&](int j) {
                        if (j < 0 || j >= nv || visited[size_t(j)]) return;
                        visited[size_t(j)] = 1;
                        const comms::cVec3 pj = VertexPosition(m, j);
                        // The projection on the drawn direction is 0 at p1 and 1 at the far point;
                        // Ramp flattens everything outside. With symmetry the larger of the two
                        // gradients wins.
                        float h = Ramp(comms::cVec3::Dot(pj - p1, dir) / len);
                        if (GeneralPen::SymmetryMask != 0)
                            h = std::max(h, Ramp(comms::cVec3::Dot(pj - o1, mdir) / len));
                        AddSelToUndo(j);
                        SelDegree[j] = h;
                        // The flood stops where the degree no longer changes, as on the flat 0 and
                        // 1 sides; the fill below carries that value across the rest of the piece.
                        if (h != gi) next.push_back(j);
                    });
                }
                front.swap(next);
            }
        }
        FillFromVisited(*this, visited);
    }
    CreateSelLists();
}

// Gives degree 1 to the connected piece nearest to p and, with symmetry, to the one nearest its
// opposite point. Other pieces keep their degrees, so calls add up.
void SculptPool::SelectClosedObject(comms::cVec3 p) {
    PolyMesh& m = PMS;
    PrepareSymmParams();
    const int nv = std::min(m.Verts.NValues, SelDegree.NValues);
    // Marks the vertices of visible faces. Only these can become a seed, so a hidden piece lying
    // closer to p is not picked.
    std::vector<unsigned char> candidate(size_t(nv), 0);
    std::vector<ChainCorner> chain;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (!m.Faces[f].Visible) continue;
        ReadChain(m, f, chain);
        for (const ChainCorner& c : chain)
            if (c.Vertex >= 0 && c.Vertex < nv) candidate[size_t(c.Vertex)] = 1;
    }
    const auto nearest = [&](const comms::cVec3& q) {
        int best = -1;
        float bestD = 0;
        for (int v = 0; v < nv; ++v) {
            if (!candidate[size_t(v)]) continue;
            const float d = comms::cVec3::DistanceSq(VertexPosition(m, v), q);
            if (best < 0 || d < bestD) best = v, bestD = d;
        }
        return best;
    };
    const int seed = nearest(p);
    const int mirror = GeneralPen::SymmetryMask != 0 ? nearest(GetOppositePoint(p * m.Scale) / m.Scale) : -1;
    if (seed >= 0) {
        std::vector<unsigned char> visited(size_t(nv), 0);
        std::vector<int> front, next;
        const auto take = [&](int v, float degree) {
            visited[size_t(v)] = 1;
            AddSelToUndo(v);
            SelDegree[v] = degree;
        };
        take(seed, 1);
        front.push_back(seed);
        if (mirror >= 0 && mirror != seed) {
            take(mirror, 1);
            front.push_back(mirror);
        }
        while (!front.empty()) {
            next.clear();
            for (int i : front)
                ForNeighbours(i, [&](int j) {
                    if (j < 0 || j >= nv || visited[size_t(j)] || !candidate[size_t(j)]) return;
                    take(j, 1);
                    next.push_back(j);
                });
            front.swap(next);
        }
        // The flood above stays on candidates; this step continues into hidden parts joined to
        // them by edges, which take degree 1 as well.
        FillFromVisited(*this, visited);
    }
    CreateSelLists();
}
