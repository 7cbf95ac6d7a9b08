// Building a texel store from the faces of its render target: which face covers each texel, the
// creation frame of every covered texel, the faces' texel lists, and the padding links across UV
// seams and around island borders.
#include "framework/platform/cLog.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/texels/TexelStoreWalk.h"
#include "paint/texels/TriRast3D.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace mpsFace {
// These globals hand the work to the parallel face loop. CreateFromMesh fills them before the loop
// starts and the workers only read them, so two builds must not run at the same time.
DynArray<int, 15> fids;
PolyMesh* pm = nullptr;
ModelPointsScope* mps = nullptr;
// Points into the owner vector local to CreateFromMesh, which is why it is set back to null before
// that function returns.
unsigned int* Buff = nullptr;

// i is a place in fids, not a face number.
void tbb_CreateForFace(int i) { mps->CreateForFace(pm, fids[i], Buff); }
} // namespace mpsFace

namespace {

using texelwalk::CornerUV;
using texelwalk::FaceRing;

// Owner values below kPadOwner are face indices, so one unsigned comparison tells a face texel
// from both an empty and a padded one.
constexpr unsigned kNoOwner = 0xFFFFFFFFu;  // -1
constexpr unsigned kPadOwner = 0xFFFFFFFEu; // -2
// A face's rasterisation grid larger than this many cells is refused (hostile UVs).
constexpr long long kMaxGridCells = 1LL << 26;

comms::cVec3 PosOf(const PolyMesh* mesh, const VertexUV& c) {
    const VertexPos& p = mesh->Verts[c.PosIndex];
    return comms::cVec3(p.x, p.y, p.z);
}

// Rounds down for negative values too, where plain division would round towards zero: -1 and -16
// give -1, and -17 gives -2. Face grids can start left of or above the texture, and block -1 must
// not merge with block 0.
int FloorDiv16(int a) { return a >= 0 ? a / 16 : -((-a + 15) / 16); }

// |gradient| of a per-corner scalar over the triangle's plane: g . e1 = d1, g . e2 = d2, g . n = 0.
float GradientLength(const comms::cVec3& e1, const comms::cVec3& e2, float d1, float d2) {
    // The gradient is written as a e1 + b e2, and the two dot products give a 2 x 2 system for a
    // and b. With e1 = (2, 0, 0), e2 = (0, 1, 0), d1 = 1 and d2 = 0, det is 4, a is 0.25 and the
    // length 0.5. A triangle without area has det 0 and yields 0.
    const double a11 = comms::cVec3::Dot(e1, e1), a12 = comms::cVec3::Dot(e1, e2), a22 = comms::cVec3::Dot(e2, e2);
    const double det = a11 * a22 - a12 * a12;
    if (!(std::fabs(det) > 0)) return 0;
    const double a = (d1 * a22 - d2 * a12) / det, b = (d2 * a11 - d1 * a12) / det;
    return (e1 * float(a) + e2 * float(b)).Length();
}

// The creation record of a covered texel.
void WriteCreation(LayersSumm& s, const FrameCell& c, const OneFace& f) {
    s.SetKind(LayersSumm::kFace);
    comms::cVec3 T = c.T, B = c.B;
    // Normalize returns the length the vector had, so the scale is kept apart from the unit
    // direction that gets packed into shorts.
    s.ScaleU = T.Normalize();
    s.ScaleV = B.Normalize();
    const short frame[6] = {short(T.x * 32767), short(T.y * 32767), short(T.z * 32767),
                            short(B.x * 32767), short(B.y * 32767), short(B.z * 32767)};
    // The six shorts are laid over the 12 bytes that begin at Depth, and ReadCreationFrame takes
    // them from the same place. Writing Depth destroys the frame, so the seam pass has to read it
    // first.
    std::memcpy(reinterpret_cast<unsigned char*>(&s) + offsetof(LayersSumm, Depth), frame, sizeof(frame));
    // NX serves here as the handedness flag: 1 when T x B points to the same side as the normal,
    // else 0.
    s.NX = comms::cVec3::Dot(c.N, comms::cVec3::Cross(T, B)) > 0 ? 1 : 0;
    // Only the low byte is kept, so an index of 300 is stored as 44.
    s.ObjByte = (unsigned char)(f.ObjIdx & 0xFF);
    s.MtlByte = (unsigned char)(f.MtlIdx & 0xFF);
}

// The creation frame of a texel read back: T, B made unit, N = B x T signed by the handedness.
void ReadCreationFrame(const LayersSumm& s, comms::cVec3& T, comms::cVec3& B, comms::cVec3& N) {
    short f[6];
    std::memcpy(f, reinterpret_cast<const unsigned char*>(&s) + offsetof(LayersSumm, Depth), sizeof(f));
    // The shorts need no division by 32767, since making the vector unit removes the common
    // factor.
    T = comms::cVec3(f[0], f[1], f[2]).ToNormal();
    B = comms::cVec3(f[3], f[4], f[5]).ToNormal();
    N = comms::cVec3::Cross(B, T).ToNormal();
    if (s.NX == 0) N = -N;
}

} // namespace

