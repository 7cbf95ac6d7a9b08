// Building an island's half-edges, choosing its two pins, the busy flag and the conformal solve.
#include "ABF/unwrap/UnwrapCluster.h"

#include "ABF/unwrap/LeastSquaresSolver.h"
#include "framework/platform/cThread.h"

#include <atomic>
#include <chrono>
#include <cmath>

using comms::cVec3;

namespace {

// Builds a half-edge mesh of one island and computes its UVs with a least-squares conformal solve.
// The calls run in the order SetCounts, SetVertex, SetTriangle, FinalizeCreation: the triangles
// link to vertices already filled in, and the last step needs all twins to find the border and
// choose two pins. UnwrapLocked then writes two equations per triangle from its corner angles,
// holds the pins fixed and stores the solution in the vertices' uv. Unwrap wraps that solve in a
// process-wide flag.
constexpr float kFloatMax = 3.4028235e38f;

std::atomic_flag inside = ATOMIC_FLAG_INIT;

// The key has a direction: 1 to 2 gives 0x0000000100000002, and 2 to 1 a different value. Going
// through 32 unsigned bits keeps a negative index from spreading its sign into the upper half.
std::uint64_t EdgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}

// A NaN fails both comparisons, so it becomes 0 just as the infinities do.
float Finite(float value) { return value >= -kFloatMax && value <= kFloatMax ? value : 0.0f; }

} // namespace

bool TakeUnwrapBusyFlag(unsigned int timeoutMs) {
    // The application clock stands still while the main thread waits, so the limit is counted
    // on a monotonic clock instead: a waiting caller always gets its answer.
    const auto start = std::chrono::steady_clock::now();
    // The flag is tried before the clock is read, so a free flag is taken even with a limit of 0.
    // Acquire here pairs with release in ReleaseUnwrapBusyFlag, which lets the new holder see what
    // the previous one wrote.
    while (inside.test_and_set(std::memory_order_acquire)) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (waited >= static_cast<long long>(timeoutMs)) return false;
        comms::cThread::Sleep(20);
    }
    return true;
}

// Nothing checks who holds the flag, so call this only after TakeUnwrapBusyFlag has answered true;
// otherwise another caller's hold is ended.
void ReleaseUnwrapBusyFlag() { inside.clear(std::memory_order_release); }

UnwrapCluster::UnwrapCluster() { edgeLookup.reserve(3517); }

UnwrapCluster::~UnwrapCluster() = default;

void UnwrapCluster::Clear() {
    verts.clear();
    edges.clear();
    faces.clear();
    // Swapping with an empty temporary also gives back the bucket memory, which clear() may keep.
    std::unordered_multimap<std::uint64_t, UnwEdge*>().swap(edgeLookup);
    vertexCount = edgeCount = faceCount = 0;
    pinA = pinB = nullptr;
}

void UnwrapCluster::SetCounts(int vertexCount_, int faceCount_) {
    Clear();
    edgeLookup.reserve(static_cast<std::size_t>(2 * vertexCount_ + 10));
    vertexCount = vertexCount_;
    faceCount = faceCount_;
    // Face f owns the half-edges 3f to 3f + 2, so face 2 has 6, 7 and 8. The solve and the angle
    // list use the same numbering.
    edgeCount = 3 * faceCount_;
    // Sized once here, so the links between the three lists stay valid.
    verts.resize(static_cast<std::size_t>(vertexCount));
    faces.resize(static_cast<std::size_t>(faceCount));
    edges.resize(static_cast<std::size_t>(edgeCount));
    // UnwrapLocked prefers these angles whenever the list is not empty, so those of a previous
    // island must not survive.
    abfAngles.clear();
}

void UnwrapCluster::SetVertex(int i, cVec3 pos, int sourceIndex, float u, float v) {
    UnwVertex& vx = verts[static_cast<std::size_t>(i)];
    vx.id = i;
    vx.sourceIndex = sourceIndex;
    vx.pos = pos;
    vx.uv[0] = u;
    vx.uv[1] = v;
    // SetTriangle fills this link in, so setting a vertex after its triangles would lose it. The
    // vertex counts as interior until FinalizeCreation finds a border edge leaving it.
    vx.edge = nullptr;
    vx.locked = 0;
    vx.interior = 1;
}

void UnwrapCluster::SetTriangle(int f, int a, int b, int c, int sourceFace) {
    UnwFace& face = faces[static_cast<std::size_t>(f)];
    face.sourceFace = sourceFace;
    face.edge = &edges[static_cast<std::size_t>(3 * f)];
    const int corner[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        UnwEdge& e = edges[static_cast<std::size_t>(3 * f + k)];
        e.id = 3 * f + k;
        e.vertex = &verts[static_cast<std::size_t>(corner[k])];
        e.next = &edges[static_cast<std::size_t>(3 * f + (k + 1) % 3)];
        e.face = &face;
        e.twin = nullptr;
        const int to = corner[(k + 1) % 3];
        // The neighbour runs along a shared edge the other way, so the reversed key is looked up.
        // With triangles (0, 1, 2) and (2, 1, 3), half-edge 3 runs from 2 to 1 and finds half-edge
        // 1, from 1 to 2. Both triangles need the same winding, or no twin is found.
        auto hit = edgeLookup.find(EdgeKey(to, corner[k]));
        if (hit != edgeLookup.end()) {
            hit->second->twin = &e;
            e.twin = hit->second;
        }
        edgeLookup.emplace(EdgeKey(corner[k], to), &e);
        e.vertex->edge = &e;
    }
}

