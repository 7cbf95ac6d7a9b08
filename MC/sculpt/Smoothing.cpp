// Smoothing of the density field: the smoothing dab with its bias and raise/lower modes, the
// plain whole-volume smoothing, and the symmetric dab.
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/NeighbourSamples.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/ScratchBlocks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"
#include "framework/core/cMath.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell without a filled block has the same density everywhere, held in Uniform. The scratch
// block is not consulted, so the smoothing bodies compare against the state before their pass.
unsigned short OldSample(const VolumeCell& cell, int index) {
    const unsigned short* src = cell.FilledVox();
    return src != nullptr ? src[index] : cell.Uniform;
}

} // namespace

// Publishes the dab's parameters in globals, because the per-cell body receives nothing but cell
// coordinates, and then runs MakeSmoothingInCell over the dab. Calls must therefore not overlap.
void VolumeObject::PerformSmoothing(comms::cVec3 center, float radius, float bias, int mode) {
    global_vc_Pos = center;
    global_vc_radius = radius;
    const int q = static_cast<int>(std::floor(comms::cMath::Rand01() * 32768 + 0.5f));
    // The step passed to AxisSum is drawn at random for each dab: with SmoothDegree 1, q = 16384
    // gives 2.64, truncated to 2. In the raise and lower modes it is 1 for q below 15000 and 2
    // otherwise. The test for bias or accurate smoothing comes last, so it overrides both with 1.
    int step = static_cast<int>(float(q) * PenFrameState::SmoothDegree / 10000 + 1);
    if (mode != 0) step = std::min(q / 15000 + 1, 2);
    if (bias != 0 || VoxelSculptToolState::AccurateSmoothing) step = 1;
    global_smooth_step = step;
    global_sm_mode = mode;
    // The lower limit keeps the divisor 6 + bias in MakeSmoothingInCell at 2 or more, so it can't
    // reach zero.
    global_sm_add = std::clamp(bias, -4.f, 16.f);
    // If the device hook returns false, the dab falls through to the pass below. The hook gets the
    // bias before clamping.
    if (VoxelSculptToolState::DeviceStrokes() && SculptHooks::DeviceSmoothing != nullptr && CheckIfUseCUDA(radius) &&
        SculptHooks::DeviceSmoothing(*this, center, radius, bias, mode))
        return;
    DoubleBufferedPass(*this, center, radius, &VolumeObject::MakeSmoothingInCell);
}

// Runs one complete dab per symmetry transform, each with its own random step. The given centre
// itself is smoothed only if some transform maps it onto itself, and an empty list does nothing.
void VolumeObject::PerformSmoothingSymm(comms::cVec3 center, float radius, float bias, int mode) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    for (int n = 0; n < copies.Count(); ++n) {
        comms::cVec3 c = center;
        c.TransformCoordinate(copies[n]);
        PerformSmoothing(c, radius, bias, mode);
    }
}

VolumeCell* VolumeObject::MakeSmoothingInCell(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr || cell->TempVox == nullptr) return cell;
    const float bias = global_sm_add, radius = global_vc_radius;
    const int mode = global_sm_mode;
    const comms::cVec3 centre = global_vc_Pos;
    const bool squared = bias != 0 || (mode != 0 && radius > 1);
    const float pressure = squared ? SurfaceModificatorState::Pressure
                                   : SurfaceModificatorState::Pressure * PenFrameState::SmoothDegree;
    // A negative bias also adds a constant, so that even empty space gains density: -4 gives
    // floor(6553.5) = 6553, weighted by s below.
    const double e = bias < 0 ? std::floor(bias * -65535.0 / 40) : 0;
    NeighbourSamples around(*this, *cell, x, y, z, false);
    bool changed = false;
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                const int index = CellSampleIndex(i, j, k);
                const unsigned short old = OldSample(*cell, index);
                unsigned short out = old;
                const comms::cVec3 p(float(CellSize * x + i), float(CellSize * y + j), float(CellSize * z + k));
                const float t = (centre - p).Length() / radius;
                // The weight falls from 1 at the centre to 0 at the radius; halfway it is 0.75, or
                // 0.5625 when squared. Samples beyond the radius, and all samples for radius 0,
                // keep their old density.
                float w = 1 - t * t;
                if (w > 0) {
                    if (squared) w *= w;
                    const double s = double(w) * pressure;
                    const double sum = around.AxisSum(i, j, k, global_smooth_step);
                    // Blends the old density with the neighbour sum over 6 + bias, so a positive
                    // bias lowers a uniform area and a negative one raises it. The last factor
                    // then pushes the result away from 32768: at s = 1, 40000 becomes 40072. This
                    // can overshoot both ends of the range, hence the limits in the next
                    // statement.
                    const double n = ((1 - s) * old + e * s + s * sum / (6 + bias) - 32768) * (1 + 0.01 * s) + 32768;
                    const unsigned short smooth = n < 0 ? 0 : n > 65535 ? 65535 : static_cast<unsigned short>(n);
                    if (mode > 0) {
                        // Raising exaggerates the gain by 1 + s: old 20000 and smooth 24000 with s
                        // = 0.5 give 26000. Lowering, below, takes the smoothed value without such
                        // a gain.
                        out = smooth > old ? static_cast<unsigned short>(std::min(
                                                 std::trunc(old + (double(smooth) - old) * (1 + s)), 65535.0))
                                           : old;
                    } else if (mode < 0) {
                        out = std::min(smooth, old);
                    } else {
                        out = smooth;
                    }
                }
                changed |= out != old;
                // Unchanged samples are written too, because the scratch block stands for the
                // whole cell.
                cell->TempVox[index] = out;
            }
    CompactScratch(*cell, changed);
    return cell;
}