// Rasterises the face into a private grid, then copies the covered cells to the face's texel list
// and to the store. With an owner buffer, faces may run in parallel and overlaps are settled by
// face index; with a null owner the face simply overwrites the records it covers. A face without a
// ring is left with a null list.
void ModelPointsScope::CreateForFace(PolyMesh* mesh, int face, unsigned int* owner) {
    OneFace& f = mesh->Faces[face];
    if (f.PtArray != nullptr) f.PtArray->Free();
    f.PtArray = nullptr;
    const std::vector<unsigned> ring = FaceRing(mesh, face);
    if (ring.empty() || Width <= 0 || Height <= 0) return;
    float umin = 1e30f, umax = -1e30f, vmin = 1e30f, vmax = -1e30f;
    for (unsigned c : ring) {
        const comms::cVec2 uv = CornerUV(mesh, c);
        umin = std::fmin(umin, uv.x), umax = std::fmax(umax, uv.x);
        vmin = std::fmin(vmin, uv.y), vmax = std::fmax(vmax, uv.y);
    }
    // The box gets a margin of one texel before and two after. At Width 256, u from 0.1 to 0.2
    // spans texels 25 to 51, so the grid starts at 24 and has 30 columns, up to 53.
    const double fx0 = std::floor(double(umin) * Width) - 1, fy0 = std::floor(double(vmin) * Height) - 1;
    const double fcols = std::floor(double(umax) * Width) + 2 - fx0 + 1;
    const double frows = std::floor(double(vmax) * Height) + 2 - fy0 + 1;
    // The limits are tested in double, before the conversion to int could overflow, and in negated
    // form so that a NaN is refused as well. A refused face gets an empty list, not a null one.
    if (!(fcols * frows <= double(kMaxGridCells)) || !(std::fabs(fx0) < 1e8 && std::fabs(fy0) < 1e8)) {
        f.PtArray = ShortPtArray::alloc(0);
        return;
    }
    const int x0 = int(fx0), y0 = int(fy0), cols = int(fcols), rows = int(frows);
    std::vector<FrameCell> grid(size_t(cols) * size_t(rows));
    for (FrameCell& c : grid) c.Tag = -1;

    TriRast3D rast;
    rast.Out = grid.data();
    rast.W = cols;
    rast.H = rows;
    rast.Tag = face;
    const VertexUV& c0 = mesh->UVVerts[int(ring[0])];
    // The ring is cut into a fan of triangles around its first corner. If the ring ends by
    // repeating that corner, the last triangle has e2 = 0 and GradientLength gives 0 for it.
    for (size_t k = 2; k < ring.size(); ++k) {
        const VertexUV& c1 = mesh->UVVerts[int(ring[k - 1])];
        const VertexUV& c2 = mesh->UVVerts[int(ring[k])];
        const comms::cVec3 p0 = PosOf(mesh, c0), p1 = PosOf(mesh, c1), p2 = PosOf(mesh, c2);
        const comms::cVec3 e1 = p1 - p0, e2 = p2 - p0;
        // Tangent and binormal are scaled by four times the UV gradient, and WriteCreation later
        // recovers that length as ScaleU and ScaleV. For unit tangents, u growing by 0.5 per unit
        // of surface gives a ScaleU of 2.
        const float gu = 4 * GradientLength(e1, e2, c1.u - c0.u, c2.u - c0.u);
        const float gv = 4 * GradientLength(e1, e2, c1.v - c0.v, c2.v - c0.v);
        const comms::cVec3 n0 = mesh->Normals[c0.NormalIndex], n1 = mesh->Normals[c1.NormalIndex],
                           n2 = mesh->Normals[c2.NormalIndex];
        // Each attribute is passed as its value at the first corner plus its changes along the two
        // edges, ready for linear interpolation.
        rast.Pos = {p0, e1, e2};
        rast.Normal = {n0, n1 - n0, n2 - n0};
        rast.Tangent = {c0.Tangent * gu, (c1.Tangent - c0.Tangent) * gu, (c2.Tangent - c0.Tangent) * gu};
        rast.Binormal = {c0.Binormal * gv, (c1.Binormal - c0.Binormal) * gv, (c2.Binormal - c0.Binormal) * gv};
        rast.Rasterize(comms::cVec3(c0.u * Width - x0, c0.v * Height - y0, 0),
                       comms::cVec3(c1.u * Width - x0, c1.v * Height - y0, 0),
                       comms::cVec3(c2.u * Width - x0, c2.v * Height - y0, 0));
    }
    // The cells are counted first because the list is a single allocation of fixed size.
    int covered = 0;
    for (const FrameCell& c : grid) covered += c.Tag != -1 ? 1 : 0;
    ShortPtArray* list = ShortPtArray::alloc(covered);
    f.PtArray = list;
    if (covered == 0) return;

    ShortPoint* pts = list->Points();
    int n = 0;
    MapQuadRef ref;
    auto write = [&](int c, int r) {
        const FrameCell& cell = grid[size_t(c) + size_t(r) * size_t(cols)];
        const int X = WrapX(x0 + c), Y = WrapY(y0 + r);
        // The point enters the face's list before ownership is decided, so the list also holds
        // texels whose store record belongs to another face.
        pts[n++] = ShortPoint{cell.Pos, cell.N, short(X), short(Y)};
        if (!GetQuadRefMT(ref, X, Y, true, false, false)) return;
        LayersSumm& s = ref.Summ();
        if (owner == nullptr) {
            WriteCreation(s, cell, f);
            return;
        }
        // Overlapping UVs: the lowest face index owns the texel, whatever order the faces run in.
        const size_t at = size_t(X) + size_t(Y) * size_t(Width);
        // A texel maps to the same lock whichever face asks, and the lock is held over both the
        // comparison and the record. If face 9 comes first, face 3 replaces it; if face 3 comes
        // first, face 9 returns. Without the lock the owner and the record could come from
        // different faces.
        comms::cSpinLockGuard g(spm[at % kOwnerLocks]);
        unsigned& o = owner[at];
        if (o != kNoOwner && o < unsigned(face)) return;
        o = unsigned(face);
        WriteCreation(s, cell, f);
    };
    // A face of up to 256 texels is listed row by row and keeps a null Index; only larger ones are
    // grouped by block below.
    if (covered <= kQuadTexels) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (grid[size_t(c) + size_t(r) * size_t(cols)].Tag != -1) write(c, r);
        return;
    }
    std::vector<ShortRun> runs;
    for (int bx = FloorDiv16(x0); bx <= FloorDiv16(x0 + cols); ++bx) {
        for (int by = FloorDiv16(y0); by <= FloorDiv16(y0 + rows); ++by) {
            const int first = n;
            comms::cVec3 centre = comms::cVec3::Zero;
            // The first pass counts the block's points and averages their positions, and the
            // second writes them. n is set back to first in between because write advances it
            // again.
            for (int pass = 0; pass < 2; ++pass) {
                for (int r = 0; r < 16; ++r) {
                    for (int c = 0; c < 16; ++c) {
                        const int gc = bx * 16 + c - x0, gr = by * 16 + r - y0;
                        if (gc < 0 || gr < 0 || gc >= cols || gr >= rows) continue;
                        const FrameCell& cell = grid[size_t(gc) + size_t(gr) * size_t(cols)];
                        if (cell.Tag == -1) continue;
                        if (pass == 0) {
                            centre += cell.Pos;
                            ++n;
                        } else {
                            write(gc, gr);
                        }
                    }
                }
                if (pass == 0) {
                    if (n == first) break;
                    centre /= float(n - first);
                    n = first;
                }
            }
            if (n == first) continue;
            float radius = 0;
            // Centre and radius form a sphere around the run's points: two points 4 apart get the
            // midpoint and a radius of 2.
            for (int i = first; i < n; ++i) radius = std::fmax(radius, comms::cVec3::Distance(pts[i].Pos, centre));
            // The block coordinates are wrapped like the texels: bx = -1 in a store 256 wide
            // becomes texel 240 and so block 15.
            runs.push_back(ShortRun{first, n - first, short(WrapX(bx * 16) >> 4), short(WrapY(by * 16) >> 4), centre,
                                    radius});
        }
    }
    list->Index = ShortPtIndex::alloc(int(runs.size()));
    std::memcpy(list->Index->Runs(), runs.data(), runs.size() * sizeof(ShortRun));
}