void UnwrapCluster::FinalizeCreation() {
    for (UnwEdge& e : edges)
        if (e.twin == nullptr) {
            // Replaces whichever half-edge SetTriangle stored last, so that a walk around a border
            // vertex can start at the border.
            e.vertex->edge = &e;
            e.vertex->interior = 0;
        }
    float lo[3] = {kFloatMax, kFloatMax, kFloatMax}, hi[3] = {-kFloatMax, -kFloatMax, -kFloatMax};
    UnwVertex* loVertex[3] = {nullptr, nullptr, nullptr};
    UnwVertex* hiVertex[3] = {nullptr, nullptr, nullptr};
    double mean[3] = {0, 0, 0};
    for (UnwVertex& v : verts)
        for (int k = 0; k < 3; ++k) {
            const float p = v.pos[k];
            if (p < lo[k]) lo[k] = p, loVertex[k] = &v;
            if (p > hi[k]) hi[k] = p, hiVertex[k] = &v;
            mean[k] += p;
        }
    for (double& m : mean) m = verts.empty() ? 0.0 : m / static_cast<double>(verts.size());
    // An axis much longer than the island's distance from the origin along it wins the pins even
    // when the other extents are comparable: those are scaled down.
    int preferred = -1;
    // A range of -1 to 1 with mean 0.001 qualifies, since 2 is more than 0.1. Another axis running
    // from 5 to 9 then shrinks from an extent of 4 to 0.04 and loses. If several axes qualify, the
    // last one is preferred.
    for (int k = 0; k < 3; ++k)
        if (static_cast<double>(hi[k] - lo[k]) > 100.0 * std::fabs(mean[k])) preferred = k;
    if (preferred >= 0)
        for (int k = 0; k < 3; ++k)
            if (k != preferred) {
                lo[k] = static_cast<float>(static_cast<double>(lo[k]) * 0.01);
                hi[k] = static_cast<float>(static_cast<double>(hi[k]) * 0.01);
            }
    // Stays -1 when no axis has a positive extent, as with no vertices or all of them in one
    // point; there are no pins then.
    int axis = -1;
    float best = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (hi[k] - lo[k] > best) best = hi[k] - lo[k], axis = k;
    pinA = pinB = nullptr;
    // Two fixed points settle the position, rotation and scale of the layout, which the angle
    // equations leave open. Without them, all vertices in one point would satisfy every equation.
    // The scale is therefore arbitrary: the pins lie exactly 1 apart.
    if (axis >= 0) {
        pinA = loVertex[axis];
        pinB = hiVertex[axis];
        pinA->locked = 1;
        pinA->uv[0] = 0.0f;
        pinA->uv[1] = 0.0f;
        pinB->locked = 1;
        pinB->uv[0] = 1.0f;
        pinB->uv[1] = 0.0f;
    }
    std::unordered_multimap<std::uint64_t, UnwEdge*>().swap(edgeLookup);
}

bool UnwrapCluster::Unwrap(bool abf) {
    // A false result can mean either that the wait ran out, with the UVs untouched, or that the
    // solve failed.
    if (!TakeUnwrapBusyFlag()) return false;
    const bool ok = UnwrapLocked(abf);
    ReleaseUnwrapBusyFlag();
    return ok;
}

