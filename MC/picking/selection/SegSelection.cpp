// The segment selection: a flood from a seed cell over connected surface that weighs every
// vertex by its place along the segment p1..p2 and carries the selection from cell to cell
// through the pool vertices that neighbouring cells share.
#include "MC/picking/selection/SelectionDisplay.h"
#include "MC/picking/selection/SurfaceSelections.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cSeg.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using comms::cVec3;

namespace {

constexpr int kMaxRounds = 80000000;

// The segment and the frame the weights are measured in (voxel space).
struct Segment {
    // N is the unit direction from P2 towards P1 with its part along the surface normal removed.
    // T, Np and B are the axes of the pen footprint and serve mode 3 only.
    cVec3 P1, P2, N, T, Np, B;
    // L is the length over which the weight falls off, and R is the footprint radius of mode 3.
    float L = 0, R = 0;
    int Mode = 0;
};

// A cell coordinate of a voxel coordinate, truncated toward zero; coordinates beyond any cell
// (or not numbers) are held at the edge of the 32-bit range, where no cell lies.
int CellCoord(float v, int cellSize) {
    // With a cell size of 8, 100.5 gives 12 and -3 gives 0. The limits come before the cast
    // because converting an out-of-range or not-a-number value to int is undefined.
    const double c = static_cast<double>(v) / cellSize;
    if (!(c > -2e9)) return -2000000000;
    if (!(c < 2e9)) return 2000000000;
    return static_cast<int>(c);
}

// 0 .. 1, a value that is not a number counting as 0.
float Clamp01(float w) { return w > 0 ? (w < 1 ? w : 1) : 0; }

float PenShapeWeight(float a, float c) {
    return PenFrameState::CurrentShapePtr != nullptr && SculptPenHooks::ShapeWeight != nullptr ? SculptPenHooks::ShapeWeight(a, c)
                                                                                                : 1.f;
}

// The raw weight of a vertex at p by the segment's mode, before clamping and shaping. A ramp,
// ball or footprint of no length or radius holds no vertex, so it weighs 0.
float RawWeight(const Segment& s, const cVec3& p) {
    switch (s.Mode) {
    case 0:
    case 1:
        if (!(s.L > 0) || !std::isfinite(s.L)) return 0;
        // The value is 1 at P2 and 0 at P1. With L = 10, a point 4 units from P2 along N gets 0.6.
        return 1 - cVec3::Dot(p - s.P2, s.N) / s.L;
    case 2:
        if (!(s.L > 0) || !std::isfinite(s.L)) return 0;
        // A ball around P1, with 1 at its centre and 0 at distance L.
        return 1 - (s.P1 - p).Length() / s.L;
    case 3: {
        if (!(s.R > 0) || !std::isfinite(s.R)) return 0;
        comms::cSeg seg;
        seg.SetFromEnds(s.P1, s.P2, 0);
        // The offset is taken from the nearest point of the segment, so the footprint is swept
        // along its whole length.
        const cVec3 d = p - seg.ProjectPoint(comms::cSeg::Segment, p).point;
        const float a = cVec3::Dot(d, s.T) / s.R, b = cVec3::Dot(d, s.Np) / s.R, c = cVec3::Dot(d, s.B) / s.R;
        if (!(a > -1 && a < 1 && b > -1 && b < 1 && c > -1 && c < 1)) return 0;
        float w = PenShapeWeight(a, c) * (SculptPenHooks::ColorOpacity != nullptr ? SculptPenHooks::ColorOpacity() : 1.f);
        const bool variation = SculptPenHooks::AllowOpacityVariation == nullptr || SculptPenHooks::AllowOpacityVariation();
        if (variation) w *= SurfaceModificatorState::Pressure;
        // Fades with the distance along Np: b = 0.5 leaves 0.75 of the weight.
        w *= 1 - b * b;
        return w < 0 ? 1 : w;
    }
    default: return 1;
    }
}

float Weight(const Segment& s, const cVec3& p) {
    float w = RawWeight(s, p);
    if (s.Mode > 3 || s.Mode < 0) return w;
    w = Clamp01(w);
    // Eases the ramp so that it is flat at both ends: 0 stays 0, 0.5 becomes 0.5625 and 1 stays 1.
    if (s.Mode == 0 || s.Mode == 2) return (2 - w) * (2 - w) * w * w;
    // A bump that is 0 at both ends of the segment and reaches 1 halfway, at w = 0.5.
    if (s.Mode == 1) return 16 * w * w * (1 - w) * (1 - w);
    return w;
}

// The flood's state across cells and passes.
class SegFlood {
public:
    SegFlood(VolumeObject& v, PickedPool& pool, const Segment& s, int subMode)
        : m_V(v), m_Pool(pool), m_S(s), m_SubMode(subMode),
          m_K(static_cast<double>(SurfaceModificatorState::Pressure) * PenFrameState::DeepDegree * 0.1) {}