namespace {

// The seam pass over one store: the owner buffer, the walk axes, and the links it adds.
struct SeamPass {
    ModelPointsScope& S;
    std::vector<unsigned>& Owner;
    // Set by Edge for the edge being walked and read by Texel, so the helpers taking (a, b) are
    // valid only for that edge.
    bool Swap = false;

    // Walk coordinates (a along the edge's major axis) to texel coordinates, wrapped.
    void Texel(int a, int b, int& x, int& y) const {
        x = S.WrapX(Swap ? b : a);
        y = S.WrapY(Swap ? a : b);
    }
    unsigned& OwnerAt(int a, int b) const {
        int x, y;
        Texel(a, b, x, y);
        return Owner[size_t(x) + size_t(y) * size_t(S.Width)];
    }
    bool IsFace(int a, int b) const { return OwnerAt(a, b) < kPadOwner; }

    LayersSumm* Summ(int a, int b, MapQuadRef& ref, bool markDirty) {
        int x, y;
        Texel(a, b, x, y);
        return S.GetQuadRef(ref, x, y, true, markDirty, false) ? &ref.Summ() : nullptr;
    }

    PadLink Link(int da, int db, int sa, int sb) const {
        // The matrix starts as zeros and stays so unless Across fills it in.
        PadLink l{};
        int x, y;
        Texel(da, db, x, y);
        l.DstX = short(x), l.DstY = short(y);
        Texel(sa, sb, x, y);
        l.SrcX = short(x), l.SrcY = short(y);
        return l;
    }