bool UnwrapCluster::UnwrapLocked(bool abf) {
    if (abf) SolveAbf();
    // Flattening uses id for its own numbering, so ids are set back to list positions before the
    // pins and equations turn them into unknowns: vertex i has u at 2i and v at 2i + 1.
    for (std::size_t i = 0; i < verts.size(); ++i) verts[i].id = static_cast<int>(i);
    NLContext context = nlNewContext();
    solverContext = context;
    nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 2 * vertexCount);
    nlSolverParameteri(NL_PARAM_LEAST_SQUARES, 1);
    nlBegin(NL_PRIM_SYSTEM);
    if (pinA != nullptr && pinB != nullptr)
        for (UnwVertex* pin : {pinA, pinB})
            for (int k = 0; k < 2; ++k) {
                nlSetVariable(static_cast<NLuint>(2 * pin->id + k), pin->uv[k]);
                nlLockVariable(static_cast<NLuint>(2 * pin->id + k));
            }
    nlBegin(NL_PRIM_MATRIX);
    for (int f = 0; f < faceCount; ++f) {
        const UnwFace& face = faces[static_cast<std::size_t>(f)];
        UnwVertex* c[3];
        float a[3];
        for (int k = 0; k < 3; ++k) c[k] = edges[static_cast<std::size_t>(3 * f + k)].vertex;
        if (!abfAngles.empty()) {
            for (int k = 0; k < 3; ++k) a[k] = abfAngles[static_cast<std::size_t>(3 * f + k)];
        } else {
            // GetFaceAngles starts at the face's first half-edge, which is 3f, so a[k] belongs to
            // corner c[k] here as well.
            GetFaceAngles(&face, a[0], a[1], a[2]);
        }
        const float s[3] = {std::sin(a[0]), std::sin(a[1]), std::sin(a[2])};
        // The corner with the largest sine goes last, so the ratio divides by it.
        int first = 2;
        if (s[2] >= s[0] && s[2] >= s[1]) {
            first = 0;
        } else if (s[0] >= s[1]) {
            first = 1;
        }
        // The corners are only rotated, never swapped, so the winding is kept.
        const int i1 = first, i2 = (first + 1) % 3, i3 = (first + 2) % 3;
        const float t1 = s[i1], t2 = s[i2], t3 = s[i3];
        // By the law of sines, this is the length of side 1-3 over that of side 1-2. Turning side
        // 1-2 by the angle at corner 1 and scaling it by the ratio gives side 1-3; the two rows
        // state this for u and v. Angles of 45, 45 and 90 degrees give C = S = 0.5, so corners at
        // (0, 0) and (1, 0) put the third at (0.5, 0.5).
        const float ratio = t3 != 0.0f ? t2 / t3 : 1.0f;
        const float C = static_cast<float>(ratio * std::cos(static_cast<double>(a[i1])));
        const float S = t1 * ratio;
        const NLuint u1 = static_cast<NLuint>(2 * c[i1]->id), v1 = u1 + 1;
        const NLuint u2 = static_cast<NLuint>(2 * c[i2]->id), v2 = u2 + 1;
        const NLuint u3 = static_cast<NLuint>(2 * c[i3]->id), v3 = u3 + 1;
        nlBegin(NL_PRIM_ROW);
        nlCoefficient(u1, C - 1.0f);
        nlCoefficient(v1, -S);
        nlCoefficient(u2, -C);
        nlCoefficient(v2, S);
        nlCoefficient(u3, 1.0f);
        nlEnd(NL_PRIM_ROW);
        nlBegin(NL_PRIM_ROW);
        nlCoefficient(u1, S);
        nlCoefficient(v1, C - 1.0f);
        nlCoefficient(u2, -S);
        nlCoefficient(v2, -C);
        nlCoefficient(v3, 1.0f);
        nlEnd(NL_PRIM_ROW);
    }
    nlEnd(NL_PRIM_MATRIX);
    nlEnd(NL_PRIM_SYSTEM);
    const bool ok = nlSolveAdvanced(nullptr, 1) != 0;
    // The values are read before the context is deleted. A failed solve sets every UV to 0, the
    // pins included.
    for (UnwVertex& v : verts)
        for (int k = 0; k < 2; ++k)
            v.uv[k] = ok ? Finite(nlGetVariable(static_cast<NLuint>(2 * v.id + k))) : 0.0f;
    nlDeleteContext(context);
    solverContext = nullptr;
    return ok;
}

float GetVecCos(const cVec3& a, const cVec3& b, const cVec3& c) {
    cVec3 d1 = a - b, d2 = c - b;
    // A zero-length side stays a zero vector, so its cosine is 0 and the angle comes out as 90
    // degrees instead of NaN.
    if (d1.Length() > 0.0f) d1.Normalize();
    if (d2.Length() > 0.0f) d2.Normalize();
    return cVec3::Dot(d1, d2);
}

float GetVecAngle(const cVec3& a, const cVec3& b, const cVec3& c) {
    const float cosine = GetVecCos(a, b, c);
    // Rounding can push the cosine of parallel directions slightly past 1 or -1, where acos would
    // return NaN.
    if (cosine <= -1.0f) return 3.1415927f;
    if (cosine >= 1.0f) return 0.0f;
    return std::acos(cosine);
}

void GetTriangleAngles(const cVec3& A, const cVec3& B, const cVec3& C, float& a0, float& a1, float& a2) {
    a0 = GetVecAngle(C, A, B);
    a1 = GetVecAngle(A, B, C);
    // Taken as the remainder, so the three angles add up to pi even for a degenerate triangle: if
    // A and B coincide, the result is 90, 90 and about 0 degrees.
    a2 = 3.1415927f - a1 - a0;
}

void GetFaceAngles(const UnwFace* face, float& a0, float& a1, float& a2) {
    const UnwEdge* e = face->edge;
    GetTriangleAngles(e->vertex->pos, e->next->vertex->pos, e->next->next->vertex->pos, a0, a1, a2);
}
