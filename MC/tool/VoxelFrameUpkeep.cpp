/*
 * Brings the tool into a consistent state before the rest of a frame relies on it, through three
 * independent steps that share the current volume and the tool mode. The first two test the state
 * and return early when nothing needs correcting. The third empties click flags and folder
 * strings, so a choice acts in one frame and is not repeated in the next.
 */
#include "MC/tool/VoxelFrameUpkeep.h"

#include "MC/sculpt/VolumeCommands.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"

bool PrevActiveH = false;

namespace {

using H = VoxelFrameStepHooks;

// The curve sets take the mesh the curves sweep.
void GiveCurveMesh(VoxelSculptTool& tool, int mode, const char* path) {
    Volume_Undo::Drop(nullptr, nullptr);
    (mode == 38 ? tool.TextBox : tool.CurvesBox).SetMesh(path);
    tool.SplineStrokeBox.SetMesh(path);
}

// A file clicked in a browser since the last frame; null when none (the click is consumed).
const char* Clicked(ObjBrowser& browser) {
    // The flag is lowered even when the selected name turns out empty. The returned text still
    // belongs to the browser, so use it before the selection changes.
    if (!browser.FileClicked) return nullptr;
    browser.FileClicked = false;
    return browser.SelectedFile.GetLength() > 0 ? browser.SelectedFile.GetText() : nullptr;
}

// A folder's chosen path, handed to `take` and cleared.
template <class Take>
void TakeFolderChoice(_str* (*choice)(), Take take) {
    _str* chosen = choice != nullptr ? choice() : nullptr;
    if (chosen == nullptr || chosen->GetLength() == 0) return;
    // The text is used before Clear, because the pointer refers to the string being emptied.
    take(chosen->GetText());
    chosen->Clear();
}

void OpenModel(const char* path) {
    if (H::OpenRawMesh != nullptr) H::OpenRawMesh(path);
}

}  // namespace

void KeepSurfaceCapableMode() {
    VolumeObject* v = CurVObj;
    const int mode = VoxelSculptTool::CurrentMode;
    if (v == nullptr || !v->SurfMode || VoxelSculptTool::IsSurfaceToolMode(mode)) return;
    VoxPrevTool = mode;
    // SurfPrevTool is tested again, since a remembered mode may itself be unable to edit a
    // surface; 40 is the fallback.
    VoxelSculptTool::SetCurrentMode(VoxelSculptTool::IsSurfaceToolMode(SurfPrevTool) ? SurfPrevTool : 40, true);
}

void KeepVisibleCurrentVolume() {
    VolumeObject* v = CurVObj;
    if (v == nullptr || v->Visible || _KEY(1)) return;
    DynArray<VORenderQueue, 15> order;
    RootVTree.ProcessNode(order, false, false);
    int at = -1;
    for (int i = 0; i < order.NValues && at < 0; ++i)
        if (order[i].Volume == v) at = i;
    // A volume that the walk did not list has no neighbours to choose from.
    if (at < 0) return;
    auto visible = [&](int i) { return order[i].Volume != nullptr && order[i].Volume->Visible; };
    int chosen = -1;
    for (int i = at + 1; i < order.NValues && chosen < 0; ++i)
        if (visible(i)) chosen = i;
    // Runs when nothing later is visible. With the current volume at 3 and 1, 2 and 5 visible, 5
    // is taken; without 5, 2 is.
    for (int i = at - 1; i >= 0 && chosen < 0; --i)
        if (visible(i)) chosen = i;
    if (chosen < 0) return;
    CurVObj = order[chosen].Volume;
    ++VolumeObject::RenderStamp;
}

void TakeChosenFiles(VoxelSculptTool& tool, int mode) {
    if (const char* path = Clicked(tool.CurveMeshBrowser)) GiveCurveMesh(tool, mode, path);
    TakeFolderChoice(H::SplFolderChoice, [&](const char* path) { GiveCurveMesh(tool, mode, path); });
    if (const char* path = Clicked(tool.ObjectBrowser)) OpenModel(path);
    TakeFolderChoice(H::ObjFolderChoice, OpenModel);
}