    // Pass 0 floods outwards from the seed, round by round. Pass 1, which sub-mode 2 does without,
    // goes over the reached cells again without spreading, so a cell whose shared vertices had no
    // weight in its own round can still join.
    void Run(const tri_DWORD& seed) {
        Mark(seed);
        m_Reached.push_back(seed);
        const int passes = m_SubMode == 2 ? 1 : 2;
        for (int pass = 0; pass < passes && !m_Exhausted; ++pass) {
            // A flood that found no surface gives up without touching anything.
            if (pass > 0 && m_Searching) break;
            // Each pass gets the full budget again.
            m_Budget = maxcosteps;
            std::vector<tri_DWORD> front = pass == 0 ? std::vector<tri_DWORD>{seed} : m_Reached, next;
            int rounds = 0;
            bool applied = false;
            do {
                applied = false;
                for (const tri_DWORD& k : front) {
                    int S = 0;
                    if (!Process(k, S, applied)) break;
                    if (pass == 0) Spread(k, S, next);
                }
                front.clear();
                // The neighbours collected in this round become the next front, and the emptied
                // list is reused.
                std::swap(front, next);
                ++rounds;
            } while (!m_Exhausted && (applied || m_Searching) && rounds < kMaxRounds && pass == 0 &&
                     (rounds < 3 || !m_Searching));
        }
        // The flags live in the volume's cells, not in this object. Any left set would make a
        // later flood skip those cells.
        for (const tri_DWORD& k : m_Marked)
            if (VolumeCell* c = Cell(k)) c->ClearFlags(VCF_SEGMENT);
        ForEachPoolCell(m_Pool, [&](const tri_DWORD& k) {
            if (VolumeCell* c = Cell(k)) c->ClearFlags(VCF_SEGMENT);
        });
    }

private:
    VolumeCell* Cell(const tri_DWORD& k) { return m_V.GetCell(k.x, k.y, k.z, false, false, false); }
    static bool HasSurface(const VolumeCell* c) { return c != nullptr && c->Attrib != nullptr && c->Attrib->Indices.NValues > 0; }

    void Mark(const tri_DWORD& k) {
        if (VolumeCell* c = Cell(k)) {
            c->SetFlags(VCF_SEGMENT);
            m_Marked.push_back(k);
        }
    }

    // False when the budget ran out: the pass and the whole selection end.
    bool Process(const tri_DWORD& k, int& S, bool& applied) {
        VolumeCell* cell = Cell(k);
        if (!HasSurface(cell)) return true;
        m_Pool.SetContext(&m_V, cell, k.x, k.y, k.z);
        // Only cells with surface cost budget. A budget of 100 lets 99 of them through, and the
        // next one ends the selection.
        if (--m_Budget <= 0) {
            m_Exhausted = true;
            return false;
        }
        const DynArray<MCVertex, 15>& vertices = cell->Attrib->Vertices;
        const int n = vertices.NValues;
        m_W.assign(static_cast<std::size_t>(n), 0);
        m_Hit.assign(static_cast<std::size_t>(n), 0);
        bool all = true;
        for (int i = 0; i < n; ++i) {
            const float w = Weight(m_S, vertices[i].Pos);
            m_W[i] = w;
            if (m_Searching && w > 0) ++S;
            // Until a first surface cell is found, all vertices count as reached, so that cell is
            // taken whole even where its weights are 0. Later cells start from the vertices that
            // already carry weight in the pool.
            m_Hit[i] = m_Searching || Held(i);
            all = all && m_Hit[i];
        }
        if (all) {
            S = 1;
        } else {
            Grow(cell->Attrib->Indices, n);
            S = 0;
            for (int i = 0; i < n; ++i) {
                if (!(m_W[i] > 0)) continue;
                // A vertex inside the weighted range but not connected to the selection over
                // triangles loses its weight. This keeps the flood from jumping to a separate
                // sheet of surface in the same cell.
                if (!m_Hit[i]) m_W[i] = 0;
                else if (Held(i)) ++S;
            }
            if (S == 0) {
                // Another neighbour may still reach the cell through its shared vertices.
                cell->ClearFlags(VCF_SEGMENT);
                return true;
            }
        }
        Apply(k, *cell);
        applied = true;
        m_Searching = false;
        return true;
    }