    // One UV-border edge A0-A1 with its seam partner B0-B1 (texel-space corners).
    void Edge(comms::cVec2 A0, comms::cVec2 A1, comms::cVec2 B0, comms::cVec2 B1, int w) {
        comms::cVec2 dA(A1.x - A0.x, A1.y - A0.y), dB(B1.x - B0.x, B1.y - B0.y);
        // The walk follows the axis on which the edge is longer, so the line moves by at most one
        // texel sideways per step. All end points and directions are swapped together, which keeps
        // both edges in the same walk coordinates.
        Swap = std::fabs(dA.x) < std::fabs(dA.y);
        if (Swap) {
            for (comms::cVec2* v : {&A0, &A1, &B0, &B1, &dA, &dB}) *v = comms::cVec2(v->y, v->x);
        }
        if (dA.x == 0) return;
        const bool partner = dB.x != 0 || dB.y != 0;
        // Only whole coordinates on the edge are visited: from 2.3 to 5.7 these are 3, 4 and 5.
        const int from = int(std::floor(std::fmin(A0.x, A1.x))) + 1, to = int(std::floor(std::fmax(A0.x, A1.x)));
        for (int X = from; X <= to; ++X) {
            const float t = float(X) - A0.x;
            const int y = int(std::floor(t * dA.y / dA.x + A0.y));
            // The covered texel next to the edge on the destination's side, when there is one.
            const bool haveC = IsFace(X, y + 1) || IsFace(X, y);
            const int cN = IsFace(X, y + 1) ? y + 1 : y;
            // With w = 0 the band is the two texels around the line, y and y + 1; with w = 1 it
            // runs from y - 1 to y + 2. Texels that already have an owner, face or padding, are
            // skipped.
            for (int n = y - w; n <= y + 1 + w; ++n) {
                if (OwnerAt(X, n) != kNoOwner) continue;
                if (partner) Across(X, n, t / dA.x, B0, dB, haveC, cN);
                // Runs whether or not Across found a source, so one texel can get a link from
                // across the seam and one from its own side.
                SameSide(X, n, y);
            }
        }
    }

