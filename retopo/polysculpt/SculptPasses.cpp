// The sculpt pool's vertex passes: the pen passes over the vertices under the pen (a callback
// displacement and a relaxation), the selection pass and the gizmo transforms of the selection,
// which always compute from the drag-start positions so that repeated calls do not accumulate.
#include "retopo/polysculpt/SculptPool.h"

#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptSymmetry.h"

// Moves vertices in two ways: pen passes that displace or relax what lies under the pen, and
// transforms that place the selection anew from the drag-start positions. A pen pass gathers
// faces, marks and records the inside vertices, moves them, refreshes normals from the marked
// corners, then clears the marks and records faces, and this order matters. The transforms share
// one loop that takes a target function and its mirrored twin. Mobility scales the movement in
// both groups, and the selection's degree does so in the second. The pen passes keep their scratch
// tables in statics, so calls must not overlap.
comms::cVec3 GL_T = comms::cVec3::Zero, GL_N = comms::cVec3::Zero, GL_B = comms::cVec3::Zero;

namespace {

using FaceSet = uni_hash<unsigned int, unsigned int, 3517, 512>;
using NormalSums = uni_hash<comms::cVec3, unsigned int, 3517, 512>;
using PositionSums = uni_hash<comms::cVec4, unsigned int, 3517, 512>;

void AddFaceOnce(FaceSet& set, unsigned face) {
    if (set.get(face, 0, false) == nullptr) set.add(face, face);
}

// The faces near the pen and their grid neighbours, each once.
void CollectFaces(FaceSet& set, PolyMesh& m) {
    const DynArray<int, 15>& near = SurfaceModificator::NearFaces;
    for (int i = 0; i < near.NValues; ++i) {
        const int f = near[i];
        if (f < 0 || f >= m.Faces.NValues) continue;
        AddFaceOnce(set, unsigned(f));
        // The neighbours are needed because a vertex at the edge of the pen area also takes its
        // normal and its relaxed position from faces beyond it. 0xFFFFFFFF means there is no
        // neighbour on that side.
        for (unsigned n : m.Faces[f].Neib)
            if (n != 0xFFFFFFFFu && n < unsigned(m.Faces.NValues)) AddFaceOnce(set, n);
    }
}

// Scans the faces of the set in node order.
template <class F>
void ForFaces(FaceSet& set, F f) {
    hash_context ctx;
    set.start_scan(ctx);
    while (const unsigned* face = set.next(ctx)) f(int(*face));
}

// Checks the first four vertices once, so the callers can index the mesh with them directly; a
// face that fails is left out of the pass.
bool Quad(PolyMesh& m, int face, std::vector<ChainCorner>& chain) {
    ReadChain(m, face, chain);
    if (chain.size() < 4) return false;
    for (size_t k = 0; k < 4; ++k)
        if (chain[k].Vertex < 0 || chain[k].Vertex >= m.Verts.NValues) return false;
    return true;
}

// Calls f(vertex, normal slot, previous, current, next position) for every corner among the
// first four of each face of the set whose vertex carries the touched mark.
template <class F>
void ForTouchedCorners(FaceSet& faces, PolyMesh& m, F f) {
    std::vector<ChainCorner> chain;
    ForFaces(faces, [&](int face) {
        if (!Quad(m, face, chain)) return;
        for (int l = 0; l < 4; ++l) {
            const int v = chain[size_t(l)].Vertex;
            if (!m.Verts[v].Touched) continue;
            // Adding 3 instead of subtracting 1 keeps the index from going negative: corner 0 has
            // corner 3 before it.
            f(v, chain[size_t(l)].Normal, VertexPosition(m, chain[size_t((l + 3) % 4)].Vertex), VertexPosition(m, v),
              VertexPosition(m, chain[size_t((l + 1) % 4)].Vertex));
        }
    });
}

// New normals of the corners whose vertex is touched, from the faces of the set.
void RefreshNormals(FaceSet& faces, NormalSums& sums, PolyMesh& m) {
    ForTouchedCorners(faces, m, [&](int, int normal, const comms::cVec3& prev, const comms::cVec3& cur,
                                    const comms::cVec3& next) {
        // The product is not normalized, so long edges meeting at a wide angle count for more in
        // the sum.
        const comms::cVec3 x = comms::cVec3::Cross(next - cur, prev - cur);
        // Sums are kept per normal slot, not per vertex, so a vertex with several slots keeps its
        // separate normals. A negative slot turns into a huge number here and is dropped by the
        // range test below.
        const unsigned slot = unsigned(normal);
        if (comms::cVec3* s = sums.get(slot, 0, false)) *s += x;
        else sums.add(slot, x);
    });
    // The 512 has to agree with the block size in the NormalSums alias, or nodes would be missed
    // or read past the end.
    const int nodes = sums.Blocks.NValues * 512;
    for (int n = 0; n < nodes; ++n) {
        comms::cVec3* s = sums.elem(n);
        unsigned* slot = sums.key(n);
        if (s == nullptr || slot == nullptr || *slot >= unsigned(m.Normals.NValues)) continue;
        s->Normalize();
        m.Normals[int(*slot)] = *s;
    }
}

// Marks the vertices inside the pen touched and records them for undo.
void TouchInside(SculptPool& pool, PolyMesh& m) {
    const DynArray<int, 15>& inside = SurfaceModificator::InsideVerts;
    for (int i = 0; i < inside.NValues; ++i) {
        if (inside[i] < 0 || inside[i] >= m.Verts.NValues) continue;
        m.Verts[inside[i]].Touched = true;
        // The undo record has to come before the pass moves the vertex.
        pool.AddVeretexToUndo(inside[i]);
    }
}

// Leaves the vertices near the pen as the passes found them: no touched mark, no intensity.
void ReleaseNearVerts(PolyMesh& m) {
    // Runs after the normals are refreshed, since that step finds its corners by the touched mark
    // cleared here.
    const DynArray<NearVertInfo, 15>& near = SurfaceModificator::NearVerts;
    for (int i = 0; i < near.NValues; ++i) {
        const int v = near[i].Vertex;
        if (v < 0 || v >= m.Verts.NValues) continue;
        m.InvalidatePosVertex(unsigned(v));
        m.Verts[v].Flags = 0;
        m.Verts[v].Touched = false;
    }
}

void RecordFace(uni_hash<unsigned int, unsigned int, 32768, 1024>& undoFaces, PolyMesh& m, int f) {
    m.InvalidateFaceGeometry(unsigned(f), true, true);
    // Strokes call this again and again for the same faces; the lookup keeps one entry for each.
    if (undoFaces.get(unsigned(f), 0, false) == nullptr) undoFaces.add(unsigned(f), unsigned(f));
}

bool ValidVertex(const PolyMesh& m, int v) { return v >= 0 && v < m.Verts.NValues; }

// (s p) . m with the division by w, row vectors.
comms::cVec3 Transform(const comms::cVec3& q, const comms::cMat4& m) {
    const float* a = m.m;
    // Translation sits in elements 12 to 14 and the perspective terms in 3, 7, 11 and 15. A w of 0
    // skips the division and returns the undivided point.
    const float x = q.x * a[0] + q.y * a[4] + q.z * a[8] + a[12];
    const float y = q.x * a[1] + q.y * a[5] + q.z * a[9] + a[13];
    const float z = q.x * a[2] + q.y * a[6] + q.z * a[10] + a[14];
    const float w = q.x * a[3] + q.y * a[7] + q.z * a[11] + a[15];
    if (w != 1 && w != 0) return comms::cVec3(x / w, y / w, z / w);
    return comms::cVec3(x, y, z);
}

} // namespace

