// The "RetopoGroups" window of the retopology room: the class editor over the mesh's group list
// with its row of seven group buttons, rebuilt whenever the visible members of the list change.
#include "retopo/tools/UV_map_Tool.h"

#include "MC/render/VoxTreeStrip.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/Widgets.h"

#include <string>

namespace {

// Ties an icon cell of the LayersIcons picture to a hint and to the tool method run by a press.
struct GroupButton {
    int icon;
    const char* hint;
    void (UV_map_Tool::*click)();
};

// The position in this table is the position in the row. AddGroupButtons also makes index 1 accept
// dropped widgets, so the delete entry must stay second, and the loops there expect exactly seven
// entries.
const GroupButton kGroupButtons[7] = {
    {0, "ADD_NEW_LAYER_HINT", &UV_map_Tool::AddRetopoLayer},
    {1, "DELETE_LAYER_HINT", &UV_map_Tool::DeleteRetopoLayer},
    {9, "SUBDIV_RTP_LAYER_HINT", &UV_map_Tool::SubdivRetopoLayer},
    {8, "SYMM_RTP_LAYER_HINT", &UV_map_Tool::SymmRetopoLayer},
    {12, "SELECT_RTP_LAYER_HINT", &UV_map_Tool::SelectRetopoLayer},
    {13, "SEL_TO_RTP_LAYER_HINT", &UV_map_Tool::SelToRetopoLayer},
    {11, "CLEAR_RTP_LAYER_HINT", &UV_map_Tool::ClearRetopoLayer},
};

/// The hash of the group list the window was last built for, shared by both tools.
int rthash = -1;

// Builds the row in two passes inside one frame: first the icons, then the colourless buttons that
// take the pointer. Each 16 pixel icon sits centred in its 20 pixel button: for k = 3 the icon
// spans 62 to 78 and the button 60 to 80.
void AddGroupButtons(UV_map_Tool& tool, BaseWidget* window) {
    static const int dark = IRS->GetTextureID("textures/dark/LayersIcons.tga", false);
    static const int light = IRS->GetTextureID("textures/light/LayersIcons.tga", false);
    static const int shader = IRS->GetScreenShader("hud_smooth");
    auto* frame = new FrameWidget;
    window->AddSubWidget(frame);
    for (int k = 0; k < 7; ++k) {
        auto* icon = new DrawTexRect;
        icon->SetIcon2(IsDark() ? dark : light, kGroupButtons[k].icon, 16, 16);
        icon->X = float(2 + 20 * k);
        icon->Y = 2;
        icon->Width = icon->Height = 16;
        icon->Shader = shader;
        icon->Color = 0xFFFFFFFFu;
        for (unsigned& c : icon->CornerColors) c = 0xFFFFFFFFu;
        frame->AddSubWidget(icon);
    }
    for (int k = 0; k < 7; ++k) {
        auto* button = new PanelWidget;
        button->X = float(20 * k);
        button->Y = 0;
        button->Width = button->Height = 20;
        button->Color = 0;
        for (unsigned& c : button->CornerColors) c = 0;
        button->Name.Assign(("$RtpGroupBtn" + std::to_string(k)).c_str());
        // The hover highlight comes from a hook that may not be installed, in which case the
        // button simply has none.
        if (VoxTreePanelHooks::ShowMouseOver != nullptr)
            button->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(button, VoxTreePanelHooks::ShowMouseOver, 0x60FFFFFFu),
                                false);
        button->SetHint(kGroupButtons[k].hint);
        // The callback keeps the address of the tool, so the tool has to outlive the buttons.
        button->AddCallback(EV_LBUTTONDOWN, new wpcallback<UV_map_Tool>(&tool, kGroupButtons[k].click), true);
        if (k == 1)
            button->AddCallback(EV_DROP_WIDGET, new wpcallback<UV_map_Tool>(&tool, kGroupButtons[k].click), true);
        frame->AddSubWidget(button);
    }
    frame->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(frame, &RedrawVtreeCmd), false);
    // The frame is made the current widget while its resize callbacks run. The pop below must
    // match this push, or later code would see the wrong current widget.
    frame->PushCurrentWidget();
    frame->CallCallbacks(EV_RESIZED);
    BaseWidget::PopCurrentWidget();
}

} // namespace

// Called on each frame step in retopology mode. An existing window with an unchanged hash is left
// alone; a changed hash empties and rebuilds it, and a missing window is built whatever the hash
// says.
void UV_map_Tool::ProcessGroupsWindow() {
    ClusteredMesh& m = Mesh;
    if (VTree.NValues > 0) VoxelSculptTool::ProcessVoxTree();
    const int h = GetClassHW(&m.Groups, &m.Groups);
    if (GroupsWindow != nullptr) {
        if (h == rthash) return;
        GroupsWindow->DestroySubWidgets();
    }
    m.Groups.SetParent(&m);
    PenInterface* pen = PenInterface::instance();
    if (pen == nullptr) return;
    const Rct rect{300, float(PenInterface::MenuHeight + 16), 300, 300};
    GroupsWindow = pen->CreateClassEditorWindow(&m.Groups, "RetopoGroups", "RetopoGroups", rect, true, 80, 640, 80,
                                                2500, true, false, 0, 25);
    if (GroupsWindow == nullptr) return;
    AddGroupButtons(*this, GroupsWindow);
    BaseWidget::AddImportantWidget(&GroupsWindow);
    if (!GroupsWindow->CheckIfInDock()) AutoShift(GroupsWindow);
    // Stored only after a successful build. When the interface or the window could not be had, the
    // function returns earlier and the next call tries again.
    rthash = h;
}
