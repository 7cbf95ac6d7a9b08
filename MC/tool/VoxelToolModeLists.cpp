// The two mode lists of the voxel tool, the extensions' places in them, the choice of an entry
// and the test that tells surface tools from voxel tools.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "MC/curves/VoxelExts.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Supplies the tool's mode lists and translates between a position in a list and a mode number.
// Two constant tables, one for voxel volumes and one for surface volumes, fill their enumerators
// on first use, and extensions are then slotted in after the tools they name. Choosing an entry
// and reporting the active one both count only selectable entries, so they must skip headers in
// the same way. The current volume's SurfMode decides which list applies, and it also settles the
// modes that both kinds of volume share.
struct ModeEntry {
    const char* Name;
    int Value;
};

// Headers carry negative values; the same mode keeps its name in both lists.
constexpr ModeEntry kVoxelModes[] = {
    {"*Voxels", -1},           {"SCULP_GROW", 0},        {"SCULPT_SMOOTH", 1},    {"SCULP_FILL", 2},
    {"SCULP_CLAY", 3},         {"SCULPT_CARVE", 4},      {"SCULPT_ALPGROW", 5},   {"SCULPT_BUILD", 6},
    {"SCULPT_EXTRUDE", 7},     {"SCULP_SPHERE", 8},      {"SCULPT_BRANCH", 9},    {"SCULPT_RASPFILE", 10},
    {"SCULP_VXPLANE", 11},     {"SCULP_VXPINCH", 12},    {"SCULP_VXFOLLOW", 13},  {"*Adjust", -2},
    {"SCULPT_MEASURE", 14},    {"SCULPT_PICK", 15},      {"SCULPT_TRANSPOSE", 16}, {"SCULP_MOVE", 17},
    {"SCULP_HIDE", 18},        {"SCULP_CLHIDE", 19},     {"SCULPT_COPY", 20},     {"SCULPT_TRANSFORM", 21},
    {"SCULP_INST", 22},        {"SCULP_WRAP", 23},       {"SCULPT_AXIAL", 24},    {"SCULPT_BARELIEF", 25},
    {"*Objects", -3},          {"SCULPT_LOGO", 26},      {"SCULPT_CUTNCLONE", 27}, {"SCULPT_CLONE", 28},
    {"SCULPT_RECTSPLIT", 29},  {"SCULP_MERGE", 30},      {"SCULP_SKETCH", 31},    {"SCULP_CURVES", 32},
    {"SCULP_SPSTROKE", 33},    {"SCULP_FREESP", 34},     {"SCULP_TUBE", 35},      {"SCULP_MUSCLE", 36},
    {"SCULP_PRIM", 37},        {"SCULP_TEXT", 38},       {"SCULP_CLOTH", 39},     {"*Surface", -4},
    {"SCULPT_DRAW", 40},       {"SCULPT_PINCH", 41},     {"SCULP_FOLLOW", 42},    {"SCULP_PLANE", 43},
    {"SCULP_SCLAY", 45},       {"SCULPT_RAPID", 52},     {"*Commands", -5},       {"IncRes", 55},
    {"Resample", 56},          {"Clear", 57},            {"SmAll", 58},
};

// The order here is the order on screen, not that of the numbers: SCULPT_SMOOTH, mode 1, stands
// between 40 and 41. Header numbers are not shared between the tables: -2 is "*Surface" here and
// "*Adjust" above.
constexpr ModeEntry kSurfaceModes[] = {
    {"*Surface", -2},         {"SCULPT_DRAW", 40},      {"SCULPT_SMOOTH", 1},    {"SCULPT_PINCH", 41},
    {"SCULP_FOLLOW", 42},     {"SCULP_PLANE", 43},      {"SCULP_PLANE2", 44},    {"SCULP_SCLAY", 45},
    {"SCULP_SFILL", 46},      {"SCULP_INFLATE", 47},    {"SCULP_SFEXTRUDE0", 48}, {"SCULP_SFEXTRUDE", 49},
    {"SCULP_SFEXTRUDEA", 50}, {"SCULP_SFREEZE", 51},    {"SCULPT_RAPID", 52},    {"SCULPT_CLAWS", 53},
    {"SCULPT_MUD", 54},       {"*Adjust", -3},          {"SCULPT_MEASURE", 14},  {"SCULPT_PICK", 15},
    {"SCULPT_TRANSPOSE", 16}, {"SCULP_MOVE", 17},       {"SCULPT_TRANSFORM", 21}, {"SCULP_INST", 22},
    {"*Commands", -5},        {"Resample", 56},         {"Clear", 57},           {"SmAll", 58},
};

// Without a current volume this is false, so the voxel list is used.
bool InSurfaceMode() { return CurVObj != nullptr && CurVObj->SurfMode; }