// Averages the normals of the vertices near the pen into one direction and hands it to the
// callback for each inside vertex. A null callback moves nothing, but the normals, marks and face
// records are still brought up to date.
void SculptPool::ApplySculptModification(SculptCallback callback, float) {
    static NormalSums NewN;
    static FaceSet NFaces;
    PolyMesh& m = PMS;
    // The tables are static to reuse their storage, so what the last call left must be dropped
    // first.
    NewN.fast_reset();
    NFaces.fast_reset();
    SurfaceModificator::GetTNB(GL_T, GL_N, GL_B, false);
    CollectFaces(NFaces, m);
    const DynArray<int, 15>& inside = SurfaceModificator::InsideVerts;
    TouchInside(*this, m);
    // The normal a vertex had when the stroke first reached it keeps steering the whole stroke.
    comms::cVec3 n = comms::cVec3::Zero;
    const DynArray<NearVertInfo, 15>& near = SurfaceModificator::NearVerts;
    for (int i = 0; i < near.NValues; ++i) {
        const NearVertInfo& r = near[i];
        if (const VertexBackup* b = SurfaceModificator::Backup.get(unsigned(r.Vertex), 0, false)) {
            n += b->N;
            continue;
        }
        n += r.Normal;
        // The position is divided by the mesh scale to be in the same units as the vertices, and
        // the normal is stored for later calls to find.
        SurfaceModificator::Backup.add(unsigned(r.Vertex),
                                       VertexBackup{unsigned(r.Vertex), r.Pos / m.Scale, r.Normal, r.Normal});
    }
    n.Normalize();
    for (int i = 0; i < inside.NValues; ++i) {
        const int v = inside[i];
        if (!ValidVertex(m, v) || callback == nullptr) continue;
        const float k = Mobility(v);
        const comms::cVec3 old = VertexPosition(m, v);
        comms::cVec3 p = old;
        float weight = 1;
        callback(p, weight, n, &m);
        // Mobility 0 pins the vertex and 1 takes the callback's position in full; at 0.25 a move
        // from 0 to 4 ends at 1. The weight set by the callback is not used in this pass.
        SetVertexPosition(m, v, old * (1 - k) + p * k);
    }
    RefreshNormals(NFaces, NewN, m);
    ReleaseNearVerts(m);
    const DynArray<int, 15>& faces = SurfaceModificator::NearFaces;
    for (int i = 0; i < faces.NValues; ++i)
        if (faces[i] >= 0 && faces[i] < m.Faces.NValues) RecordFace(UndoFaces, m, faces[i]);
}

