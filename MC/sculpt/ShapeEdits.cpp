// Shape-function edits of the density field: the search for the cells a shape reaches, their
// preparation, the parallel per-cell combination of the shape with the stored densities, and
// the release of uniform blocks afterwards.
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/ScratchBlocks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"
#include "ui/tools/ModificatorState.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFullDensity = 65535;

// A shape value as a density: below 0 (and NaN) empty, above 1 full; branch-free, so that the
// block loops below vectorise.
unsigned ShapeDensity(float f) { return static_cast<unsigned>((f >= 0 ? std::min(f, 1.f) : 0.f) * kFullDensity); }

// A blended density from a float already scaled to 0..65535; truncated, out-of-range values limited.
unsigned ScaledDensity(float f) {
    if (!(f > 0)) return 0;
    if (f > kFullDensity) return kFullDensity;
    return static_cast<unsigned>(f);
}

// The float-to-int conversion of the cell search: a value outside the int range (or NaN)
// gives the most negative int, as the processor's truncating conversion does.
long long SampleToInt(float f) {
    if (!(f > static_cast<float>(INT_MIN) && f < static_cast<float>(INT_MAX))) return INT_MIN;
    return static_cast<long long>(static_cast<int>(f));
}

// The rows of the combination table of a shape density v with the stored density.
enum class Rule { Max, Invert, Min, Remove };

Rule RuleOf(bool add, int subtract) {
    if (subtract == 0) return Rule::Max;
    if (add) return Rule::Remove;
    return subtract == 1 ? Rule::Invert : Rule::Min;
}

template <Rule R>
unsigned Combined(unsigned v, unsigned old) {
    if constexpr (R == Rule::Max) return std::max(v, old);
    else if constexpr (R == Rule::Invert) return std::min(kFullDensity - v, old);
    else if constexpr (R == Rule::Min) return std::min(v, old);
    else return old > v ? old - v : 0;
}

// Combines the shape values of a block with its stored densities `old` into `out` (which may be
// `old`); true when some density changed.
template <Rule R>
bool CombineBlock(const float* shape, const unsigned short* old, unsigned short* out) {
    unsigned changed = 0;
    for (int n = 0; n < kCellSamples; ++n) {
        const unsigned o = old[n], next = Combined<R>(ShapeDensity(shape[n]), o);
        changed |= next ^ o;
        out[n] = static_cast<unsigned short>(next);
    }
    return changed != 0;
}

bool CombineBlock(Rule rule, const float* shape, const unsigned short* old, unsigned short* out) {
    switch (rule) {
    case Rule::Max: return CombineBlock<Rule::Max>(shape, old, out);
    case Rule::Invert: return CombineBlock<Rule::Invert>(shape, old, out);
    case Rule::Min: return CombineBlock<Rule::Min>(shape, old, out);
    case Rule::Remove: break;
    }
    return CombineBlock<Rule::Remove>(shape, old, out);
}

// How the two searching forms compare a sample with the stored density.
struct SearchRules {
    bool Cap;          // samples above 65535 count as 65535
    bool InvertBoth;   // the stored density is inverted for subtract 2 as well as 1
    bool Absolute;     // |sample - stored| instead of sample - stored
};

// Samples the six faces of cell (cx, cy, cz); returns true when the shape rises above the
// stored field somewhere there, with the faces touched from then on in `faces`. With `interior`
// every voxel of the cell is sampled, so that a shape lying wholly inside it is found too.
bool TestCell(VolumeObject& v, float (*fn)(comms::cVec3), int cx, int cy, int cz, int stride, bool checkOld,
              bool useTemp, int subtract, const SearchRules& rules, VOCellCash& cache, bool interior, int& faces) {
    const int n = v.CellSize;
    long long m = 0;
    faces = 0;
    if (interior) stride = 1;
    for (int k = 0; k <= n; k += stride)
        for (int j = 0; j <= n; j += stride)
            for (int i = 0; i <= n; i += stride) {
                const bool onFace = i == 0 || i == n || j == 0 || j == n || k == 0 || k == n;
                if (!onFace && !interior) continue;
                const int x = n * cx + i, y = n * cy + j, z = n * cz + k;
                long long s = SampleToInt(fn(comms::cVec3(float(x), float(y), float(z))) * kFullDensity);
                if (rules.Cap) s = std::min<long long>(s, kFullDensity);
                if (checkOld) {
                    long long d = v.GetPreciseValue(x, y, z, &cache, !useTemp);
                    if (subtract == 1 || (rules.InvertBoth && subtract == 2)) d = kFullDensity - d;
                    s = rules.Absolute ? std::llabs(s - d) : s - d;
                    if (s <= 1) s = 0;
                }
                m = std::max(m, s);
                if (m <= 0 || !onFace) continue;
                if (i == 0) faces |= 0x01;
                if (i == n) faces |= 0x02;
                if (j == 0) faces |= 0x04;
                if (j == n) faces |= 0x08;
                if (k == 0) faces |= 0x10;
                if (k == n) faces |= 0x20;
            }
    return m > 0;
}