    void Across(int X, int n, float s, comms::cVec2 B0, comms::cVec2 dB, bool haveC, int cN) {
        int ba, bb;
        bool alongA;
        // The same fraction s is taken along the partner edge, rounded on its longer axis and then
        // put back on its line. With B0 = (10, 4), dB = (8, 2) and s = 0.5, ba is 14 and bb is 5.
        if (std::fabs(dB.y) <= std::fabs(dB.x)) {
            ba = int(std::floor(s * dB.x + B0.x + 0.5f));
            bb = int(std::floor(B0.y + dB.y * (float(ba) - B0.x) / dB.x));
            alongA = false;
        } else {
            bb = int(std::floor(s * dB.y + B0.y + 0.5f));
            ba = int(std::floor(B0.x + dB.x * (float(bb) - B0.y) / dB.y));
            alongA = true;
        }
        // The line can fall just outside the partner's island, so up to two texels on either side
        // are tried, nearest first. If none is covered the texel stays unowned and a later edge or
        // the wider sweep may still fill it.
        for (int o : {0, 1, -1, 2, -2}) {
            const int sa = alongA ? ba + o : ba, sb = alongA ? bb : bb + o;
            if (!IsFace(sa, sb)) continue;
            OwnerAt(X, n) = kPadOwner;
            MapQuadRef dref, sref, cref;
            LayersSumm* d = Summ(X, n, dref, true);
            int sx, sy;
            Texel(sa, sb, sx, sy);
            d->SetKind(LayersSumm::kPadding);
            d->SetSrc(sx, sy);
            PadLink l = Link(X, n, sa, sb);
            LayersSumm* src = Summ(sa, sb, sref, false);
            // The padding texel has no frame of its own, so the covered texel beside the edge
            // lends its one. Each element is the dot product of a source axis (row) and a
            // destination axis (column); equal orthogonal frames give the identity.
            if (haveC) {
                const LayersSumm* c = Summ(X, cN, cref, false);
                comms::cVec3 Ts, Bs, Ns, Tc, Bc, Nc;
                ReadCreationFrame(*src, Ts, Bs, Ns);
                ReadCreationFrame(*c, Tc, Bc, Nc);
                const comms::cVec3 rows[3] = {Ts, Bs, Ns}, cols[3] = {Tc, Bc, Nc};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) l.M[i * 3 + j] = comms::cVec3::Dot(rows[i], cols[j]);
            }
            // This link is stored in the source texel's block, while SameSide stores its link in
            // the destination's.
            sref.Quad->CopyLinks.Add(l);
            return;
        }
    }