// Pulls each inside vertex towards the mean of its edge neighbours. The callback sets only the
// weight here: the position it receives is a copy that is thrown away.
void SculptPool::ApplySmooth(SculptCallback callback, float strength) {
    static PositionSums NewPos;
    static NormalSums NewN;
    static FaceSet NFaces;
    PolyMesh& m = PMS;
    NewPos.fast_reset();
    NewN.fast_reset();
    NFaces.fast_reset();
    CollectFaces(NFaces, m);
    const DynArray<int, 15>& inside = SurfaceModificator::InsideVerts;
    TouchInside(*this, m);
    for (int i = 0; i < inside.NValues; ++i) {
        const int v = inside[i];
        if (!ValidVertex(m, v)) continue;
        // The default of 2 is cut to 1 below, so without a callback a vertex with mobility of at
        // least 0.5 relaxes at the full strength.
        float weight = 2;
        if (callback != nullptr) {
            comms::cVec3 p = VertexPosition(m, v);
            callback(p, weight, comms::cVec3::Zero, &m);
        }
        float w = weight * Mobility(v);
        if (w > 1) w = 1;
        // Written as a negated comparison so that a weight that is not a number also becomes 0
        // before the cast.
        if (!(w > 0)) w = 0;
        // Flags carries the intensity as a byte to the step that moves the vertices: 0.5 is stored
        // as 127, which reads back as about 0.498.
        m.Verts[v].Flags = (unsigned char)(w * 255);
    }
    ForTouchedCorners(NFaces, m, [&](int v, int, const comms::cVec3& a, const comms::cVec3&, const comms::cVec3& b) {
        comms::cVec4* s = NewPos.get(unsigned(v), 0, false);
        if (s == nullptr) s = NewPos.add(unsigned(v), comms::cVec4(0, 0, 0, 0));
        if (s == nullptr) return;
        s->x += a.x + b.x;
        s->y += a.y + b.y;
        s->z += a.z + b.z;
        // Two neighbours were added, so w is the divisor of the mean. Inside a grid of quads, four
        // faces give w = 8 with each of the four neighbours counted twice, which leaves a plain
        // average.
        s->w += 2;
    });
    // Every target comes from the positions before this step: one Jacobi iteration per call.
    std::vector<std::pair<int, comms::cVec3>> moves;
    const int nodes = NewPos.Blocks.NValues * 512;
    for (int n = 0; n < nodes; ++n) {
        const comms::cVec4* s = NewPos.elem(n);
        const unsigned* v = NewPos.key(n);
        if (s == nullptr || v == nullptr || !(s->w > 0)) continue;
        const comms::cVec3 target(s->x / s->w, s->y / s->w, s->z / s->w);
        // Full intensity with strength 0.5 puts the vertex halfway to the target; intensity 0
        // leaves it where it is.
        const float g = float(m.Verts[int(*v)].Flags) * strength / 255.0f;
        moves.emplace_back(int(*v), g * target + (1 - g) * VertexPosition(m, int(*v)));
    }
    for (const auto& mv : moves) SetVertexPosition(m, mv.first, mv.second);
    RefreshNormals(NFaces, NewN, m);
    ReleaseNearVerts(m);
    // The whole set is recorded, since relaxing refreshed normals on the neighbour faces as well.
    ForFaces(NFaces, [&](int f) { RecordFace(UndoFaces, m, f); });
}