// Breadth-first search from the cells already in `work` (all of them in `visited`); the
// accepted cells go to `result`; with `wholeStart` the first cell is sampled throughout. The search runs by rings: the cells of one ring are tested in
// parallel (a test only reads), then, in list order, the accepted ones are recorded and their
// unvisited neighbours appended, so the lists come out as a one-by-one search makes them.
void SearchCells(VolumeObject& v, float (*fn)(comms::cVec3), DynArray<tri_DWORD, 15>& work, VolumeBitSet& visited,
                 int limit, int stride, bool checkOld, bool useTemp, int subtract, const SearchRules& rules,
                 bool wholeStart, DynArray<tri_DWORD, 15>& result) {
    std::vector<int> faces;  // per cell of the ring: its face bits, or -1 when not accepted
    for (int pos = 0; pos < work.NValues && pos < limit;) {
        const int end = std::min(work.NValues, limit);
        faces.assign(static_cast<size_t>(end - pos), -1);
        // Ranges of up to eight cells are not split: so little work is not worth waking a worker.
        tbb::parallel_for(tbb::blocked_range<int>(pos, end, 8), [&](const tbb::blocked_range<int>& range) {
            VOCellCash cache;
            for (int n = range.begin(); n != range.end(); ++n) {
                const tri_DWORD& c = work[n];
                int f = 0;
                const bool interior = wholeStart && n == 0;
                if (TestCell(v, fn, c.x, c.y, c.z, stride, checkOld, useTemp, subtract, rules, cache, interior, f))
                    faces[n - pos] = f;
            }
        });
        for (int n = pos; n < end; ++n) {
            const int f = faces[n - pos];
            if (f < 0) continue;
            const tri_DWORD c = work[n];
            result.Add(c);
            for (int b = 0; b < 6; ++b) {
                if (!(f & (1 << b))) continue;
                tri_DWORD next = c;
                int& axis = b / 2 == 0 ? next.x : b / 2 == 1 ? next.y : next.z;
                axis += (b & 1) ? 1 : -1;
                if (visited.get(next)) continue;
                visited.set(next, true);
                work.Add(next);
            }
        }
        pos = end;
    }
}

// Creates and backs up every found cell and gives it a block to edit (a scratch block with
// `useTemp`, else its own block with the fill deferred).
void PrepareCells(VolumeObject& v, const DynArray<tri_DWORD, 15>& cells, bool useTemp) {
    for (int n = 0; n < cells.NValues; ++n) {
        const tri_DWORD& c = cells[n];
        VolumeCell* cell = v.GetCell(c.x, c.y, c.z, true, true, false);
        if (cell == nullptr) continue;
        if (useTemp) {
            if (cell->TempVox == nullptr) cell->TempVox = v.AllocVox();
        } else {
            cell->Explicit(1, false);
        }
    }
}

// Empties every cell that the intersect edit did not reach, with its backup; the reached ones
// lose their mark.
void ClearUnreached(VolumeObject& v) {
    ForEachCell(v, [&v](const tri_DWORD& k, VolumeCell* cell) {
        if (cell->GetFlags() & kReachedByIntersect) {
            cell->ClearFlags(kReachedByIntersect);
            return;
        }
        v.GetCell(k.x, k.y, k.z, false, true, false);
        cell->FreeAttributes();
        v.FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->ClearFlags(VCF_UNFILLED);
        cell->SetFlags(VCF_OUTSIDE | VCF_INSIDE | VCF_DIRTY);
        cell->Uniform = 0;
        v.MarkDirtyCell(k.x, k.y, k.z, false);
    });
}

// The cell of a per-cell body with a filled block to write, or null.
VolumeCell* BodyCell(VolumeObject& v, int x, int y, int z) {
    VolumeCell* cell = v.GetCell(x, y, z, false, false, false);
    if (cell == nullptr) return nullptr;
    cell->Explicit(2, false);
    return cell->Vox != nullptr ? cell : nullptr;
}