    void SameSide(int X, int n, int y) {
        // The search starts at the edge line y, not at n, so the texels of a column in the band
        // copy from the same covered texel unless ownership changes.
        for (int o : {0, -1, 1, -2, 2}) {
            if (!IsFace(X, y + o)) continue;
            OwnerAt(X, n) = kPadOwner;
            MapQuadRef dref;
            Summ(X, n, dref, true);
            dref.Quad->PadLinks.Add(Link(X, n, X, y + o));
            return;
        }
    }
};

// Texels outside every face next to a face texel copy their first covered neighbour.
void NeighbourPadding(ModelPointsScope& s) {
    static const int kOrder[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    texelwalk::ForEachQuad(s, [&](const bi_DWORD& key, MapQuad* q) {
        for (int i = 0; i < kQuadTexels; ++i) {
            if (q->Summ[i].Kind() != LayersSumm::kNoFace) continue;
            // The low four bits of i are the column and the rest the row: i = 35 is column 3, row
            // 2 of the block. The check below skips the part of a border block that lies outside
            // the texture.
            const int x = int(key.a) * 16 + (i & 15), y = int(key.b) * 16 + (i >> 4);
            if (x >= s.Width || y >= s.Height) continue;
            for (const auto& d : kOrder) {
                MapQuadRef ref;
                // Blocks are not created here, so a neighbour in a block that does not exist is
                // passed over.
                if (!s.GetQuadRef(ref, x + d[0], y + d[1], false, false, false)) continue;
                // Only face texels serve as sources. Texels turned into padding earlier in this
                // walk do not, so the padding is one texel wide whatever order the blocks come in.
                if (ref.Summ().Kind() != LayersSumm::kFace) continue;
                q->Summ[i].SetKind(LayersSumm::kPadding);
                PadLink l{};
                l.DstX = short(x), l.DstY = short(y);
                l.SrcX = short(s.WrapX(x + d[0])), l.SrcY = short(s.WrapY(y + d[1]));
                // The link goes into both blocks, so it can be found from the destination as well
                // as from the source.
                q->PadLinks.Add(l);
                ref.Quad->CopyLinks.Add(l);
                break;
            }
        }
    });
}

// Both edge tables hash (a, b) as a + 123761 b over their own bucket counts.
using UVEdges = uni_hash<int, bi_DWORD, 1, 512>;
using PosEdges = uni_hash<bi_DWORD, bi_DWORD, 1470993, 512>;

} // namespace