// Hands the callback the current position to change, the drag-start position, and degree times
// mobility. The weight is not applied here, so honouring it, and avoiding build-up over repeated
// calls, is up to the callback.
void SculptPool::ApplySelModification(SculptSelCallback callback) {
    PolyMesh& m = PMS;
    for (int i = 0; i < SelVertList.NValues; ++i) {
        const int v = SelVertList[i];
        if (!ValidVertex(m, v) || v >= DragStartPos.NValues) continue;
        AddVeretexToUndo(v);
        if (callback == nullptr) continue;
        comms::cVec3 p = VertexPosition(m, v);
        const comms::cVec3 before = p;
        callback(p, DragStartPos[v], SelDegree[v] * Mobility(v), &m);
        SetVertexPosition(m, v, p);
        // A vertex the callback left in place needs no invalidation.
        if (comms::cVec3::DistanceSq(p, before) > 0) m.InvalidatePosVertex(unsigned(v));
    }
    RecalcNormals();
}

namespace {

// The common loop of the transforms: T from the drag-start position, blended towards `mirrored`
// near the mirror plane, then weighted by the vertex's degree and mobility.
template <class Target, class Mirrored>
void TransformSelection(SculptPool& pool, Target target, Mirrored mirrored) {
    PolyMesh& m = PMS;
    for (int i = 0; i < pool.SelVertList.NValues; ++i) {
        const int v = pool.SelVertList[i];
        // DragStartPos is checked as well because it can be shorter than the mesh's vertex list.
        if (!ValidVertex(m, v) || v >= pool.DragStartPos.NValues) continue;
        const comms::cVec3 p = pool.DragStartPos[v];
        const float k = pool.SelDegree[v] * pool.Mobility(v);
        const float g = GetDegreeWhereIsPoint(p);
        comms::cVec3 t = target(p);
        // With g = 0 the mirrored result counts alone and with g = 0.5 both count equally, so
        // movement passes smoothly from one side to the other.
        if (g < 1) t = g * t + (1 - g) * mirrored(p);
        pool.AddVeretexToUndo(v);
        // Starting from p, not the present position, makes the result depend on the latest drag
        // alone: k = 0.5 goes halfway from the start to the target.
        SetVertexPosition(m, v, p * (1 - k) + t * k);
        m.InvalidatePosVertex(unsigned(v));
    }
    pool.RecalcNormals();
}

} // namespace

// The matrix works in world units, so points are scaled up before it and down after it. The
// mirrored side is reflected, transformed and reflected back; across x, a shift of +2 thus turns
// into -2.
void SculptPool::ApplyTransform(const comms::cMat4& mat) {
    if (SelVertList.NValues == 0) return;
    PrepareSymmParams();
    const float s = PMS.Scale;
    TransformSelection(
        *this, [&](const comms::cVec3& p) { return Transform(s * p, mat) / s; },
        [&](const comms::cVec3& p) { return GetOppositePoint(Transform(GetOppositePoint(s * p), mat)) / s; });
}