// The values of a shape function at the 9^3 voxel points of cell (x, y, z), in block order.
template <class Value>
void ShapeAtCell(Value (*fn)(comms::cVec3), int cellSize, int x, int y, int z, Value* out) {
    const int ox = cellSize * x, oy = cellSize * y, oz = cellSize * z;
    for (int k = 0; k < kCellEdge; ++k) {
        const float pz = float(oz + k);
        for (int j = 0; j < kCellEdge; ++j) {
            const float py = float(oy + j);
            for (int i = 0; i < kCellEdge; ++i) *out++ = fn(comms::cVec3(float(ox + i), py, pz));
        }
    }
}

} // namespace

void VolumeObject::CreateFuncShape(float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box, int subtract,
                                   bool add, bool checkOld, bool useTemp) {
    global_vc_add = add;
    global_vc_Pos = pos;
    global_vc_Subtract = subtract;
    global_vc_fn = fn;

    comms::cVec3 minp = box.Min, maxp = box.Max;
    if (SimplePen) {
        const comms::cVec3 c = (box.Min + box.Max) * 0.5f;
        const bool wide = (box.Max - box.Min).Length() > 1000;
        const comms::cVec3 d = wide ? comms::cVec3(20, 20, 20) : comms::cVec3::Zero;
        minp = c - d;
        maxp = c + d;
    }
    global_vc_minp = minp;
    global_vc_maxp = maxp;

    tri_DWORD start;
    int* axes[3] = {&start.x, &start.y, &start.z};
    for (int a = 0; a < 3; ++a) {
        const int lo = static_cast<int>(std::floor(minp[a] / float(CellSize)));
        const int hi = static_cast<int>(std::floor(maxp[a] / float(CellSize)));
        *axes[a] = (lo + hi) / 2;
    }
    DynArray<tri_DWORD, 15> work;
    VolumeBitSet visited;
    const tri_DWORD seeds[7] = {start,
                                {start.x - 1, start.y, start.z}, {start.x + 1, start.y, start.z},
                                {start.x, start.y - 1, start.z}, {start.x, start.y + 1, start.z},
                                {start.x, start.y, start.z - 1}, {start.x, start.y, start.z + 1}};
    for (const tri_DWORD& s : seeds) {
        work.Add(s);
        visited.set(s, true);
    }

    float r = std::min(SurfaceModificatorState::PrevR, SurfaceModificatorState::Radius);
    TransformScalarInv(r);
    const int stride = r < 1 ? 1 : r < 4 ? 2 : 4;
    const int limit = fn == GetSphereSegValue ? 3000000 : 150000;

    static DynArray<tri_DWORD, 15> List;
    List.NValues = 0;
    SearchCells(*this, fn, work, visited, limit, stride, checkOld, useTemp, subtract, SearchRules{true, false, false},
                true, List);
    PrepareCells(*this, List, useTemp);
    Perform_MT_Operation(List, useTemp ? &VolumeObject::CreateFuncShapeInCellUsingTemp : &VolumeObject::CreateFuncShapeInCell,
                         32);
    InstallScratchBlocks(*this, List, subtract == 2);
    if (subtract == 2) ClearUnreached(*this);
}

void VolumeObject::CreateFuncShape(float (*fn)(comms::cVec3), comms::cList<tri_DWORD>& cells, int subtract, bool add,
                                   bool checkOld, bool useTemp) {
    global_vc_add = add;
    global_vc_Subtract = subtract;
    global_vc_fn = fn;

    DynArray<tri_DWORD, 15> work;
    VolumeBitSet visited;
    for (int n = 0; n < cells.Count(); ++n) {
        if (visited.get(cells[n])) continue;
        work.Add(cells[n]);
        visited.set(cells[n], true);
    }
    float r = std::min(SurfaceModificatorState::PrevR, SurfaceModificatorState::Radius);
    TransformScalarInv(r);
    const int stride = r < 1 ? 1 : r < 4 ? 2 : 4;

    static DynArray<tri_DWORD, 15> List;
    List.NValues = 0;
    SearchCells(*this, fn, work, visited, 300000, stride, checkOld, useTemp, subtract, SearchRules{false, true, true}, false,
                List);
    PrepareCells(*this, List, useTemp);
    Perform_MT_Operation(List, useTemp ? &VolumeObject::CreateFuncShapeInCellUsingTemp : &VolumeObject::CreateFuncShapeInCell,
                         32);
    InstallScratchBlocks(*this, List, subtract == 2);
    if (subtract == 2) ClearUnreached(*this);
}