void ModelPointsScope::CreateFromMesh(PolyMesh* mesh, int target, bool clearBase) {
    InitPLFN();
    if (mesh == nullptr || Width <= 0 || Height <= 0) return;
    std::vector<unsigned> owner(size_t(Width) * size_t(Height), kNoOwner);
    RefreshAllFlag = true;
    Mesh = mesh;

    mpsFace::fids.Clear();
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        if (mesh->Faces[f].RTIdx == target) mpsFace::fids.Add(f);
    }
    mpsFace::pm = mesh;
    mpsFace::mps = this;
    mpsFace::Buff = owner.data();
    tbb::parallel_for(tbb::blocked_range<int>(0, mpsFace::fids.NValues), [](const tbb::blocked_range<int>& r) {
        for (int i = r.begin(); i != r.end(); ++i) mpsFace::tbb_CreateForFace(i);
    });
    comms::cLog::Message("malloc_time=%f, free_time=%f", 0.0, 0.0);

    auto uvEdges = std::make_unique<UVEdges>();
    // The bucket count has to be set before the first add, because an entry's bucket depends on
    // it.
    uvEdges->NBuckets = mesh->UVVerts.NValues + 100;
    auto posEdges = std::make_unique<PosEdges>();
    for (int i = 0; i < mpsFace::fids.NValues; ++i) {
        const int f = mpsFace::fids[i];
        const std::vector<unsigned> ring = FaceRing(mesh, f);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const unsigned a = std::min(ring[k], ring[k + 1]), b = std::max(ring[k], ring[k + 1]);
            const unsigned pa = unsigned(mesh->UVVerts[int(a)].PosIndex), pb = unsigned(mesh->UVVerts[int(b)].PosIndex);
            // Two faces that share both UV corners put two entries under one UV edge, which marks
            // it as interior. At a seam, UV edges (10, 11) and (40, 41) may both lie on positions
            // (5, 6): each has one entry here, and posEdges lets them find each other.
            uvEdges->add(bi_DWORD{a, b}, f);
            posEdges->add(bi_DWORD{std::min(pa, pb), std::max(pa, pb)}, bi_DWORD{a, b});
        }
    }
    SeamPass seam{*this, owner};
    auto texelSpace = [&](unsigned corner) {
        const comms::cVec2 uv = CornerUV(mesh, corner);
        // The half texel puts texel centres on whole numbers: at Width 256 the centre of texel
        // 127, u = 127.5 / 256, becomes 127.
        return comms::cVec2(float(Width) * uv.x - 0.5f, float(Height) * uv.y - 0.5f);
    };
    // UV borders (no second face shares the UV edge), in storage order, with their partners
    // across a seam; both sweeps walk the same list.
    struct Border {
        bi_DWORD edge;
        std::vector<bi_DWORD> partners;
    };
    std::vector<Border> borders;
    hash_context ctx;
    uvEdges->start_scan(ctx);
    while (uvEdges->next(ctx) != nullptr) {
        // The scan has already moved past the entry it returned, so its key is one position back.
        const bi_DWORD e = *uvEdges->key(ctx.Position - 1);
        if (uvEdges->size(e) != 1) continue;
        const int pa = mesh->UVVerts[int(e.a)].PosIndex, pb = mesh->UVVerts[int(e.b)].PosIndex;
        const bi_DWORD pkey{unsigned(std::min(pa, pb)), unsigned(std::max(pa, pb))};
        Border b{e, {}};
        hash_context pctx;
        posEdges->start_scan(pkey, pctx);
        while (const bi_DWORD* uv = posEdges->next(pctx)) {
            if (!(*uv == e)) b.partners.push_back(*uv);
        }
        // A border with no other UV edge on the same positions is an open edge of the mesh; it
        // gets no seam links and is left to NeighbourPadding.
        if (!b.partners.empty()) borders.push_back(std::move(b));
    }
    // The narrow sweep covers all borders before the wide one starts, so the outer band of one
    // edge cannot claim texels that lie directly on another.
    for (int w = 0; w <= 1; ++w) {
        for (const Border& b : borders) {
            const int pa = mesh->UVVerts[int(b.edge.a)].PosIndex;
            for (const bi_DWORD& p : b.partners) {
                // UV pairs are sorted by corner index, so the partner may run the other way along
                // the same positions. Matching the first position lines up both ends; otherwise
                // Across would copy from the mirrored place on the edge.
                const bool sameFirst = mesh->UVVerts[int(p.a)].PosIndex == pa;
                seam.Edge(texelSpace(b.edge.a), texelSpace(b.edge.b), texelSpace(sameFirst ? p.a : p.b),
                          texelSpace(sameFirst ? p.b : p.a), w);
            }
        }
    }
    // Follows the seam sweeps so that it fills only texels whose record is still marked as without
    // a face; those linked across a seam are padding by now.
    NeighbourPadding(*this);
    SetCurrentLayerToDirtyFaces(0, false);
    for (int i = 0; i < mpsFace::fids.NValues; ++i) InitFace(mpsFace::fids[i], clearBase);
    mpsFace::fids.Clear();
    mpsFace::Buff = nullptr;
}