// Turns the selection about its centre so that the direction to the grab point a swings to the
// direction to the dragged point.
void SculptPool::ApplyRotateTransform(comms::cVec3 a, comms::cVec3 v) {
    if (SelVertList.NValues == 0) return;
    PrepareSymmParams();
    const float s = PMS.Scale;
    const comms::cVec3 c = GetCenter(true);
    const comms::cVec3 cm = GetOppositePoint2(c);
    // Without a drag the two directions coincide and their cross product gives no axis, so nothing
    // is changed.
    if (!((s * v).Length() > 0)) return;
    // Here a is in world units while v and c are in mesh units, hence the scale on those two
    // alone.
    comms::cVec3 a0 = a - s * c, a1 = a + s * v - s * c;
    comms::cVec3 axis = comms::cVec3::Cross(a0, a1);
    axis.Normalize();
    a0.Normalize();
    a1.Normalize();
    // Each b completes a frame of three perpendicular unit vectors with its own a and the common
    // axis.
    comms::cVec3 b0 = comms::cVec3::Cross(a0, axis), b1 = comms::cVec3::Cross(a1, axis);
    b0.Normalize();
    b1.Normalize();
    const auto rot = [&](const comms::cVec3& e) {
        // Reads e in the starting frame and rebuilds it in the ending one, which keeps its length.
        // With a0 along x and a1 along y, the axis is z, b0 is -y and b1 is x, so x goes to y and
        // y goes to -x.
        return a1 * comms::cVec3::Dot(a0, e) + b1 * comms::cVec3::Dot(b0, e) + axis * comms::cVec3::Dot(axis, e);
    };
    TransformSelection(
        *this, [&](const comms::cVec3& p) { return c + rot(p - c); },
        [&](const comms::cVec3& p) {
            // Flipping the offset, turning it and flipping it back makes the other side turn in
            // the mirrored sense around its own centre.
            return MulComponents(MirrMulVect, rot(MulComponents(MirrMulVect, p - cm))) + cm;
        });
}

void SculptPool::ApplyScaleTransform(comms::cVec3 a, comms::cVec3 v) {
    if (SelVertList.NValues == 0) return;
    PrepareSymmParams();
    const float s = PMS.Scale;
    const comms::cVec3 c = GetCenter(true);
    const comms::cVec3 cm = GetOppositePoint2(c);
    const float from = (a - s * c).Length();
    // A start on the scaled centre gives no factor (0/0): the selection stays where it started.
    const float f = from > 0 ? (a + s * v - s * c).Length() / from : 1.0f;
    TransformSelection(
        *this, [&](const comms::cVec3& p) { return c + f * (p - c); },
        [&](const comms::cVec3& p) { return cm + f * (p - cm); });
}

void SculptPool::ApplyTranslation(comms::cVec3, comms::cVec3 d) {
    PolyMesh& m = PMS;
    for (int i = 0; i < SelVertList.NValues; ++i) {
        const int v = SelVertList[i];
        if (!ValidVertex(m, v) || v >= DragStartPos.NValues) continue;
        const comms::cVec3 p = DragStartPos[v];
        const float k = SelDegree[v] * Mobility(v);
        const float g = GetDegreeWhereIsPoint(p);
        // With d = (2, 0, 0), a mirror factor of (-1, 1, 1) and g = 0.5, the halves cancel to 0,
        // so a vertex midway between the sides does not leave the plane.
        const comms::cVec3 dd = g >= 1 ? d : g * d + (1 - g) * MulComponents(d, MirrMulVect);
        AddVeretexToUndo(v);
        // The offset is added unscaled, so d is in mesh units, and it is added to the start
        // position so that repeated calls replace each other.
        SetVertexPosition(m, v, p + dd * k);
        m.InvalidatePosVertex(unsigned(v));
    }
    RecalcNormals();
}