    bool Held(int i) {
        const VLink* l = m_Pool.GetVertex2(i);
        return l != nullptr && l->Weight != 0;
    }

    // Spreads the reached mark over the triangles to every vertex of positive weight.
    void Grow(const DynArray<unsigned short, 15>& indices, int n) {
        const int triangles = indices.NValues / 3;
        // A triangle is closed once it has been handled. Marks change only when a triangle closes,
        // so the sweeps must come to an end.
        std::vector<char> open(static_cast<std::size_t>(triangles), 1);
        for (bool changed = true; changed;) {
            changed = false;
            for (int t = 0; t < triangles; ++t) {
                if (!open[t]) continue;
                const int c[3] = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
                // Triangles naming vertices the cell does not have are closed before their corners
                // are used as indices.
                if (c[0] >= n || c[1] >= n || c[2] >= n) {
                    open[t] = 0;
                    continue;
                }
                if (!m_Hit[c[0]] && !m_Hit[c[1]] && !m_Hit[c[2]]) continue;
                for (int j : c) {
                    // A corner of zero weight loses its mark, so growth stops there. Weights 0.4,
                    // 0.2 and 0 with the first corner reached give the marks 1, 1 and 0.
                    const char r = m_W[j] > 0;
                    if (m_Hit[j] != r) changed = true;
                    m_Hit[j] = r;
                }
                open[t] = 0;
            }
        }
    }

    void Apply(const tri_DWORD& k, VolumeCell& cell) {
        // The backup has to precede the changes to the cell.
        m_V.CreateBackup(k.x, k.y, k.z);
        // Read before the cell is added below. A cell visited again in the second pass then
        // updates its weights without adding its triangles twice.
        const bool listed = m_Pool.TouchedCells.get(k, 0, false) != nullptr;
        if (PickedPool* own = GetPickPool(m_V)) own->SetContext(&m_V, &cell, k.x, k.y, k.z);
        m_Pool.SetContext(&m_V, &cell, k.x, k.y, k.z);
        VolumeCellAttrib& a = *cell.Attrib;
        std::vector<int> links(static_cast<std::size_t>(a.Vertices.NValues), -1);
        for (int i = 0; i < a.Vertices.NValues; ++i) {
            const MCVertex& m = a.Vertices[i];
            VLink l = SelectionLink(m);
            const int li = m_Pool.AddVertex2(i, l, !listed);
            links[static_cast<std::size_t>(i)] = li;
            // A vertex that got no link keeps a negative entry in links and takes no weight.
            if (li < 0) continue;
            const long long value = static_cast<long long>(m_W[i] * 65536.0);
            // The length of the normal beyond 1 carries the selection already there: 1.25 gives
            // 16384, and a length of 1 or less gives 0.
            const double base = std::max(0.0, (static_cast<double>(m.N.Length()) - 1) * 65536);
            const double u = std::trunc(GetScreenModulator2(m.Pos, nullptr, false) * static_cast<double>(value));
            unsigned int& V = m_Pool.Links[li].Weight;
            V = Combine(V, u, base);
        }
        if (!listed) {
            m_Pool.AddCellTriangles(a, links);
            m_Pool.TouchedCells.add(k, 1);
        }
        m_V.MarkDirtyCell(k.x, k.y, k.z, true);
    }

    // Sub-modes 2 and 3 add to or subtract from the selection held in the normal and ignore V, so
    // visiting a cell twice does not accumulate. With base 16384, u 32768 and a factor of 0.5,
    // they give 32768 and 0 before the clamp. Other sub-modes combine with V.
    unsigned int Combine(unsigned int V, double u, double base) const {
        const double full = kFullSelection;
        // A modulation that is not a number adds nothing.
        if (!std::isfinite(u)) u = 0;
        if (m_SubMode == 2) return static_cast<unsigned int>(std::clamp(std::trunc(u * m_K + base), 0.0, full));
        if (m_SubMode == 3) return static_cast<unsigned int>(std::clamp(std::trunc(base - u * m_K), 0.0, full));
        return CombineSelection(V, static_cast<long long>(std::clamp(u, -full, full)), m_SubMode);
    }

