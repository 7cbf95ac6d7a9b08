// The mode-by-mode rule of the voxel tool's option groups.
#include "MC/tool/VoxelToolClassMask.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "ui/tools/PenSelection.h"

#include <initializer_list>

namespace {

using S = VoxelSculptToolState;
using H = VoxelToolOptionHooks;

// Builds the option mask in two passes. VoxelToolClassMask first sets the bits for the listed
// modes and for an active selection, then ModeGroups adds the bits of the mode. If ModeGroups
// returns true the mask is finished; otherwise SharedGroups adds the last bits. Since bits are
// only added, those set early survive either way.
bool InList(int mode, std::initializer_list<int> modes) {
    for (int m : modes)
        if (m == mode) return true;
    return false;
}

// The groups that depend on the mode alone or on the mode's own state (the first pass); false
// when the mode continues to the shared second pass with `m` updated.
bool ModeGroups(int mode, unsigned& m) {
    switch (mode) {
        case 12: m |= 0x200; return true;
        case 13: m |= 0x400; return true;
        case 30:
            // Mode 30 goes on to the second pass. With no selection, TransformMode 0 and both
            // merge options off, the mask is 0x4020102 here and 0x4020103 after SharedGroups adds
            // 0x1.
            m |= 0x102;
            if (S::MergeAsSkin) m |= 0x8000000;
            if (S::TransformMode == 0) m |= 0x4000000;
            m |= S::MergeToSeparateInstances ? 0x10000 : 0x20000;
            return false;
        case 22: m |= 0x80080000; return false;
        case 39:
            // A missing hook counts as a simulation that is not running.
            m |= (H::ClothSimulationRuns != nullptr && H::ClothSimulationRuns()) ? 0x20000000 : 0x10000000;
            return true;
        case 33: m |= 0x8; return true;
        case 34: m |= 0x4; return true;
        case 32:
            // Running the brush along the curve takes precedence over whether a curve is current;
            // 0x100 is set in all three cases.
            if (S::RunBrushAlongCurve)
                m |= 0x40000100;
            else
                m |= (H::CurvesBoxCurrentCurve == nullptr || H::CurvesBoxCurrentCurve() == -1) ? 0x120 : 0x140;
            return true;
        case 38: m |= 0x1000100; return true;
        case 8: m |= 0x80; return true;
        default: return false;
    }
}

unsigned SharedGroups(int mode, unsigned m) {
    switch (mode) {
        case 9:
        case 10: return m | 0x1000;
        case 31: return m | 0x2000;
        case 16: return m | (S::TRN_MODE == 3 ? 0xC000 : 0x4000);
        case 21: return m | 0x80000;
        case 22:
        // For mode 22 the 0x80000 bit is already set by the first pass, so only TransformMode 0
        // changes its mask here.
        case 30: return S::TransformMode != 0 ? m | 0x80000 : m | 0x1;
        case 23: return m | 0x40100;
        case 24: return m | 0x100100;
        case 37: return m | 0x800100;
        case 25: return m | 0x2000100;
        default: return m | 0x1;
    }
}

}  // namespace

unsigned VoxelToolClassMask(int mode, bool showAll) {
    if (showAll) return 0xFFFFFFFF;
    unsigned m = InList(mode, {0, 5, 6, 12, 13, 40, 41, 42, 43, 45}) ? 0x800 : 0;
    const int selection = PenSelectionState::SelectionMode;
    const bool rectDistorts = H::SupportRectSurfDistortion != nullptr && H::SupportRectSurfDistortion();
    // An active selection adds nothing in modes 27 to 29 or while rectangle distortion is
    // supported.
    if (selection != 0 && !InList(mode, {27, 28, 29}) && !rectDistorts) {
        m |= 0x200000;
        // This bit depends on the one above and is not set without an active selection.
        if (S::BorderStyle == 2) m |= 0x400000;
    }
    if (ModeGroups(mode, m)) return m;
    return SharedGroups(mode, m);
}

unsigned VoxelSculptTool::GetClassMask() { return VoxelToolClassMask(VoxelSculptToolState::CurrentMode, VoxelSculptToolState::ShowAllMembers); }

bool VoxelSculptTool::ShouldSaveInShortForm() { return false; }
