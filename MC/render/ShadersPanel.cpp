// The "Shaders" panel: a grid of the small shader pictures, each selecting its shader for the
// current layer on a click and offering the shader commands in its context menu; rebuilt on every
// resize of the window and after every change of the list.
#include "MC/render/ShaderPreviews.h"

#include "MC/render/VoxelRoomHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"

#include <string>

namespace {

using Cb = wpcallback<VoxelSculptTool>;

// The callback keeps the position in `ShPrevList`, not the entry, so a menu is valid only as long
// as the list it was built from. Whoever changes the list must rebuild the grid too.
void MenuLine(FrameWidget* menu, const char* id, const char* hint, void (VoxelSculptTool::*command)(long long),
              long long index) {
    FrameWidget* line = menu->AddLine(id, hint, true);
    line->AddCallback(EV_LBUTTONDOWN, new Cb(&m_VoxelSculptTool, command, index), false);
}

void BuildMenu(BaseWidget* picture, long long i) {
    FrameWidget* menu = picture->AssignPropPanel(false);
    // With a single entry the delete line is left out, so the list can't be emptied from this
    // menu.
    if (ShPrevList.NValues > 1) MenuLine(menu, "DeleteShader", "", &VoxelSculptTool::DeleteShader, i);
    MenuLine(menu, "ConstructNewShader", "ConstructNewShader_HINT", &VoxelSculptTool::ConstructNewShader, i);
    MenuLine(menu, "SelectDefShader", "", &VoxelSculptTool::SelectDefShader, i);
    FrameWidget* edit = menu->AddLine("EditCurrObjShaderParam", "EditCurrObjShaderParam_HINT", true);
    edit->AddCallback(EV_LBUTTONDOWN, new Cb(&m_VoxelSculptTool, &VoxelSculptTool::EditShaderParam), false);
    MenuLine(menu, "EditPermanentShaderSettings", "EditPermanentShaderSettings_HINT",
             &VoxelSculptTool::EditShaderPermanent, i);
    MenuLine(menu, "RefreshShdPreview", "", &VoxelSculptTool::RefreshShdPreview, i);
    // The index -1 makes `RefreshShdPreview` go through the whole list.
    MenuLine(menu, "RefreshAllShdPreview", "", &VoxelSculptTool::RefreshShdPreview, -1LL);
}

} // namespace

// Columns are at most 64 pixels wide and share the width without gaps, since each cell ends where
// the next begins. A frame of 266 gives d = 250, n = 4 and c = 62; the left edges are 0, 62, 125
// and 187, so the widths are 62, 63, 62 and 63. The frame must be at least 16 wide, which keeps n
// at 1 or more.
ShaderGridCell ShaderGridCellAt(float frameWidth, int index) {
    const int d = static_cast<int>(frameWidth - 16);
    const int n = d / 64 + 1, c = d / n;
    const int k = index % n, r = index / n;
    const int x = k * d / n;
    return ShaderGridCell{x, r * c, (k + 1) * d / n - x, c};
}

void VoxelSculptTool::PlaceShadersPreviewsInFrame(BaseWidget* frame) {
    if (frame == nullptr) return;
    if (ShPrevList.NValues == 0) GenerateShadersPreviews();
    for (int i = 0; i < ShPrevList.NValues; ++i) {
        const ShaderPreviewStrct* entry = ShPrevList[i];
        // A skipped entry still uses up its cell, because the position comes from the list index.
        if (entry == nullptr) continue;
        const ShaderGridCell cell = ShaderGridCellAt(frame->Width, i);
        auto* picture = new DrawTexRect;
        picture->X = static_cast<float>(cell.X);
        picture->Y = static_cast<float>(cell.Y);
        picture->Width = static_cast<float>(cell.W);
        picture->Height = static_cast<float>(cell.H);
        picture->SetIcon(entry->Texture, 0, 1, 1);
        picture->Hint.Assign((std::string("@@@SHD") + entry->BigPreview.GetText()).c_str());
        picture->AddCallback(EV_LBUTTONDOWN, new Cb(this, &VoxelSculptTool::SelectCurObjShader, static_cast<long long>(i)),
                             false);
        // The comparison with the current layer's shader is made at each draw, so the marking
        // frame follows a new selection without a rebuild.
        picture->AddCallback(EV_DRAW, new Cb(this, &VoxelSculptTool::ShowCurrShader, static_cast<long long>(i)), false);
        BuildMenu(picture, i);
        frame->AddSubWidget(picture);
    }
}

void OnShadersRsize(long long window) {
    auto* w = reinterpret_cast<BaseWidget*>(window);
    if (w == nullptr) return;
    // The old grid goes first; otherwise every resize would lay another one on top.
    w->DestroySubWidgets();
    auto* frame = new BaseWidget;
    frame->X = 2;
    frame->Y = 2;
    frame->Width = w->Width - 4;
    frame->Height = w->Height - 4;
    w->AddSubWidget(frame);
    m_VoxelSculptTool.PlaceShadersPreviewsInFrame(frame);
    frame->AssignScroller("SHADER");
}

void RebuildShadersPanel() {
    BaseWidget* window = VoxelSculptToolState::ShadersMenu;
    // Without the window nothing is done, and the list isn't regenerated either.
    if (window == nullptr) return;
    ReGenerateShadersPreviews();
    // Raising the resize event sends the rebuild through `OnShadersRsize`, the same path as a real
    // resize.
    window->CallCallbacks(EV_RESIZED);
}

// Forces new pictures for one entry, or for all of them with -1. An index outside the list renders
// nothing, but the panel is rebuilt in every case.
void VoxelSculptTool::RefreshShdPreview(long long index) {
    if (index == -1) {
        for (int i = 0; i < ShPrevList.NValues; ++i) {
            if (ShPrevList[i] != nullptr) GenerateShaderPreview(ShPrevList[i]->Name.GetText(), true);
        }
    } else if (index >= 0 && index < ShPrevList.NValues && ShPrevList[static_cast<int>(index)] != nullptr) {
        GenerateShaderPreview(ShPrevList[static_cast<int>(index)]->Name.GetText(), true);
    }
    RebuildShadersPanel();
}

// Brings an existing window to the front; it doesn't create one.
void VoxelSculptTool::ShowShaders() {
    BaseWidget* window = VoxelSculptToolState::ShadersMenu;
    if (window != nullptr && VoxelRoomHooks::BringForward != nullptr) VoxelRoomHooks::BringForward(window);
}