    // After cell k: its neighbours with surface join the next round when it found selection.
    void Spread(const tri_DWORD& k, int S, std::vector<tri_DWORD>& next) {
        // A cell without contact to the selection does not pass it on, except while the flood
        // still looks for its first surface.
        if (!(S > 0 || m_Searching)) return;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const tri_DWORD q{k.x + dx, k.y + dy, k.z + dz};
                    VolumeCell* c = Cell(q);
                    if (!HasSurface(c) || c->HasFlags(VCF_SEGMENT)) continue;
                    next.push_back(q);
                    m_Reached.push_back(q);
                    // Marked at once, so another cell of the same round does not queue it again.
                    Mark(q);
                }
        if (S > 0) m_Searching = false;
    }

    VolumeObject& m_V;
    PickedPool& m_Pool;
    // Held by reference, so the segment has to outlive the flood.
    const Segment& m_S;
    const int m_SubMode;
    const double m_K;
    // True until the first cell with surface has been applied.
    bool m_Searching = true;
    bool m_Exhausted = false;
    int m_Budget = 0;
    // m_Marked lists the cells whose flags must be cleared at the end, m_Reached those the second
    // pass visits.
    std::vector<tri_DWORD> m_Marked, m_Reached;
    // Weights and reached marks of the cell being processed, indexed by its vertices and refilled
    // for each cell.
    std::vector<float> m_W;
    std::vector<char> m_Hit;
};

} // namespace

cVec3 VolumeObject::CreateSegSelection(cVec3 p1, cVec3 p2, cVec3 n, PickedPool& pool, comms::cMat4& frame, int mode,
                                       int subMode) {
    // The bucket count is set only while the map has no table yet.
    if (pool.KeyMap.Heads == nullptr) pool.KeyMap.NBuckets = 0x7FFFF;
    Segment s;
    s.P1 = p1;
    s.P2 = p2;
    s.Mode = mode;
    s.R = SurfaceModificatorState::Radius;
    TransformScalarInv(s.R);

    // The flood starts at the end where the raw weight is 1: the ball's centre in mode 2, P2 for
    // the ramps.
    const cVec3 seed = mode == 2 ? p1 : p2;
    tri_DWORD start{CellCoord(seed.x, CellSize), CellCoord(seed.y, CellSize), CellCoord(seed.z, CellSize)};
    // In surface mode the first cell whose bounding box holds the seed replaces the computed one.
    // If no box holds it, the computed cell stays.
    if (SurfMode) {
        bool found = false;
        ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* c) {
            if (found || c->Attrib == nullptr) return;
            const AABoundBox& b = c->Attrib->Box;
            if (seed.x >= b.Min.x && seed.y >= b.Min.y && seed.z >= b.Min.z && seed.x <= b.Max.x && seed.y <= b.Max.y &&
                seed.z <= b.Max.z) {
                start = k;
                found = true;
            }
        });
    }

    const cVec3 D = p1 - p2;
    cVec3 C = cVec3::Cross(D, n);
    // Removes the part of D along n. For n = (0, 0, 1) and D = (3, 4, 5), C is (4, -3, 0) and N is
    // (3, 4, 0), normalized to (0.6, 0.8, 0), which makes L 5.
    cVec3 N = cVec3::Cross(n, C);
    FastNormalize(N);
    FastNormalize(C);
    s.N = N;
    frame.SetRow(0, comms::cVec4(n.x, n.y, n.z, 0));
    frame.SetRow(1, comms::cVec4(-N.x, -N.y, -N.z, 0));
    frame.SetRow(2, comms::cVec4(C.x, C.y, C.z, 0));
    // The ball uses the true distance between the ends; the other modes use the length along N.
    s.L = mode == 2 ? (p2 - p1).Length() : cVec3::Dot(D, N);
    if (mode == 3 && SurfaceFrameHooks::GetTNB != nullptr) SurfaceFrameHooks::GetTNB(s.T, s.Np, s.B, false);

    SegFlood flood(*this, pool, s, subMode);
    flood.Run(start);

    const cVec3 centre = ShowSelection(pool).PeakedCentre();
    // The origin is filled in last because the centre is known only after the flood.
    frame.SetRow(3, comms::cVec4(centre.x, centre.y, centre.z, 1));
    return centre;
}