// Plain average for TotalSmooth, without falloff, pressure or bias. The fraction is dropped, so a
// sum of 100003 gives 16667, while six equal neighbours reproduce their value exactly.
VolumeCell* VolumeObject::MakeSmoothingInCell2(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr || cell->TempVox == nullptr) return cell;
    NeighbourSamples around(*this, *cell, x, y, z, false);
    bool changed = false;
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                const int index = CellSampleIndex(i, j, k);
                const unsigned short out = static_cast<unsigned short>(around.AxisSum(i, j, k, global_smooth_step) / 6);
                changed |= out != OldSample(*cell, index);
                cell->TempVox[index] = out;
            }
    CompactScratch(*cell, changed);
    return cell;
}

void VolumeObject::TotalSmooth(int passes) {
    // Without a pass nothing may change, and no scratch block may stay behind to replace a
    // cell's densities later.
    if (passes <= 0) return;
    DynArray<tri_DWORD, 15> cells;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        bool listed = cell->Vox != nullptr;
        // A cell without a block is listed too if one of its 26 neighbours has one, since
        // smoothing can carry density across the border. The index d encodes the offset in base 3:
        // 5 is (1, 0, -1), and 13 is the cell itself.
        for (int d = 0; d < 27 && !listed; ++d) {
            if (d == 13) continue;
            const VolumeCell* near = FindCell(k.x + d % 3 - 1, k.y + d / 3 % 3 - 1, k.z + d / 9 - 1);
            listed = near != nullptr && near->Vox != nullptr;
        }
        if (listed) cells.Add(k);
    });
    int kept = 0;
    for (int n = 0; n < cells.NValues; ++n) {
        const tri_DWORD k = cells[n];
        VolumeCell* cell = GetCell(k.x, k.y, k.z, true, true, false);
        if (cell == nullptr) continue;
        if (cell->TempVox == nullptr) cell->TempVox = AllocVox();
        // Packs the list in place, dropping cells that got no scratch block; kept never passes n,
        // so no unread entry is overwritten.
        if (cell->TempVox != nullptr) cells[kept++] = k;
    }
    cells.NValues = kept;
    global_smooth_step = 1;
    global_sm_add = 0;
    global_sm_mode = 0;
    for (int pass = 0; pass < passes; ++pass) {
        Perform_MT_Operation(cells, &VolumeObject::MakeSmoothingInCell2, 32);
        // The last result stays in the scratch blocks for InstallScratchBlocks to take over.
        if (pass + 1 == passes) break;
        // The next pass reads this pass's result: blocks take the new densities, cells without
        // a block the value their body computed.
        for (int n = 0; n < cells.NValues; ++n) {
            VolumeCell* cell = GetCell(cells[n].x, cells[n].y, cells[n].z, false, false, false);
            if (cell == nullptr || cell->TempVox == nullptr) continue;
            if (cell->Vox != nullptr) {
                std::copy(cell->TempVox, cell->TempVox + kCellSamples, cell->Vox);
                // The copy has filled the whole block, so the mark of a pending fill must go.
                cell->ClearFlags(VCF_UNFILLED);
            } else {
                cell->Uniform = cell->TempVox[0];
            }
        }
    }
    InstallScratchBlocks(*this, cells, false);
}
