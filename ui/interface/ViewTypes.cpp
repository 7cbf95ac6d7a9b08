// The view-type switches of the View and Textures menus, the perspective/orthographic icon and
// the camera shortcuts reached by view code.
#include "ui/interface/PenInterface.h"
#include "ui/interface/TexPreview.h"

#include "paint/brush/GeneralPen.h"
#include "paint/tools/FreezeTool.h"
#include "paint/tools/StdPenTool.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"

// One code space for three things: 0 to 2 choose the texture view, 3 to 8 the shade mode and 9
// toggles the 2D grid. The grid returns early, so it leaves GeneralPen::ViewType alone.
bool PenInterface::SelectViewType(long long type) {
    if (type == 9) {
        AppOptions::ShowGrid2D = !AppOptions::ShowGrid2D;
        return false;
    }
    if (type >= 0 && type <= 2) {
        // AutoShift runs while CurTexView still holds the previous view.
        if (ColorTexturePreview != nullptr) AutoShift(ColorTexturePreview);
        CurTexView = static_cast<int>(type);
    } else if (type >= 3 && type <= 8) {
        FreezeTool::FeezeView = true;
        // Type 3 is shade mode 0, so type 5 stores 2 and type 8 stores 5.
        ShadeMode = static_cast<int>(type - 3);
    }
    GeneralPen::ViewType = -1;
    return false;
}

bool PenInterface::ShowOrtho() {
    // The icon keeps its texture and only the cell changes, 11 for orthographic and 7 for
    // perspective.
    if (auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget))
        icon->SetIcon(icon->Textures[0], isOrthoCamera ? 11 : 7, 4, 4);
    return false;
}

// The codes are one higher than those RunViewCommand uses for the same four actions: adding a
// shortcut is 8 here and 7 there. The two numberings must not be mixed.
bool PenInterface::SetViewDir(long long code, long long, long long) {
    switch (code) {
        case 8: StdPenTool::AddCamShortcut(); break;
        case 9: StdPenTool::DelCamShortcut(-1); break;
        case 10: StdPenTool::ActivateCamShortcut(-1, true); break;
        case 11: StdPenTool::ActivateCamShortcut(1, true); break;
        default: break;
    }
    return true;
}