// The value of the index-th selectable entry of the list, or -1 past the entries.
int SelectableValue(Enumerator& list, int index) {
    int count = 0;
    for (int i = 0; i < list.GetAmount(); ++i) {
        // The list stores unsigned values; the cast back makes headers negative again so that they
        // can be skipped. In the surface list, before extensions are added, index 0 gives 40,
        // index 1 gives 1 and index 2 gives 41.
        const int value = static_cast<int>(list.GetVal(i));
        if (value < 0) continue;
        if (count == index) return value;
        ++count;
    }
    return -1;
}

} // namespace

Enumerator* VoxelSculptTool::GetSubModesEnum() {
    const bool surface = InSurfaceMode();
    Enumerator* list = ENUM.Get(surface ? "VOXSURFMODES" : "VOXMODES");
    // A list that already has entries is returned as it stands, so the table and the extensions go
    // in only once, unless the list is emptied.
    if (list == nullptr || list->GetAmount() > 0) return list;
    if (surface) {
        for (const ModeEntry& e : kSurfaceModes) list->Add(e.Name, static_cast<unsigned>(e.Value));
    } else {
        for (const ModeEntry& e : kVoxelModes) list->Add(e.Name, static_cast<unsigned>(e.Value));
    }
    InsertExtsInEnum(list, !surface, surface);
    return list;
}

// Registration comes before the null check, so a call without a list still registers the
// extensions.
void InsertExtsInEnum(Enumerator* list, bool voxelTools, bool surfaceTools) {
    RegisterVoxelExtensions();
    if (list == nullptr) return;
    std::vector<std::pair<std::string, unsigned>> entries;
    // The names are copied into strings because the list is cleared before it is written again.
    for (int i = 0; i < list->GetAmount(); ++i) entries.emplace_back(list->GetStr(i), list->GetVal(i));
    for (int n = 0; n < VoxelExts.NValues; ++n) {
        VoxelExtension* ext = VoxelExts[n];
        if (ext == nullptr) continue;
        // -1 means that the extension has no place in this list. The first voxel header has the
        // same value, so no extension can ask to stand directly below it.
        int prev = -1;
        if (ext->PresentInVoxelTools() && voxelTools) prev = ext->GetPrevVoxelTool();
        // If both flags are set, the surface place replaces the voxel one.
        if (ext->PresentInSurfaceTools() && surfaceTools) prev = ext->GetPrevSurfaceTool();
        if (prev == -1) continue;
        // The extension goes right after the first entry with the value it names; if there is
        // none, it is left out. Of two extensions naming the same tool, the later one ends up
        // nearer to it: A then B after tool 3 gives 3, B, A. An extension may also name one
        // inserted before it.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (entries[k].second != static_cast<unsigned>(prev)) continue;
            entries.emplace(entries.begin() + static_cast<std::ptrdiff_t>(k + 1), ext->GetID(), static_cast<unsigned>(ext->ExtensionID));
            break;
        }
    }
    list->Clear();
    for (const auto& e : entries) list->Add(e.first.c_str(), e.second);
}

// index counts selectable entries of the list in use, so the same number can mean different tools
// for voxel and surface volumes.
void VoxelSculptTool::ActivateEnumMode(int index) {
    Enumerator* list = GetSubModesEnum();
    if (list == nullptr || index < 0) return;
    switch (const int value = SelectableValue(*list, index)) {
    case -1: return;
    // Values 55 to 58 are commands: they run at once and no mode is set here, while other values
    // become the current mode.
    case 55: IncreaseResolution(); return;
    case 56: ResampleScene(); return;
    case 57: ClearScene(); return;
    case 58: SmoothObject(); return;
    default: SetCurrentMode(value, true); return;
    }
}

// The inverse of ActivateEnumMode. 0 is also the answer when there is no volume or the mode is not
// in the list, such as 44 with a voxel volume, so it does not prove that the first entry is
// active.
int VoxelSculptTool::GetActiveEnumMode() {
    if (CurVObj == nullptr) return 0;
    Enumerator* list = GetSubModesEnum();
    if (list == nullptr) return 0;
    for (int index = 0;; ++index) {
        const int value = SelectableValue(*list, index);
        // SelectableValue gives -1 past the last entry, which is what ends this loop.
        if (value < 0) return 0;
        if (value == CurrentMode) return index;
    }
}

// The answer depends on more than m: while an extension for surface tools is current it is true
// for every mode. SetCurrentMode therefore asks about the old mode before it drops the extension.
bool VoxelSculptTool::IsSurfaceToolMode(int m) {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->PresentInSurfaceTools()) return true;
    if (m == 16 || m == 17 || (m >= 40 && m <= 54)) return true;
    // These modes are in both lists and follow the volume: smoothing, mode 1, is a surface tool
    // only while the volume is in surface mode.
    if (m == 1 || m == 14 || m == 15 || m == 21 || m == 22) return InSurfaceMode();
    return false;
}

// The mode switch opens the splines panel only on entering this range from outside, so going from
// 32 to 33 does not bring it up again. Text mode 38 is not included.
bool NeedSplineMenu(int mode) { return mode >= 32 && mode <= 34; }