void VolumeObject::CreateFuncShapeWeighted(comms::cVec2 (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box,
                                           bool subtract, bool add) {
    global_vc_Pos = pos;
    global_vc_Subtract = subtract ? 1 : 0;
    global_vc_fn2 = fn;
    global_vc_add = add;
    global_vc_minp = box.Min;
    global_vc_maxp = box.Max;

    const int n = CellSize;
    int lo[3], hi[3], size[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = static_cast<int>(std::floor((box.Min[a] - float(BorderWidth)) / float(n)));
        hi[a] = static_cast<int>(std::floor((box.Max[a] + float(BorderWidth)) / float(n)));
        size[a] = hi[a] - lo[a] + 2;
        if (size[a] > 100) return;
    }
    // Largest shape value around every corner of the range's cells.
    DynArray<float, 15> corners;
    if (corners.Add(0.f, size[0] * size[1] * size[2]) < 0) return;
    auto corner = [&](int x, int y, int z) -> float& {
        return corners[(x - lo[0]) + size[0] * ((y - lo[1]) + size[1] * (z - lo[2]))];
    };
    for (int z = lo[2]; z <= hi[2] + 1; ++z)
        for (int y = lo[1]; y <= hi[1] + 1; ++y)
            for (int x = lo[0]; x <= hi[0] + 1; ++x) {
                float best = 0;
                for (int c = 0; c < 8; ++c)
                    best = std::max(best, fn(comms::cVec3(float(n * x + ((c & 1) ? 4 : 0)), float(n * y + ((c & 2) ? 4 : 0)),
                                                          float(n * z + ((c & 4) ? 4 : 0))))
                                              .x);
                corner(x, y, z) = best;
            }
    DynArray<tri_DWORD, 15> list;
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) {
                bool reached = false;
                for (int c = 0; c < 8 && !reached; ++c)
                    reached = corner(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1)) > 0;
                if (!reached) continue;
                list.Add(tri_DWORD{x, y, z});
            }
    PrepareCells(*this, list, false);
    Perform_MT_Operation(list, &VolumeObject::CreateFuncShapeInCellW, 32);
    InstallScratchBlocks(*this, list, false);
}

VolumeCell* VolumeObject::CreateFuncShapeInCell(int x, int y, int z) {
    VolumeCell* cell = BodyCell(*this, x, y, z);
    if (cell == nullptr) return nullptr;
    float shape[kCellSamples];
    ShapeAtCell(global_vc_fn, CellSize, x, y, z, shape);
    const bool changed = CombineBlock(RuleOf(global_vc_add, global_vc_Subtract), shape, cell->Vox, cell->Vox);
    cell->Compact(false, false);
    if (changed) cell->SetFlags(VCF_DIRTY);
    return cell;
}

VolumeCell* VolumeObject::CreateFuncShapeInCellUsingTemp(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr || cell->TempVox == nullptr) return cell;
    float shape[kCellSamples];
    ShapeAtCell(global_vc_fn, CellSize, x, y, z, shape);
    unsigned short uniform[kCellSamples];
    const unsigned short* src = cell->FilledVox();
    if (src == nullptr) {
        std::fill(uniform, uniform + kCellSamples, cell->Uniform);
        src = uniform;
    }
    const bool add = global_vc_add;
    // Without the additive variant every removing mode subtracts the shape here.
    const int subtract = !add && global_vc_Subtract != 0 ? 1 : global_vc_Subtract;
    CompactScratch(*cell, CombineBlock(RuleOf(add, subtract), shape, src, cell->TempVox));
    return cell;
}

VolumeCell* VolumeObject::CreateFuncShapeInCellW(int x, int y, int z) {
    VolumeCell* cell = BodyCell(*this, x, y, z);
    if (cell == nullptr) return nullptr;
    comms::cVec2 shape[kCellSamples];
    ShapeAtCell(global_vc_fn2, CellSize, x, y, z, shape);
    const bool subtract = global_vc_Subtract != 0;
    unsigned short* d = cell->Vox;
    bool changed = false;
    for (int n = 0; n < kCellSamples; ++n) {
        const float v = shape[n].x, w = shape[n].y, f = d[n] / float(kFullDensity);
        unsigned next;
        if (subtract) {
            next = ScaledDensity((std::min(1 - v, f) * w + (1 - w) * f) * kFullDensity);
        } else {
            const float r = std::max(0.f, v * w + f * (1 - w));
            const unsigned candidate = w > 1 ? kFullDensity : ScaledDensity(r * kFullDensity);
            next = std::max<unsigned>(candidate, d[n]);
        }
        changed |= next != d[n];
        d[n] = static_cast<unsigned short>(next);
    }
    cell->Compact(false, false);
    if (changed) cell->SetFlags(VCF_DIRTY);
    return cell;
}
